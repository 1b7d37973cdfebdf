// Message windows, questions, balloons, tray balloons and the error log.

#include "BalloonTip.h"
#include "Connection.h"
#include "Dataset.h"
#include "Dispatcher.h"
#include "IniFile.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkDurum.h"
#include "vkMessages.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextLayout>
#include <QWindow>
#include <QtTest>
#include <functional>

namespace {

// The lines the label draws its text in: the word wrap of a plain-text label.
QStringList satirlar(const QLabel &label)
{
    QString text = label.text();
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// Shows the next modal message window, waits until it is active and runs f on it.
void aktifGoster(TestServices &s, std::function<void(QDialog &)> f)
{
    s.onModal = [f](QDialog &dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        f(dialog);
    };
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void heightRule_data();
    void heightRule();
    void windowLayout_data();
    void windowLayout();
    void questionWithoutCaptionShowsNoName();
    void wrappedTextIsShownWhole_data();
    void wrappedTextIsShownWhole();
    void balloonDoesNotCoverTheMessage();
    void buttonStripFitsItsArea_data();
    void buttonStripFitsItsArea();
    void punctuationStaysWithItsWord_data();
    void punctuationStaysWithItsWord();
    void opensInFrontOfTheAskingWindow_data();
    void opensInFrontOfTheAskingWindow();
    void pleaseWaitGoesWithItsWindow();
    void keyTable_data();
    void keyTable();
    void dragMovesWindow();
    void questionWrappers();
    void evetHayirReenablesDatasetBeforeAbort();
    void bilgi();
    void uyariDur();
    void pleaseWaitIsReplaced();
    void trayBalloonIsRecorded();
    void logLine();
    void logSameMillisecondKeepsBoth();
};

void TestMessages::heightRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("height");
    QTest::newRow("110 characters") << QString(110, 'a') << 200;
    QTest::newRow("111 characters") << QString(111, 'a') << 202;
    // 3 lines, one empty, 60 characters: (60 + 60) / 110 * 200 = 218.2
    QTest::newRow("empty line weighs 60")
        << QString(27, 'a') + "\r\n\r\n" + QString(29, 'b') << 218;
    QTest::newRow("300 characters") << QString(300, 'a') << 400;
    QTest::newRow("five lines") << "1\r\n2\r\n3\r\n4\r\n5" << 217;
    QTest::newRow("twenty lines capped")
        << QStringList(QList<QString>(20, QStringLiteral("x"))).join("\r\n") << 400;
    QTest::newRow("final break adds no line") << "1\n2\n3\n4\n" << 200;
    QTest::newRow("lone CR and LF split") << "1\r2\n3\r\n4\r5" << 217;
    QTest::newRow("empty") << QString() << 200;
}

void TestMessages::heightRule()
{
    QFETCH(QString, message);
    QFETCH(int, height);
    QCOMPARE(vkMsgPanelYuksekligi(message), height);
}

void TestMessages::windowLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons"); // left to right
    QTest::addColumn<QString>("focused");
    QTest::newRow("0") << 0 << QStringList{"btnTamam"} << "btnTamam";
    QTest::newRow("1") << 1 << QStringList{"btnIptal", "btnTamam"} << "btnTamam";
    QTest::newRow("2") << 2 << QStringList{"btnHayir", "btnEvet"} << "btnEvet";
    QTest::newRow("3") << 3 << QStringList{"btnIptal", "btnHayir", "btnEvet"} << "btnEvet";
}

