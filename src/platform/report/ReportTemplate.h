#pragma once
// A report template as data: page setup, bands and the objects on them. Lengths are mm.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

enum class PaperSize
{
    A4,
    A5,
    Letter,
    Custom
};
enum class BandType
{
    ReportTitle,
    PageHeader,
    GroupHeader,
    MasterData,
    DetailHeader,
    DetailData,
    DetailFooter,
    GroupFooter,
    Summary,
    PageFooter,
};

struct PageSetup
{
    PaperSize paper = PaperSize::A4;
    bool landscape = false;
    double customWidth = 210; // used by PaperSize::Custom, portrait sense
    double customHeight = 297;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;

    // Size of the sheet with the orientation applied.
    QSizeF sizeMm() const;
    QRectF contentRect() const;
    bool operator==(const PageSetup &) const = default;
};

enum class ObjectType
{
    Text,
    Line,
    Rect,
    Picture
};

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont &) const = default;
};

// Frame sides of a text object.
enum FrameSide
{
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

struct ReportObject
{
    ObjectType type = ObjectType::Text;
    QString name;
    QRectF rect; // inside the band; for a line, from top-left to bottom-right
    // Text
    QString text;   // literal text with [expressions]
    QString format; // display format for numbers (",0.00") or dates ("dd.mm.yyyy")
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool stretch = false; // grows downwards with its wrapped text
    int frame = 0;        // FrameSide flags; Rect objects always draw all sides
    // Shared drawing attributes
    double lineWidth = 0.2; // mm, for frames, lines and rectangles
    QColor lineColor = Qt::black;
    QColor textColor = Qt::black;
    QColor fillColor; // invalid: no fill
    // Picture
    QByteArray pngData; // raw PNG bytes, stored as base64 in the file
    bool keepAspect = true;

    bool operator==(const ReportObject &) const = default;
};

struct ReportBand
{
    BandType type = BandType::MasterData;
    QString name;
    double height = 10;
    QString dataAlias;            // master and detail data bands
    QString condition;            // group headers: the expression whose change starts a group
    QString group;                // group footers: the name of their group header
    QString masterKey;            // detail data: master field that detail rows match on
    QString detailKey;            // detail data: detail field compared with masterKey
    bool stretch = false;         // its word-wrapping texts stretch as if each had stretch set
    bool startNewPage = false;    // begins on a fresh page (not on the first band of a page)
    bool repeatOnNewPage = false; // group and detail headers: printed again after a page break
    QList<ReportObject> objects;

    bool operator==(const ReportBand &) const = default;
};

struct ReportTemplate
{
    QString name;
    PageSetup page;
    QList<ReportBand> bands;

    // The empty A4 template with 10 mm margins that a new report name starts from.
    static ReportTemplate emptyA4(const QString &name = {});
    // First band of a type, or nullptr.
    const ReportBand *band(BandType type) const;
    QString uniqueObjectName(const QString &prefix) const;
    QString uniqueBandName(const QString &prefix) const;

    bool operator==(const ReportTemplate &) const = default;
};

QString bandTypeName(BandType type); // the name used in the file
bool bandTypeFromName(const QString &name, BandType *type);
// Canonical top-to-bottom order of band types (for the designer and sorting).
int bandTypeOrder(BandType type);
