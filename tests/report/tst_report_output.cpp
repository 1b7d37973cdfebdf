// PDF, spreadsheet and printer output of rendered reports.

#include "FileSizeLimit.h"
#include "LineShaper.h"
#include "ReportError.h"
#include "ReportFixtures.h"
#include "ReportFonts.h"
#include "ReportOutput.h"
#include "ReportPainter.h"
#include "ReportRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QMap>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtMath>
#include <QtTest>
#include <climits>

using namespace fixtures;

namespace {

// Starts the program, waits up to 30 seconds and returns what it printed on standard output. A
// program that does not start, times out or exits nonzero gives the marker "<program failed:
// stderr>" instead of throwing, so the caller's later contains() or comparison fails and prints
// that marker.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text of a PDF in compatibility form: a font's ligatures ("ﬁ") come back as their letters.
QString pdfText(const QStringList &arguments)
{
    // NFKC folds compatibility characters such as ligature glyphs into plain letters, so expected
    // strings written with ordinary letters match the extracted text.
    return run(QStringLiteral("pdftotext"), arguments).normalized(QString::NormalizationForm_KC);
}

// Ödeme-style list over three pages with a money column, a date column and totals.
ReportTemplate paymentTemplate()
{
    // The bands are, in order, ReportTitle, PageHeader, MasterData, Summary and PageFooter. Other
    // tests reach into them by index (bands[2] is the data band, bands.last() the footer), so
    // reordering them changes what those tests touch. The ",0.00" and "dd.mm.yyyy" formats are
    // what the spreadsheet test expects back as number format codes.
    ReportTemplate t = ReportTemplate::emptyA4(QStringLiteral("Ödeme Raporu"));
    ReportObject heading = text(QStringLiteral("Adı"), {0, 0, 60, 8});
    heading.font.bold = true;
    t.bands << band(BandType::ReportTitle, 12, {},
                    {text(QStringLiteral("ÖDEME RAPORU [Date]"), {0, 0, 190, 12})})
            << band(BandType::PageHeader, 8, {},
                    {heading, text(QStringLiteral("Borç"), {60, 0, 40, 8}),
                     text(QStringLiteral("Tarih"), {100, 0, 30, 8})})
            << band(BandType::MasterData, 6, QStringLiteral("Liste"),
                    {text(QStringLiteral("[Liste.\"Adi\"]"), {0, 0, 60, 6}),
                     text(QStringLiteral("[Liste.\"Borc\"]"), {60, 0, 40, 6},
                          QStringLiteral(",0.00")),
                     text(QStringLiteral("[Liste.\"Tarih\"]"), {100, 0, 30, 6},
                          QStringLiteral("dd.mm.yyyy"))})
            << band(BandType::Summary, 8, {},
                    {text(QStringLiteral("Toplam"), {0, 0, 60, 8}),
                     text(QStringLiteral("[SUM(Liste.\"Borc\")]"), {60, 0, 40, 8},
                          QStringLiteral(",0.00"))})
            << band(BandType::PageFooter, 8, {},
                    {text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"), {0, 0, 190, 8})});
    // Object 1 of the data band is the Borç amount column; right alignment applies only to the
    // data rows, not to the header or the summary total.
    t.bands[2].objects[1].alignment = Qt::AlignRight | Qt::AlignVCenter;
    return t;
}

std::unique_ptr<MemoryDataSource> paymentRows(int rows)
{
    // The tests expect the fixture rows to begin with "Kişi 1" and an amount of 1. For 100 rows
    // they expect a total of 1.239.617,50, which is 1.234.567,50 from the extra row plus 5.050
    // from the fixture rows.
    auto source = list(rows);
    // Added after the fixture rows, this row is the last data row. With 100 fixture rows and data
    // starting on spreadsheet row 3 it lands on row 103, and its seven-digit amount exercises the
    // thousands separators.
    source->addRow({QStringLiteral("Büyük Borçlu"), 1234567.5, QDate(2026, 5, 17), QString(), 0});
    return source;
}

RenderOptions paymentOptions()
{
    RenderOptions options;
    // A fixed "now" makes [Date] in the title reproducible: it prints as 09.03.2026, which
    // pdfHoldsTitleAndValues looks for.
    options.now = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
    return options;
}

ReportDocument paymentReport(int rows)
{
    // Renders the whole report into a ReportDocument held in memory. The streamed writePdf and
    // print overloads used further down take the template and data instead.
    ReportData data;
    data.add(paymentRows(rows));
    return ReportRenderer::render(paymentTemplate(), data, paymentOptions());
}

// A source whose reading fails at one row, as a lost connection would.
class FailingRows : public MemoryDataSource
{
public:
    // Holds the same rows as paymentRows(rows), so with 300 rows there are 301. m_failAt picks the
    // one row whose reads throw.
    FailingRows(int rows, int failAt) : MemoryDataSource(*paymentRows(rows)), m_failAt(failAt) {}
    QVariant value(int row, int field) const override
    {
        // Every field of the failing row throws, whichever one is read first. The exception is a
        // std::runtime_error, not a ReportError, and failedStreamedRunKeepsTheOldPdf expects
        // exactly that type to come out of writePdf.
        if (row == m_failAt)
            throw std::runtime_error("bağlantı koptu");
        return MemoryDataSource::value(row, field);
    }

private:
    // A row index compared as given; an index past the last row means no read ever fails.
    int m_failAt;
};

// A device that keeps the lines of text painted on it: each piece of text with the point of
// its baseline in device pixels. Everything else is dropped.
class TextLineRecorder : public QPaintDevice
{
public:
    // Keeps the resolution and page size in millimetres; metric() derives the pixel size of the
    // page from them.
    TextLineRecorder(double dpi, QSizeF pageMm) : m_dpi(dpi), m_pageMm(pageMm) {}

    // paintEngine() is const but has to hand out a modifiable engine, which is why m_engine is
    // mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    // The lines top to bottom, the pieces of each left to right.
    QStringList lines() const
    {
        // Pieces are keyed first by baseline y, then by x. QMap keeps its keys sorted, so
        // iterating gives lines top to bottom and pieces left to right. Pieces that start at the
        // same point are concatenated. Keys are exact doubles, so baselines that differ by a
        // fraction of a pixel become separate lines.
        QMap<double, QMap<double, QString>> byBaseline;
        for (const auto &[at, text] : m_engine.pieces)
            byBaseline[at.y()][at.x()] += text;
        QStringList out;
        for (const auto &line : std::as_const(byBaseline))
            out << QStringList(line.begin(), line.end()).join(QString()).trimmed();
        return out;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // Example: A4 is 210 mm wide, and at 600 dpi that is 210 / 25.4 × 600 ≈ 4960.6, so the
        // width is ceil'd to 4961 px. The millimetre metrics are only rounded.
        switch (metric) {
        case PdmWidth:
            return qCeil(m_pageMm.width() / 25.4 * m_dpi);
        case PdmHeight:
            return qCeil(m_pageMm.height() / 25.4 * m_dpi);
        case PdmWidthMM:
            return qRound(m_pageMm.width());
        case PdmHeightMM:
            return qRound(m_pageMm.height());
        case PdmNumColors:
            // Reports the device as 32-bit true colour; the recorder keeps no pixels, so these
            // values only satisfy callers that ask.
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return qRound(m_dpi);
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a pixel ratio of 1, the scaled ratio is simply the scale factor itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        // Any metric not listed above is reported as 0.
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature lets QPainter pass each call straight to this engine instead of
        // emulating features it would otherwise lack, so text reaches drawTextItem as text.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &,
                       Qt::ImageConversionFlags) override
        {
        }
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        // Images, pixmaps, paths and polygons are all dropped above; only text pieces are kept.
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // The piece's start is mapped through the painter's current transform, so pieces are
            // recorded in device pixels even when the page is painted with a scale or an offset.
            pieces.append({state->transform().map(p), item.text()});
        }
        Type type() const override { return User; }
        // Pieces in the order they were painted; lines() sorts them by position.
        QList<QPair<QPointF, QString>> pieces;
    };

    double m_dpi;
    QSizeF m_pageMm;
    mutable Engine m_engine;
};

// The lines a page of the document breaks its texts into, painted at a resolution.
QStringList pageLines(const ReportDocument &doc, int page, double dpi)
{
    // Paints one page through the recorder at the given resolution, with dpi / 25.4 pixels per
    // millimetre: for example about 23.6 px per mm at 600 dpi.
    TextLineRecorder device(dpi, doc.pageSizeMm());
    QPainter painter(&device);
    doc.paintPage(page, painter, dpi / 25.4);
    // Ending the painter first matters: the page's last texts wait in a batch until painting ends,
    // and reading the lines earlier would miss them.
    painter.end();
    return device.lines();
}

} // namespace

// Each slot writes a rendered report to PDF, to a spreadsheet or through QPrinter, then checks the
// result with external tools (pdfinfo, pdftotext, pdftoppm, pdffonts, unzip) or by comparing
// pixels.
class ReportOutputTest : public QObject
{
    Q_OBJECT

private slots:
    // 100 fixture rows plus the large extra row make three pages, and the footer's page numbers
    // and the summary total have to come out in the PDF text.
    void pdfHoldsTitleAndValues()
    {
        QTemporaryDir dir;
        // A file name with non-ASCII letters and a space checks that the path is passed on as
        // Unicode.
        const QString path = dir.filePath(QStringLiteral("Ödeme Raporu.pdf"));
        const ReportDocument doc = paymentReport(100);
        QCOMPARE(doc.pageCount(), 3);
        ReportOutput::writePdf(
            doc, path,
            {QString(), QStringLiteral("Deneme Programı"), QStringLiteral("Deneme Yazılım"), 600});
        // Requiring more than 1000 bytes rules out an empty or cut-off file before the tools parse
        // it.
        QVERIFY(QFileInfo(path).size() > 1000);
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Ödeme Raporu"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Deneme Programı"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))),
                 qPrintable(info));
        // pdfinfo prints the paper name it recognises in parentheses after the page size.
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
        // The third option text is only looked for in the XMP metadata, as a list item, which
        // "-meta" prints.
        QVERIFY2(meta.contains(QStringLiteral("<rdf:li>Deneme Yazılım</rdf:li>")),
                 qPrintable(meta));
        // "-layout" keeps each printed line together, so "Sayfa 1 / 3" and the formatted amounts
        // are found as whole strings; "-" sends the text to standard output.
        const QString text = pdfText({QStringLiteral("-layout"), path, QStringLiteral("-")});
        for (const char *expected : {"ÖDEME RAPORU 09.03.2026", "Kişi 1", "1.234.567,50",
                                     "17.05.2026", "Sayfa 1 / 3", "Sayfa 3 / 3", "1.239.617,50"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // Sizes are whole PostScript points, at 72 per inch. Custom 100 × 50 mm gives 100 / 25.4 × 72
    // ≈ 283.5, shown as 283, and 50 mm gives ≈ 141.7, shown as 142. Landscape swaps width and
    // height.
    void pdfPageSizes_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("size");
        QTest::newRow("A4") << int(PaperSize::A4) << false << "595 x 842 pts";
        QTest::newRow("A4 landscape") << int(PaperSize::A4) << true << "842 x 595 pts";
        QTest::newRow("A5") << int(PaperSize::A5) << false << "420 x 595 pts";
        QTest::newRow("Letter") << int(PaperSize::Letter) << false << "612 x 792 pts";
        QTest::newRow("custom 100x50 mm") << int(PaperSize::Custom) << false << "283 x 142 pts";
    }
    void pdfPageSizes()
    {
        QFETCH(int, paper);
        QFETCH(bool, landscape);
        QFETCH(QString, size);
        ReportTemplate t = ReportTemplate::emptyA4(QStringLiteral("Boyut"));
        t.page.paper = PaperSize(paper);
        t.page.landscape = landscape;
        // The custom width and height are set for every row, so the named-paper rows also check
        // that they are ignored unless the paper is Custom.
        t.page.customWidth = 100;
        t.page.customHeight = 50;
        t.bands << band(BandType::ReportTitle, 10, {}, {text(QStringLiteral("x"), {0, 0, 20, 10})});
        ReportData data;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.pdf"));
        ReportOutput::writePdf(ReportRenderer::render(t, data), path, {});
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // The run of blanks after "Page size:" matches pdfinfo's column padding; if that padding
        // changes, every row fails.
        QVERIFY2(info.contains(QStringLiteral("Page size:       ") + size), qPrintable(info));
    }

    // The rows spell out the rules for joining. Level lines on the same y that touch or overlap
    // merge into one, whichever way they were drawn. A gap of 0.5 or a different y keeps them
    // apart, while an offset of 1e-9 still counts as touching. Upright lines come after level
    // ones, turned to run top to bottom. Slanted lines never merge and go last.
    void framesOfNeighbouringCellsJoin_data()
    {
        QTest::addColumn<QList<QLineF>>("lines");
        QTest::addColumn<QList<QLineF>>("joined");
        const QLineF a(0, 5, 10, 5);
        QTest::newRow("touching, drawn either way")
            << QList<QLineF>{a, QLineF(20, 5, 10, 5), QLineF(20, 5, 30, 5)}
            << QList<QLineF>{QLineF(0, 5, 30, 5)};
        QTest::newRow("overlapping and inside")
            << QList<QLineF>{QLineF(0, 5, 10, 5), QLineF(4, 5, 6, 5), QLineF(8, 5, 12, 5)}
            << QList<QLineF>{QLineF(0, 5, 12, 5)};
        QTest::newRow("a gap stays")
            << QList<QLineF>{a, QLineF(10.5, 5, 20, 5)} << QList<QLineF>{a, QLineF(10.5, 5, 20, 5)};
        QTest::newRow("another row stays")
            << QList<QLineF>{a, QLineF(10, 6, 20, 6)} << QList<QLineF>{a, QLineF(10, 6, 20, 6)};
        QTest::newRow("rounding of millimetres")
            << QList<QLineF>{a, QLineF(10 + 1e-9, 5, 20, 5)} << QList<QLineF>{QLineF(0, 5, 20, 5)};
        // The two upright halves, drawn outward from y = 10, join into one line from y = 0 to y =
        // 20, placed after the level line.
        QTest::newRow("upright, after the level ones")
            << QList<QLineF>{QLineF(3, 10, 3, 0), a, QLineF(3, 10, 3, 20)}
            << QList<QLineF>{a, QLineF(3, 0, 3, 20)};
        // These slanted segments meet end to end yet stay separate, and they move behind the level
        // line.
        QTest::newRow("slanted ones stay, last")
            << QList<QLineF>{QLineF(0, 0, 10, 10), QLineF(10, 10, 20, 20), a}
            << QList<QLineF>{a, QLineF(0, 0, 10, 10), QLineF(10, 10, 20, 20)};
    }
    void framesOfNeighbouringCellsJoin()
    {
        QFETCH(QList<QLineF>, lines);
        QFETCH(QList<QLineF>, joined);
        // joinLines works in place on a std::vector, which may change its length; the result is
        // turned back into a QList so QCOMPARE can compare the lines exactly.
        std::vector<QLineF> v(lines.begin(), lines.end());
        ReportPainter::joinLines(v);
        QCOMPARE(QList<QLineF>(v.begin(), v.end()), joined);
    }

    void objectsArePainted()
    {
        // A 10 × 10 blue PNG, stretched over the 20 mm picture box, so any sample inside that box
        // is blue.
        QImage png(10, 10, QImage::Format_RGB32);
        png.fill(QColor(0, 0, 255));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");

        ReportObject box;
        box.type = ObjectType::Rect;
        box.rect = {0, 0, 20, 20};
        box.fillColor = QColor(255, 0, 0);
        ReportObject picture;
        picture.type = ObjectType::Picture;
        picture.rect = {30, 0, 20, 20};
        picture.pngData = bytes;
        ReportObject line;
        line.type = ObjectType::Line;
        // A rect with zero height makes a level line at y = 10 from x = 60 to x = 100. The white
        // sample 2 mm below it shows the line stays thin.
        line.rect = {60, 10, 40, 0};
        line.lineWidth = 1;
        line.lineColor = QColor(0, 128, 0);
        // An empty text with a yellow fill and only a left frame: 110.2 mm falls on the frame
        // line, which is black, and 120 mm on the fill.
        ReportObject framed = text(QString(), {110, 0, 20, 20});
        framed.frame = FrameLeft;
        framed.lineWidth = 1;
        framed.fillColor = QColor(255, 255, 0);
        ReportTemplate t = ReportTemplate::emptyA4();
        t.bands << band(BandType::ReportTitle, 20, {}, {box, picture, line, framed});
        ReportData data;
        // 254 dpi is 254 / 25.4 = 10 pixels per millimetre, so A4's 210 × 297 mm becomes 2100 ×
        // 2970 pixels.
        const QImage page = ReportRenderer::render(t, data).pageImage(0, 254); // 10 px a mm
        QCOMPARE(page.size(), QSize(2100, 2970));
        // Converts band millimetres to pixels, adding 10 mm for the page's top-left offset. For
        // example at(10, 10) reads pixel (200, 200).
        const auto at = [&](double xMm, double yMm) {
            return page.pixelColor(qRound((10 + xMm) * 10), qRound((10 + yMm) * 10));
        };
        QCOMPARE(at(10, 10), QColor(255, 0, 0));
        QCOMPARE(at(40, 10), QColor(0, 0, 255));
        QCOMPARE(at(80, 10), QColor(0, 128, 0));
        QCOMPARE(at(80, 12), QColor(Qt::white));
        QCOMPARE(at(120, 10), QColor(255, 255, 0));
        QCOMPARE(at(110.2, 10), QColor(Qt::black));
        // At 150 mm no object is painted, so the page background shows.
        QCOMPARE(at(150, 10), QColor(Qt::white));
    }

    void textsDrawnFromTheirGlyphsLookAsQPainterDrawsThem()
    {
        // Pages paint lines of text from a cache of laid-out glyphs; the pixels must be those
        // of QPainter laying the text out itself.
        const QStringList texts = {QStringLiteral("Ayşe Yılmaz"),
                                   QStringLiteral("1.234.567,50"),
                                   QStringLiteral("Taksit 12 Senet"),
                                   QStringLiteral("ÖDEME RAPORU"),
                                   QStringLiteral("fi ffl AV To Wa"),
                                   QStringLiteral("İşlem Tarihi:"),
                                   QStringLiteral(" önde boşluk"),
                                   QStringLiteral("1.250,00 ₺"), // ₺ from a fallback font
                                   QStringLiteral("çok uzun bir metin kutusuna sığmaz")};
        const QList<Qt::Alignment> alignments = {
            Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
            Qt::AlignHCenter | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom,
            Qt::AlignLeft | Qt::AlignTop};
        ReportTemplate t = ReportTemplate::emptyA4();
        ReportBand title = band(BandType::ReportTitle, 270);
        int n = 0;
        for (const QString &s : texts) {
            for (Qt::Alignment a : alignments) {
                // Four boxes to a row of 47 mm, rows 6.5 mm apart. Example: n = 5 sits at (47,
                // 6.5) in 7 pt Times New Roman, neither bold (5 % 3 ≠ 0) nor italic. The 45 boxes
                // reach about y = 77.5 mm, inside the 270 mm band.
                ReportObject o = text(s, {(n % 4) * 47.0, (n / 4) * 6.5, 45, 6});
                o.alignment = a;
                o.font.pointSize = 7 + n % 5;
                o.font.bold = n % 3 == 0;
                o.font.italic = n % 7 == 0;
                o.font.family = n % 2 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
                title.objects << o;
                ++n;
            }
        }
        t.bands << title;
        ReportData data;
        const ReportDocument doc = ReportRenderer::render(t, data);
        const double dpi = 600;
        // The first call lays the glyphs out and fills the cache that later paints reuse.
        const QImage cached = doc.pageImage(0, dpi);
        // Twice: the second time every text comes from the cache.
        QImage again = cached;
        // Copying the cached image only gives the same size and format; the fill clears it before
        // painting again.
        again.fill(Qt::white);
        {
            QPainter painter(&again);
            doc.paintPage(0, painter, dpi / 25.4);
        }
        QImage plain = cached;
        plain.fill(Qt::white);
        {
            QPainter painter(&plain);
            // These hints must match the ones the page painting uses, or the exact image
            // comparisons below fail.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            for (const RenderedItem &item : doc.page(0).items)
                ReportPainter::paint(painter, *item.object, item.rect, item.text, dpi / 25.4);
        }
        // Laid out on another thread, as the pages of a PDF are, and drawn on this one.
        ReportPainter::LaidOutLines lines;
        // The lambda captures lines by reference; it is read only after wait() has returned true.
        std::unique_ptr<QThread> shaping(QThread::create([&] {
            ReportPainter::LineShaper shaper(qRound(dpi), qRound(dpi), Qt::LeftToRight);
            for (const RenderedItem &item : doc.page(0).items)
                lines.push_back(shaper.line(*item.object, item.text));
        }));
        shaping->start();
        QVERIFY(shaping->wait());
        // Left to the painter: the text with a blank in front, and the one with a glyph from
        // another font than its own.
        QCOMPARE(std::count(lines.begin(), lines.end(), nullptr), qsizetype(2 * alignments.size()));
        QImage ahead = cached;
        ahead.fill(Qt::white);
        {
            QPainter painter(&ahead);
            // This overload takes lines shaped beforehand, and they must be in the page's item
            // order, as the loop above built them.
            doc.paintPage(doc.page(0), painter, dpi / 25.4, &lines);
        }
        // Rules out the comparisons below passing only because every image is null.
        QVERIFY(cached != QImage());
        QVERIFY(cached == plain);
        QVERIFY(again == plain);
        QVERIFY(ahead == plain);
        // Another resolution, as the preview's zoom asks, lays the glyphs out again.
        for (double other : {150.0, 600.0, 96.0})
            QVERIFY(doc.pageImage(0, other) == ReportRenderer::render(t, data).pageImage(0, other));
    }

    void lastTextsOfAPageKeepTheirColour()
    {
        // The page's last texts wait in the batch until painting ends: they must still go
        // out in their own colour.
        ReportObject red = text(QStringLiteral("KIRMIZI"), {0, 0, 60, 12});
        // 24 pt bold red in a 60 × 12 mm box gives many fully red pixels to count.
        red.font.pointSize = 24;
        red.font.bold = true;
        red.textColor = QColor(255, 0, 0);
        ReportTemplate t = ReportTemplate::emptyA4();
        t.bands << band(BandType::ReportTitle, 12, {}, {red});
        ReportData data;
        const QImage page = ReportRenderer::render(t, data).pageImage(0, 254); // 10 px a mm
        int reddish = 0;
        int dark = 0;
        // The rows and columns are the box's 12 × 60 mm, shifted by the 10 mm page offset, at 10
        // px per mm.
        for (int y = 100; y < 220; ++y) {
            for (int x = 100; x < 700; ++x) {
                const QColor c = page.pixelColor(x, y);
                // Anti-aliased red edges blend toward white, never toward black. Any dark pixel
                // therefore means some text lost its colour and came out in the default black.
                reddish += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                dark += c.red() < 100 && c.green() < 100 && c.blue() < 100;
            }
        }
        QVERIFY(reddish > 1000);
        QCOMPARE(dark, 0);
    }

    void previewBreaksLinesAsThePdf()
    {
        // Long addresses in boxes of many widths and a few fonts: some just fit on one line,
        // some just need a second. The preview at any zoom, a printer and the PDF break each
        // into the same lines.
        const QString address = QStringLiteral(
            "Cumhuriyet Mahallesi Atatürk Bulvarı No: 123/4 Kat: 5 Daire: 12 Çankaya / ANKARA");
        ReportTemplate t = ReportTemplate::emptyA4();
        ReportBand title = band(BandType::ReportTitle, 270);
        for (int i = 0; i < 20; ++i) {
            // Widths run from 96 mm to 96 + 19 × 4.7 = 185.3 mm, and the boxes are 13.5 mm apart.
            // The last one ends at 269.5 mm, inside the 270 mm band.
            ReportObject o = text(address, {0, i * 13.5, 96.0 + i * 4.7, 13});
            o.wordWrap = true;
            o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            o.font.pointSize = 9 + i % 3;
            o.font.family = i % 2 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
            title.objects << o;
        }
        t.bands << title;
        ReportData data;
        const ReportDocument doc = ReportRenderer::render(t, data);
        // Twenty boxes of one or two lines each give between 20 and 40 lines. Strictly more than
        // 20 shows some boxes wrap, and fewer than 40 shows not all of them do.
        const QStringList pdf = pageLines(doc, 0, PdfOptions().resolution);
        QVERIFY(pdf.size() > 20);
        QVERIFY(pdf.size() < 40);
        // Odd resolutions such as 77 and 86.4 dpi round glyph positions differently from the PDF's
        // resolution, yet each has to give exactly the same lines.
        for (double dpi : {48.0, 72.0, 77.0, 86.4, 96.0, 110.0, 120.0, 144.0, 300.0, 600.0})
            QCOMPARE(pageLines(doc, 0, dpi), pdf);
    }

    void pdfPagesLookAsQPainterDrawsThem()
    {
        // Written page by page, the texts are laid out on the renderer's thread and a band's
        // texts of one face and colour go out as one run; rendered back, every page must look
        // as QPainter drawing each text by itself.
        // Rows of framed cells: their frames go out joined.
        ReportTemplate t = paymentTemplate();
        // The data band's cells get frames on all four sides, so neighbouring cells share edges
        // for the writer to join.
        for (ReportObject &o : t.bands[2].objects) {
            o.frame = FrameLeft | FrameTop | FrameRight | FrameBottom;
            o.lineWidth = 0.3;
        }
        QTemporaryDir dir;
        const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
        {
            ReportData data;
            data.add(paymentRows(60));
            ReportOutput::writePdf(t, data, paymentOptions(), streamed, {});
        }
        ReportData data;
        data.add(paymentRows(60));
        const ReportDocument doc = ReportRenderer::render(t, data, paymentOptions());
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        {
            // The painter, declared after the writer, is destroyed first, which ends painting
            // before the writer closes the file.
            QPdfWriter writer(plain);
            writer.setResolution(PdfOptions().resolution);
            writer.setPageLayout(ReportOutput::pageLayout(doc.report().page));
            QPainter painter(&writer);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            for (int i = 0; i < doc.pageCount(); ++i) {
                // QPdfWriter starts with one page, so a new page is added before every page but
                // the first.
                if (i > 0)
                    writer.newPage();
                for (const RenderedItem &item : doc.page(i).items)
                    ReportPainter::paint(painter, *item.object, item.rect, item.text,
                                         writer.resolution() / 25.4);
            }
        }
        // pdftoppm writes "prefix-1.png", "prefix-2.png" and so on, and counting stops at the
        // first number missing. It pads page numbers to the width of the last one, so these names
        // hold only while the PDF has fewer than ten pages.
        const auto pages = [&](const QString &pdf) {
            const QString prefix = pdf.chopped(4);
            run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf, prefix});
            QList<QImage> images;
            for (int i = 1; QFile::exists(QStringLiteral("%1-%2.png").arg(prefix).arg(i)); ++i)
                images << QImage(QStringLiteral("%1-%2.png").arg(prefix).arg(i));
            return images;
        };
        const QList<QImage> expected = pages(plain);
        // 60 fixture rows plus the extra row fill two pages.
        QCOMPARE(expected.size(), 2);
        const QList<QImage> written = pages(streamed);
        QCOMPARE(written.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(written[i] == expected[i], qPrintable(QStringLiteral("page %1").arg(i + 1)));
    }

    // A full disk while the PDF or the spreadsheet is written: the old file stays, no
    // temporary file is left and the error says there was no room.
    void outputOnFullDiskKeepsOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pdf") << "Odeme.pdf";
        QTest::newRow("xlsx") << "Odeme.xlsx";
    }
    void outputOnFullDiskKeepsOldFile()
    {
        QFETCH(QString, name);
        const ReportDocument doc = paymentReport(3);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("eski dosya");
        old.close();
        // Writes are capped at 2048 bytes, below the size of either output, so the write has to
        // fail partway through.
        const LimitedRun result = runWithFileSizeLimit(2048, [&] {
            try {
                if (name.endsWith(QLatin1String(".pdf")))
                    ReportOutput::writePdf(doc, path, {});
                else
                    ReportOutput::writeXlsx(doc, path, {});
                return QStringLiteral("written");
            } catch (const ReportError &e) {
                // The error kind as a number, then noSpace(), which formats as 1 when true.
                return QStringLiteral("%1 %2").arg(int(e.kind())).arg(e.noSpace());
            }
        });
        // The limited run has to finish and report back; result.text holds what the lambda
        // returned.
        QVERIFY(result.exited);
        QCOMPARE(result.text, QStringLiteral("%1 1").arg(int(ReportError::Kind::OutputWrite)));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("eski dosya"));
        // Hidden files are listed too, so a temporary file with a dot name would show up; only the
        // target may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // Windows names print with the installed families, whatever else the machine has.
    void printFamilies_data()
    {
        // The rows show the mapping rules: names are matched ignoring case and blanks at the ends,
        // Tahoma and Verdana map to DejaVu Sans, and an unknown or empty family falls back to
        // Liberation Sans.
        QTest::addColumn<QString>("templateFamily");
        QTest::addColumn<QString>("printed");
        const QString sans = QStringLiteral("Liberation Sans");
        const QString wide = QStringLiteral("DejaVu Sans");
        QTest::newRow("Arial") << "Arial" << sans;
        QTest::newRow("case and blanks") << " arial " << sans;
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
        QTest::newRow("Tahoma") << "Tahoma" << wide;
        QTest::newRow("Verdana") << "Verdana" << wide;
        QTest::newRow("Segoe UI") << "Segoe UI" << sans;
        QTest::newRow("Calibri") << "Calibri" << sans;
        QTest::newRow("installed family") << "DejaVu Serif"
                                          << "DejaVu Serif";
        QTest::newRow("unknown family") << "Garamond Bilinmez" << sans;
        QTest::newRow("no family") << "" << sans;
    }
    void printFamilies()
    {
        QFETCH(QString, templateFamily);
        QFETCH(QString, printed);
        // QFontInfo reports the family that actually resolved, so this also fails if the mapped
        // family is not installed on the machine.
        QCOMPARE(ReportFonts::printFamily(templateFamily), printed);
        ReportFont f;
        f.family = templateFamily;
        // The bold face has to resolve to the same family as the regular one.
        for (const bool bold : {false, true}) {
            f.bold = bold;
            QCOMPARE(QFontInfo(ReportPainter::font(f)).family(), printed);
        }
    }

    void pdfEmbedsTheMappedFonts()
    {
        // Each styled copy of the same text sits 8 mm below the previous one in an 80 mm box.
        const auto styled = [](const QString &family, bool bold, bool italic, double y) {
            ReportObject o = text(QStringLiteral("Kefil Şükrü"), {0, y, 80, 8});
            o.font.family = family;
            o.font.bold = bold;
            o.font.italic = italic;
            return o;
        };
        ReportTemplate t = ReportTemplate::emptyA4();
        t.bands << band(BandType::ReportTitle, 40, {},
                        {styled(QStringLiteral("Arial"), false, false, 0),
                         styled(QStringLiteral("Arial"), true, false, 8),
                         styled(QStringLiteral("Times New Roman"), false, true, 16),
                         styled(QStringLiteral("Courier New"), false, false, 24)});
        ReportData data;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("yazilar.pdf"));
        ReportOutput::writePdf(ReportRenderer::render(t, data), path, {});
        const QString fonts = run(QStringLiteral("pdffonts"), {path});
        QStringList names;
        // pdffonts prints a line of column names and a line of dashes before the fonts, hence
        // mid(2); the first field of each line is the font name.
        for (const QString &line : fonts.split(QLatin1Char('\n')).mid(2)) {
            // "ABCDEF+" marks a subset; Qt embeds whole fonts.
            const QString name = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
            if (!name.isEmpty())
                names << name;
        }
        // Sorting before removeDuplicates gives one entry per face, however often and in whatever
        // order pdffonts lists it. Regular Arial maps to LiberationSans, bold Arial to
        // LiberationSans-Bold, italic Times New Roman to LiberationSerif-Italic and Courier New to
        // LiberationMono.
        names.sort();
        names.removeDuplicates();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("LiberationMono"), QStringLiteral("LiberationSans"),
                              QStringLiteral("LiberationSans-Bold"),
                              QStringLiteral("LiberationSerif-Italic")}));
        const QString content = pdfText({path, QStringLiteral("-")});
        // Each of the four objects has to be extracted once as whole text, not in pieces or twice.
        QCOMPARE(content.count(QStringLiteral("Kefil Şükrü")), 4);
    }

    void pdfToUnwritablePlaceFails()
    {
        const ReportDocument doc = paymentReport(1);
        try {
            // The folder does not exist, so opening the file fails, and the error message has to
            // name the path.
            ReportOutput::writePdf(doc, QStringLiteral("/nonexistent/folder/x.pdf"), {});
            QFAIL("no error");
        } catch (const ReportError &e) {
            QCOMPARE(e.kind(), ReportError::Kind::OutputWrite);
            QVERIFY(e.message().contains(QStringLiteral("/nonexistent/folder/x.pdf")));
        }
    }

    void xlsxKeepsCellTypes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ödeme Raporu.xlsx"));
        const ReportDocument doc = paymentReport(100);
        // Only the third option text is checked, as the sheet name in workbook.xml.
        ReportOutput::writeXlsx(doc, path,
                                {QString(), QStringLiteral("Deneme"), QStringLiteral("Rapor")});
        const QString sheet =
            run(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        // run()'s failure marker starts with "<" plus the program name, not "<?xml", so a failed
        // unzip stops the test here.
        QVERIFY2(sheet.startsWith(QStringLiteral("<?xml")), qPrintable(sheet.left(200)));
        // Title row 1, header row 2, rows from 3: B3 is the first amount, C3 its date.
        QVERIFY2(sheet.contains(
                     QRegularExpression(QStringLiteral("<c r=\"B3\" s=\"\\d+\"><v>1</v></c>"))),
                 qPrintable(sheet.left(3000)));
        // 2026-01-01 as a spreadsheet serial date.
        QVERIFY(sheet.contains(
            QRegularExpression(QStringLiteral("<c r=\"C3\" s=\"\\d+\"><v>46023</v></c>"))));
        // Row 103 is data row 3 plus the 100 fixture rows, the large extra row; its amount is
        // stored as a plain number, not formatted text.
        QVERIFY(sheet.contains(
            QRegularExpression(QStringLiteral("<c r=\"B103\" s=\"\\d+\"><v>1234567.5</v></c>"))));
        // Total right under the last row; the page header only once, the footer once at the
        // end.
        QVERIFY(sheet.contains(
            QRegularExpression(QStringLiteral("<c r=\"B104\" s=\"\\d+\"><v>1239617.5</v></c>"))));
        // The footer appears once, with the number of the last page, and never with the numbers of
        // earlier pages.
        QVERIFY(sheet.contains(QStringLiteral("Sayfa 3 / 3")));
        QVERIFY(!sheet.contains(QStringLiteral("Sayfa 1 / 3")));
        QCOMPARE(sheet.count(QStringLiteral(">Borç<")), 1);
        QVERIFY(sheet.contains(QStringLiteral("Kişi 1")));

        const QString styles = run(QStringLiteral("unzip"),
                                   {QStringLiteral("-p"), path, QStringLiteral("xl/styles.xml")});
        QVERIFY2(styles.contains(QStringLiteral("formatCode=\"#,##0.00\"")), qPrintable(styles));
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")));
        const QString core = run(QStringLiteral("unzip"),
                                 {QStringLiteral("-p"), path, QStringLiteral("docProps/core.xml")});
        // The report title goes into the document properties.
        QVERIFY(core.contains(QStringLiteral("Ödeme Raporu")));
        const QString book = run(QStringLiteral("unzip"),
                                 {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")});
        QVERIFY(book.contains(QStringLiteral("name=\"Rapor\"")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Ödeme Raporu.xlsx")});
    }

    void xlsxReplacesAnOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("eski");
        old.close();
        ReportOutput::writeXlsx(paymentReport(2), path, {});
        // The 4-byte file is replaced by a complete workbook.
        QVERIFY(QFileInfo(path).size() > 1000);
    }

    void printsThroughQPrinter()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        // PDF output sends the print job to a file, so printing is checked without a real printer;
        // 60 rows plus one give two pages.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("baski.pdf")));
        ReportOutput::print(paymentReport(60), printer);
        const QString text =
            pdfText({dir.filePath(QStringLiteral("baski.pdf")), QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Sayfa 2 / 2")));
    }

    void streamedPrintMatchesKeptPrint()
    {
        QTemporaryDir dir;
        const auto printed = [&](const QString &name, bool streamed) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(name));
            ReportData data;
            // 120 rows plus the extra row make three pages. Both runs print the same data, and
            // their texts have to match exactly.
            data.add(paymentRows(120));
            if (streamed)
                ReportOutput::print(paymentTemplate(), data, paymentOptions(), printer);
            else
                ReportOutput::print(
                    ReportRenderer::render(paymentTemplate(), data, paymentOptions()), printer);
            return pdfText({QStringLiteral("-layout"), dir.filePath(name), QStringLiteral("-")});
        };
        const QString kept = printed(QStringLiteral("kept.pdf"), false);
        QVERIFY(kept.contains(QStringLiteral("Sayfa 3 / 3")));
        QCOMPARE(printed(QStringLiteral("streamed.pdf"), true), kept);
    }

    void failedStreamedRunKeepsTheOldPdf_data()
    {
        QTest::addColumn<int>("failAt");
        // Row 3 fails while the first page is being filled; row 250 fails after several pages have
        // been painted.
        QTest::newRow("first page") << 3;
        QTest::newRow("after pages went out") << 250;
    }
    void failedStreamedRunKeepsTheOldPdf()
    {
        // The pages painted so far never reach the file, and the painting side stops cleanly.
        QFETCH(int, failAt);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rapor.pdf"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("eski");
        }
        ReportTemplate t = paymentTemplate();
        // The footer's first object loses [TotalPages#] and keeps only the current page number.
        t.bands.last().objects.first().text = QStringLiteral("Sayfa [Page#]");
        ReportData data;
        data.add(std::make_unique<FailingRows>(300, failAt));
        // The std::runtime_error from FailingRows comes out of writePdf as it is, not wrapped in a
        // ReportError.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 ReportOutput::writePdf(t, data, paymentOptions(), path, {}));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("eski"));
        // Apart from the unchanged old file, no partial or temporary file may be left in the
        // folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("rapor.pdf")});
    }

    void noDefaultPrinterIsAnError()
    {
        // Only a machine with no default printer can reach the error path.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        try {
            ReportOutput::printToDefaultPrinter(paymentReport(1));
            QFAIL("no error");
        } catch (const ReportError &e) {
            QCOMPARE(e.kind(), ReportError::Kind::NoPrinter);
        }
    }
};

// Supplies main() with the GUI application object that the font and painting code needs.
QTEST_MAIN(ReportOutputTest)
#include "tst_report_output.moc"