void TestMessages::windowLayout()
{
    QFETCH(int, kind);
    QFETCH(QStringList, buttons);
    QFETCH(QString, focused);
    ScopedTestServices s;
    QStringList seen;
    QString focus;
    QSize size;
    QString caption;
    s->onModal = [&](QDialog &dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QList<QPushButton *> list = dialog.findChildren<QPushButton *>();
        std::sort(list.begin(), list.end(),
                  [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        for (QPushButton *b : list)
            seen << b->objectName();
        focus = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        size = dialog.size();
        caption = dialog.windowTitle();
    };
    s->answer({vkMrOk});
    vkMsgFormGoster(QStringLiteral("Deneme"), kind, QStringLiteral("Başlık"), 4);
    QCOMPARE(seen, buttons);
    QCOMPARE(focus, focused);
    QCOMPARE(size, QSize(400, 200));
    QCOMPARE(caption, QStringLiteral("Başlık"));
    QCOMPARE(vkMesajFormu, nullptr);
}

void TestMessages::questionWithoutCaptionShowsNoName()
{
    // The confirmation questions have no caption; the title bar must not fall back to the
    // program's name.
    ScopedTestServices s;
    QString caption;
    s->onModal = [&](QDialog &dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        caption = dialog.windowHandle()->title();
    };
    s->answer({vkMrOk});
    QVERIFY(vkMsgOnay(QStringLiteral("Belirttiğiniz SMS Seçilen Kişilere Gönderilecektir ?"), false,
                      6));
    QVERIFY(!caption.isEmpty());
    QVERIFY(caption.trimmed().isEmpty());
}

void TestMessages::wrappedTextIsShownWhole_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("image");
    // The end of a stopped SMS run: nine lines, three of them wrapped at 12 pt.
    QTest::newRow("stopped run")
        << QStringLiteral("Gönderim durduruldu !\r\nGönderilen SMS : 1\r\nGönderilemeyen SMS : "
                          "0\r\nGönderim sırası gelmeyen kişi : 4\r\nSonuçlar \"Son Gönderilen "
                          "SMS Listesi.txt\" dosyasındadır.\r\nİletilmesi SMS Firmanızdan "
                          "kaynaklı olarak biraz zaman (15-30Dk) alabilir...\r\n\r\nİyi "
                          "Çalışmalar...")
        << 7;
    QTest::newRow("one long line, no picture")
        << QStringLiteral("Veritabanı bağlantısı kurulamadı, ayarları denetleyiniz. ").repeated(6)
        << 1;
}

void TestMessages::wrappedTextIsShownWhole()
{
    QFETCH(QString, message);
    QFETCH(int, image);
    ScopedTestServices s;
    aktifGoster(*s, [](QDialog &dialog) {
        auto *label = dialog.findChild<QLabel *>("lblMesaj");
        QVERIFY(label);
        // Every wrapped line fits in the label, and the label in the window.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("the text needs %1 px, the label has %2 px")
                                .arg(label->heightForWidth(label->width()))
                                .arg(label->height())));
        QVERIFY(dialog.rect().contains(QRect(label->mapTo(&dialog, QPoint(0, 0)), label->size())));
        // Within a 1366 x 768 desktop with a panel and the title bar.
        QVERIFY(dialog.height() <= 768 - 40 - 30);
        QCOMPARE(dialog.width(), 400);
    });
    s->answer({vkMrOk});
    vkMsgFormGoster(message, 0, QStringLiteral("İşlem Bilgisi"), image);
}

void TestMessages::balloonDoesNotCoverTheMessage()
{
    // "Format kaydedildi..." is still up when the final message of an SMS run opens.
    ScopedTestServices s;
    BalloonTip balloon;
    vkBalonIpucu = &balloon;
    const auto restore = qScopeGuard([] { vkBalonIpucu = nullptr; });
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Kaydet"), &window);
    button->setObjectName("btnFormatKaydet");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    vkMsgBilgi(QStringLiteral("Format kaydedildi..."), QString(), button, 4, 5000);
    QVERIFY(balloon.isVisible());
    bool balloonShown = true;
    aktifGoster(*s, [&](QDialog &) { balloonShown = balloon.isVisible(); });
    s->answer({vkMrOk});
    vkMsgFormGoster(QStringLiteral("SMS(ler)iniz gönderilmiştir !"), 0, QString(), 4);
    QVERIFY(!balloonShown);
}

void TestMessages::buttonStripFitsItsArea_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("TAMAM") << 0;
    QTest::newRow("İPTAL, TAMAM") << 1;
    QTest::newRow("İPTAL, HAYIR, EVET") << 3;
}

void TestMessages::buttonStripFitsItsArea()
{
    QFETCH(int, kind);
    ScopedTestServices s;
    aktifGoster(*s, [](QDialog &dialog) {
        auto *strip = dialog.findChild<QWidget *>("pnlIslemButonlari");
        QVERIFY(strip);
        // The strip lies inside its panel, and every button inside the strip with its margin.
        QVERIFY2(strip->parentWidget()->rect().contains(strip->geometry()),
                 qPrintable(QStringLiteral("strip %1 px in an area of %2 px")
                                .arg(strip->width())
                                .arg(strip->parentWidget()->width())));
        QCOMPARE(strip->width(), 396);
        for (QPushButton *b : strip->findChildren<QPushButton *>()) {
            QCOMPARE(b->width(), 396 / 5);
            QVERIFY(strip->rect().adjusted(3, 3, -3, -3).contains(b->geometry()));
        }
        const QRect inWindow(strip->mapTo(&dialog, QPoint(0, 0)), strip->size());
        QVERIFY(dialog.rect().contains(inWindow));
    });
    s->answer({vkMrOk});
    vkMsgFormGoster(QStringLiteral("Deneme"), kind, QString(), 6);
}

void TestMessages::punctuationStaysWithItsWord_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("atEdge"); // the last word fills the line, the mark would not fit
    QTest::newRow("Eksik/Fazla")
        << QStringLiteral("Eksik/Fazla Taksitlendirme işlemi !\r\n devam etmek istiyor musunuz?")
        << false;
    QTest::newRow("! at the edge") << QStringLiteral("!") << true;
    QTest::newRow("? at the edge") << QStringLiteral("?") << true;
}

void TestMessages::punctuationStaysWithItsWord()
{
    QFETCH(QString, message);
    QFETCH(bool, atEdge);
    ScopedTestServices s;
    if (atEdge) {
        // A first window gives the label's width and font: the words are made to fill it.
        QFont font;
        int width = 0;
        aktifGoster(*s, [&](QDialog &dialog) {
            auto *label = dialog.findChild<QLabel *>("lblMesaj");
            font = label->font();
            width = label->contentsRect().width();
        });
        s->answer({vkMrOk});
        vkMsgFormGoster(QStringLiteral("Ölçü"), 2, QString(), 6);
        const QFontMetrics metrics(font);
        QString words = QStringLiteral("Eksik Taksit");
        while (metrics.horizontalAdvance(words + QStringLiteral("i")) <= width)
            words += QStringLiteral("i");
        QVERIFY(metrics.horizontalAdvance(words + QStringLiteral(" ") + message) > width);
        message = words + QStringLiteral(" ") + message;
    }
    QStringList lines;
    QString shownText;
    aktifGoster(*s, [&](QDialog &dialog) {
        auto *label = dialog.findChild<QLabel *>("lblMesaj");
        lines = satirlar(*label);
        shownText = label->text();
    });
    s->answer({vkMrYes});
    vkMsgFormGoster(message, 2, QStringLiteral("İşlem Bilgisi"), 6);
    for (const QString &line : lines) {
        QString rest = line;
        rest.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}!?.:;,]")));
        QVERIFY2(!rest.isEmpty(), qPrintable(lines.join(QLatin1Char('|'))));
    }
    // Only the layout changes: the text and the message recorded stay as they were.
    QCOMPARE(shownText.replace(QChar(0x00A0), QLatin1Char(' ')), message);
    QCOMPARE(s->last().text, message);
}

void TestMessages::opensInFrontOfTheAskingWindow_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("staysOnTop");
    QTest::newRow("active window") << false << false;
    QTest::newRow("modal window that stays on top") << true << true;
}

void TestMessages::opensInFrontOfTheAskingWindow()
{
    QFETCH(bool, modal);
    QFETCH(bool, staysOnTop);
    ScopedTestServices s;
    QWidget other;
    other.show();
    QDialog asker;
    if (staysOnTop)
        asker.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (modal)
        asker.setWindowModality(Qt::ApplicationModal);
    asker.show();
    asker.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&asker));

    QWidget *parent = nullptr;
    QWindow *transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool onTop = false;
    aktifGoster(*s, [&](QDialog &dialog) {
        parent = dialog.parentWidget();
        transientParent = dialog.windowHandle()->transientParent();
        modality = dialog.windowModality();
        onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QVERIFY(dialog.isWindow());
    });
    s->answer({vkMrNo});
    QVERIFY(!vkMsgEvetHayir(QStringLiteral("Kapatılsın mı?"), false, 7));
    QCOMPARE(parent, &asker);
    QCOMPARE(transientParent, asker.windowHandle());
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(onTop, staysOnTop);
}

void TestMessages::pleaseWaitGoesWithItsWindow()
{
    ScopedTestServices s;
    auto asker = std::make_unique<QWidget>();
    asker->show();
    asker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(asker.get()));
    vkMsgFormGoster(QStringLiteral("Lütfen bekleyiniz..."), 4, QString(), 18);
    QVERIFY(vkMesajFormu);
    QCOMPARE(vkMesajFormu->parentWidget(), asker.get());
    QCOMPARE(vkMesajFormu->windowModality(), Qt::NonModal);
    asker.reset();
    QCOMPARE(vkMesajFormu, nullptr);
    vkMsgFormKapat();
}

void TestMessages::keyTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tabs"); // Tab presses before the key
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result"); // 0: the window stays open
    QTest::newRow("Esc on information") << 0 << 0 << int(Qt::Key_Escape) << "" << int(vkMrOk);
    QTest::newRow("Esc on OK/Cancel") << 1 << 0 << int(Qt::Key_Escape) << "" << int(vkMrCancel);
    QTest::newRow("Esc on Yes/No") << 2 << 0 << int(Qt::Key_Escape) << "" << int(vkMrNo);
    QTest::newRow("Esc on Yes/No/Cancel") << 3 << 0 << int(Qt::Key_Escape) << "" << int(vkMrCancel);
    QTest::newRow("ı on Yes/No/Cancel") << 3 << 0 << 0 << "ı" << int(vkMrCancel);
    QTest::newRow("İ on Yes/No/Cancel") << 3 << 0 << 0 << "İ" << int(vkMrCancel);
    QTest::newRow("i on OK/Cancel") << 1 << 0 << 0 << "i" << int(vkMrCancel);
    QTest::newRow("T on Yes/No does nothing") << 2 << 0 << 0 << "T" << 0;
    QTest::newRow("t on OK") << 0 << 0 << 0 << "t" << int(vkMrOk);
    QTest::newRow("e on Yes/No/Cancel") << 3 << 0 << 0 << "e" << int(vkMrYes);
    QTest::newRow("H on Yes/No") << 2 << 0 << 0 << "H" << int(vkMrNo);
    QTest::newRow("h on OK does nothing") << 0 << 0 << 0 << "h" << 0;
    QTest::newRow("Space clicks focused") << 2 << 0 << int(Qt::Key_Space) << " " << int(vkMrYes);
    QTest::newRow("other letter") << 3 << 0 << 0 << "x" << 0;
    QTest::newRow("Enter on information") << 0 << 0 << int(Qt::Key_Enter) << "\r" << int(vkMrOk);
    QTest::newRow("Return on OK/Cancel") << 1 << 0 << int(Qt::Key_Return) << "\r" << int(vkMrOk);
    QTest::newRow("Return on Yes/No") << 2 << 0 << int(Qt::Key_Return) << "\r" << int(vkMrYes);
    QTest::newRow("Tab, Return on Yes/No") << 2 << 1 << int(Qt::Key_Return) << "\r" << int(vkMrNo);
    QTest::newRow("Tab, Tab, Enter on Yes/No/Cancel")
        << 3 << 2 << int(Qt::Key_Enter) << "\r" << int(vkMrCancel);
    QTest::newRow("Tab, Space on OK/Cancel")
        << 1 << 1 << int(Qt::Key_Space) << " " << int(vkMrCancel);
}

void TestMessages::keyTable()
{
    QFETCH(int, kind);
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, result);
    ScopedTestServices s;
    int got = -100;
    aktifGoster(*s, [&](QDialog &dialog) {
        dialog.setResult(0);
        // Keys go where the user's keys go: to the focused button.
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->window(), &dialog);
        QVERIFY(qobject_cast<QPushButton *>(focused));
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(key), text, Qt::NoModifier);
        got = dialog.result();
    });
    vkMsgFormGoster(QStringLiteral("Soru"), kind, QString(), 6);
    QCOMPARE(got, result);
}

void TestMessages::dragMovesWindow()
{
    ScopedTestServices s;
    QPoint before, after, afterRight;
    s->onModal = [&](QDialog &dialog) {
        dialog.show();
        auto *label = dialog.findChild<QLabel *>("lblMesaj");
        QVERIFY(label);
        before = dialog.pos();
        const QPointF local(10, 10);
        const QPointF global = label->mapToGlobal(local);
        QMouseEvent right(QEvent::MouseButtonPress, local, global, Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(label, &right);
        QMouseEvent moveRight(QEvent::MouseMove, local + QPointF(40, 0), global + QPointF(40, 0),
                              Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(label, &moveRight);
        afterRight = dialog.pos();
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QMouseEvent move(QEvent::MouseMove, local + QPointF(30, 20), global + QPointF(30, 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(30, 20),
                            global + QPointF(30, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &release);
        after = dialog.pos();
    };
    vkMsgFormGoster(QStringLiteral("Taşı"), 0, QString(), 4);
    QCOMPARE(afterRight, before);
    QCOMPARE(after, before + QPoint(30, 20));
}

void TestMessages::questionWrappers()
{
    ScopedTestServices s;
    s->answer({vkMrOk});
    QVERIFY(vkMsgOnay(QStringLiteral("Oluşturulsun mu?"), true, 6));
    QCOMPARE(s->last().title, QString());
    QCOMPARE(s->last().kind, 1);

    s->answer({vkMrCancel});
    QVERIFY_THROWS_EXCEPTION(EAbort, vkMsgOnay(QStringLiteral("?"), true, 6));
    s->answer({vkMrCancel});
    QVERIFY(!vkMsgOnay(QStringLiteral("?"), false, 6));

    s->answer({vkMrYes, vkMrNo});
    QVERIFY(vkMsgEvetHayir(QStringLiteral("?"), true, 6));
    QCOMPARE(s->last().title, QStringLiteral("İşlem Bilgisi"));
    QCOMPARE(s->last().kind, 2);
    QVERIFY_THROWS_EXCEPTION(EAbort, vkMsgEvetHayir(QStringLiteral("?"), true, 6));
    s->answer({vkMrNo});
    QVERIFY(!vkMsgEvetHayir(QStringLiteral("?"), false, 6));

    s->answer({vkMrYes, vkMrNo, vkMrCancel, vkMrCancel});
    QVERIFY(vkMsgEvetHayirIptal(QStringLiteral("?"), true, 6));
    QVERIFY(!vkMsgEvetHayirIptal(QStringLiteral("?"), true, 6));
    QVERIFY(!vkMsgEvetHayirIptal(QStringLiteral("?"), false, 6));
    QVERIFY_THROWS_EXCEPTION(EAbort, vkMsgEvetHayirIptal(QStringLiteral("?"), true, 6));
    QCOMPARE(s->last().kind, 3);
    QCOMPARE(s->unanswered, 0);
}

void TestMessages::evetHayirReenablesDatasetBeforeAbort()
{
    ScopedTestServices s;
    Dataset dataset;
    dataset.disableControls();
    s->answer({vkMrNo});
    QVERIFY_THROWS_EXCEPTION(EAbort,
                             vkMsgEvetHayir(QStringLiteral("Silinsin mi?"), true, 9, &dataset));
    QVERIFY(!dataset.controlsDisabled());
}

void TestMessages::bilgi()
{
    ScopedTestServices s;
    QLineEdit edit;
    edit.setObjectName("edtAdi");
    vkMsgBilgi(QString(), QString(), &edit, 4, 3000);
    vkMsgBilgi(QString(), QString(), nullptr, 4, 3000);
    QVERIFY(s->shown.isEmpty());

    vkMsgBilgi(QStringLiteral("Kaydedildi"), QString(), &edit, 4, 3000);
    QCOMPARE(s->last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE(s->last().title, QStringLiteral("Bilgi"));
    QCOMPARE(s->last().control, QStringLiteral("edtAdi"));
    QCOMPARE(s->last().timeMs, 3000);

    s->answer({vkMrOk});
    vkMsgBilgi(QStringLiteral("Kaydedildi"), QString(), nullptr, 5, 3000);
    QCOMPARE(s->last().channel, ShownMessage::Channel::Window);
    QCOMPARE(s->last().title, QStringLiteral("İşlem Bilgisi"));
    QCOMPARE(s->last().kind, 0);
    QCOMPARE(s->last().image, 5);
}

void TestMessages::uyariDur()
{
    ScopedTestServices s;
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *edit = new QLineEdit(&window);
    edit->setObjectName("edtTutar");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    other->setFocus();

    vkMsgUyariDur(false, QStringLiteral("Tutar giriniz"), edit);
    QVERIFY(s->shown.isEmpty());

    QVERIFY_THROWS_EXCEPTION(EAbort, vkMsgUyariDur(true, QStringLiteral("Tutar giriniz"), edit));
    QCOMPARE(s->last().channel, ShownMessage::Channel::Balloon);
    QCOMPARE(s->last().kind, 7);
    QCOMPARE(s->last().timeMs, 5000);
    QCOMPARE(s->last().title, QStringLiteral("Bilgi"));
    QTRY_VERIFY(edit->hasFocus());

    s->answer({vkMrOk});
    QVERIFY_THROWS_EXCEPTION(EAbort, vkMsgUyariDur(true, QStringLiteral("Eksik"), nullptr));
    QCOMPARE(s->last().channel, ShownMessage::Channel::Window);
    QCOMPARE(s->last().image, 7);
}

void TestMessages::pleaseWaitIsReplaced()
{
    ScopedTestServices s;
    QCOMPARE(vkMsgFormGoster(QStringLiteral("Lütfen bekleyiniz..."), 4, QString(), 18), -1);
    QPointer<QDialog> wait = vkMesajFormu;
    QVERIFY(wait);
    QVERIFY(wait->isVisible());
    QVERIFY(wait->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!wait->findChild<QWidget *>("pnlIslemButonlari"));
    s->answer({vkMrOk});
    vkMsgFormGoster(QStringLiteral("Bitti"), 0, QString(), 5);
    QVERIFY(wait.isNull());
    QCOMPARE(vkMesajFormu, nullptr);

    vkMsgFormGoster(QStringLiteral("Lütfen bekleyiniz..."), 4, QString(), 18);
    vkMsgFormKapat();
    QCOMPARE(vkMesajFormu, nullptr);
}

void TestMessages::trayBalloonIsRecorded()
{
    ScopedTestServices s;
    vkTrayBalon(QStringLiteral("Yedekleme"), QStringLiteral("Yedek alındı"), 2, 5000);
    QCOMPARE(s->last().channel, ShownMessage::Channel::Tray);
    QCOMPARE(s->last().title, QStringLiteral("Yedekleme"));
    QCOMPARE(s->last().kind, 2);
    QCOMPARE(s->last().timeMs, 5000);
}

void TestMessages::logLine()
{
    ScopedTestServices s;
    s->clock = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4, 21));
    vkHataLogYaz(QStringLiteral("satır1\r\nsatır2\rsatır3\nsatır4"),
                 QStringLiteral("Bağlandı Sağlanamadı"), QStringLiteral("HATA"));
    QCOMPARE(vkSonHata, QStringLiteral("satır1\r\nsatır2\rsatır3\nsatır4"));
    IniFile log(testHome() + "/HataLog.ini");
    QCOMPARE(log.keys("HATA"), QStringList{"20260307-090504-021"});
    QCOMPARE(log.value("HATA", "20260307-090504-021", QString()),
             QStringLiteral("Bağlandı Sağlanamadı - satır1##satır2##satır3##satır4"));
}

void TestMessages::logSameMillisecondKeepsBoth()
{
    ScopedTestServices s;
    s->clock = QDateTime(QDate(2026, 3, 8), QTime(10, 0, 0, 500));
    vkHataLogYaz(QStringLiteral("bir"), QStringLiteral("BACKUP DATABASE"), QStringLiteral("HATA"));
    vkHataLogYaz(QStringLiteral("iki"), QStringLiteral("RESTORE DATABASE"), QStringLiteral("HATA"));
    IniFile log(testHome() + "/HataLog.ini");
    QCOMPARE(log.value("HATA", "20260308-100000-500", QString()),
             QStringLiteral("BACKUP DATABASE - bir"));
    QCOMPARE(log.value("HATA", "20260308-100000-500-2", QString()),
             QStringLiteral("RESTORE DATABASE - iki"));
}

SENET_TEST_MAIN(TestMessages)
#include "tst_messages.moc"
