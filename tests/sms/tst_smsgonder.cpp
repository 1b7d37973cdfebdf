// The SMS composer driven as the user drives it, on an in-memory dataset and on a list query
// of a fresh SQLite database, sending to a local fake gateway: the window, the template kept
// per caption, the editor's helpers, the run over all rows or one row with its log and final
// message, the stops (cancel, missing account, missing phone field, "Kapat" during a run).

#include "CoreDataFixture.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "FileSizeLimit.h"
#include "LocalHttpsServer.h"
#include "ModalWindow.h"
#include "SMSGonderU.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkAyar.h"
#include "vkDurum.h"
#include "vkKayit.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkParametre.h"
#include "vkParametreler.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The composer's window caption, and the parameter key derived from it. The template is stored
// under caption plus "_Sms Formatı", so a composer opened with another caption reads and writes a
// different row.
const QString baslik = QStringLiteral("Cari Listesi Raporu Sms Gönder");
const QString sablonSatiri = baslik + QStringLiteral("_Sms Formatı");

// The run log sits in the swap folder. init deletes it before every test, so its absence is how
// the stop paths prove nothing was written.
QString logYolu()
{
    return vkTakasKlasoru() + QStringLiteral("Son Gönderilen SMS Listesi.txt");
}

// A log that is missing or cannot be opened gives an empty array, the same as an empty file. Tests
// that must tell the two apart also check QFile::exists.
QByteArray logIcerigi()
{
    QFile f(logYolu());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Five customers; the third has no balance.
void musteriler(Dataset &ds)
{
    // Closing and clearing the fields first lets init rebuild the same member dataset for every
    // test, with no fields left over from the previous one.
    ds.close();
    ds.clearFields();
    ds.addField(QStringLiteral("Adi"), FieldType::Text, 50);
    ds.addField(QStringLiteral("CepTelefonu1"), FieldType::Text, 10);
    ds.addField(QStringLiteral("ToplamBakiye"), FieldType::Float);
    ds.open();
    ds.appendRow({QStringLiteral("Ali"), QStringLiteral("5321000001"), 100.0});
    ds.appendRow({QStringLiteral("Ayşe"), QStringLiteral("5321000002"), 2500.5});
    // A null balance. The log shows it rendered as 0,00, the same as a zero.
    ds.appendRow({QStringLiteral("Çetin"), QStringLiteral("5321000003"), QVariant()});
    ds.appendRow({QStringLiteral("Gül"), QStringLiteral("5321000004"), 1.0});
    ds.appendRow({QStringLiteral("Işık"), QStringLiteral("5321000005"), 0.0});
    // Row 0 becomes current, and the preview is built from that row.
    ds.first();
}

// Returns the bytes between the first "<no>" and the next "</no>", for example body
// "x<no>53</no>": "<no>" is at 1, so a = 5, "</no>" is at 7, and mid(5, 2) gives "53".
QByteArray numaraOf(const QByteArray &body)
{
    const qsizetype a = body.indexOf("<no>") + 4;
    return body.mid(a, body.indexOf("</no>") - a);
}

} // namespace

// Each test gets a fresh SQLite CoreData, scoped services that record every shown message and
// answer questions from a queue, a default gateway reply and a rebuilt customer list. The HTTPS
// server and the images live for the whole case.
class TestSmsGonder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDm> m_dm;
    // Recreated in init and reset in cleanup after the services, so no test sees another's
    // database.
    std::unique_ptr<CoreData> m_data;
    std::unique_ptr<ScopedTestServices> m_ts;
    // Started once. Every provider's gateway address in the settings points at it.
    LocalHttpsServer m_server;
    // The reply plan for the current test. The server's handler calls it for each request, so a
    // test changes replies by assigning a new function.
    std::function<HttpReplyPlan(const HttpRequestRecord &)> m_cevap;
    // The five-customer list that musteriler rebuilds in init.
    Dataset m_liste;

    // A composer over the list, shown as the list screen shows it (without the modal run).
    std::unique_ptr<TSMSGonder> ac(Dataset *liste)
    {
        // Both globals are set before the form is made. windowAndTemplateRow shows that closing
        // the form clears them again, so each opening needs them set afresh.
        SmsKaynakListe = liste;
        SmsTelefonAlani = QStringLiteral("CepTelefonu1");
        auto form = std::make_unique<TSMSGonder>();
        // The title is set before show because the template row is keyed by the caption. The
        // second composer in windowAndTemplateRow, given another title, starts from the initial
        // text.
        form->setWindowTitle(baslik);
        form->show();
        return form;
    }

    // Fills the four account globals. Tests clear one of them, or pass another provider name, to
    // reach the stop paths.
    void hesap(const QString &firma = QStringLiteral("NetGSM"))
    {
        vkSmsFirmasi = firma;
        vkSmsKullanici = QStringLiteral("dukkan");
        vkSmsSifre = QStringLiteral("gizli");
        vkSmsBaslik = QStringLiteral("DUKKAN");
    }

private slots:
    // The image globals come from the module object, which is kept until cleanupTestCase.
    void initTestCase()
    {
        m_dm = std::make_unique<TDm>();
        vkImg32 = m_dm->img32;
        vkImg24 = m_dm->img24;
        // The local certificate is trusted before the server starts, so the composer's HTTPS
        // requests to it can succeed.
        LocalHttpsServer::trustForThisProcess();
        QVERIFY(m_server.start());
        // The lambda reads m_cevap at request time, so replacing it inside a test takes effect
        // without registering a new handler.
        m_server.setHandler([this](const HttpRequestRecord &r) { return m_cevap(r); });
        // Writes the local server's address as the gateway for each of the three provider names in
        // the "SmsSunuculari" section.
        for (const char *k : {"NetGSM", "DakikSMS", "IletiMerkezi"})
            vkAyarYaz(QLatin1String(k), m_server.url(QString()).toString(),
                      QStringLiteral("SmsSunuculari"), false);
    }

    void cleanupTestCase()
    {
        // The globals are cleared before the module that owns the images is freed, so nothing is
        // left pointing into it.
        vkImg32 = nullptr;
        vkImg24 = nullptr;
        m_dm.reset();
    }

    void init()
    {
        m_data = std::make_unique<CoreData>();
        QString why;
        // newDatabase returns 0 on success. Otherwise the reason is put in why.
        QCOMPARE(newDatabase(*m_data, dbSQLite, &why), 0);
        m_ts = std::make_unique<ScopedTestServices>();
        (*m_ts)->clock = QDateTime(QDate(2026, 12, 11), QTime(10, 0));
        // Requests from the previous test are dropped, so every count starts at zero.
        m_server.clearRequests();
        // The default reply. allSentGivesTheShortMessage shows that it counts as delivered for all
        // five rows.
        m_cevap = [](const HttpRequestRecord &) {
            HttpReplyPlan p;
            p.body = "00 1";
            return p;
        };
        // The default account is set with every field filled.
        hesap();
        // Makes each QFile::exists check on the log reflect only the current test.
        QFile::remove(logYolu());
        musteriler(m_liste);
    }

    void cleanup()
    {
        // The services go before the database they were set up over.
        m_ts.reset();
        m_data.reset();
    }

    void windowAndTemplateRow()
    {
        auto form = ac(&m_liste);
        // The fixed window size and the texts, shortcuts and tooltip the user sees are all checked
        // here.
        QCOMPARE(form->size(), QSize(784, 530));
        QCOMPARE(form->lblFormIsmi->text(), baslik);
        QVERIFY(!form->cbxTekil->isChecked());
        QVERIFY(!form->cbxIslemHesapla->isChecked());
        QCOMPARE(form->cbxTekil->text(),
                 QStringLiteral("Sadece seçili olan kişiye SMS gönder. (Bu seçenek işaretli "
                                "değilse, belirtilen formatta tüm listeye SMS gönderilir.)"));
        QCOMPARE(form->cbxIslemHesapla->text(), QStringLiteral("İşlem hesaplaması yap"));
        QCOMPARE(form->aaGonder->text(), QStringLiteral("Gönder"));
        QCOMPARE(form->aaGonder->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(form->aaKapat->shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(form->btnFormatKaydet->toolTip(), QStringLiteral("Formatı Kaydet"));
        QCOMPARE(form->lblUstAciklama->text(),
                 QStringLiteral("Örnek : Sayın [Adi] [Soyadi]; [Bugun] tarihi itibari ile "
                                "bakiyeniz : [ToplamBakiye] olup. En Kısa sürede ödeme "
                                "yapmanızı rica ederiz."));
        // First opening: the row is made with the editor's initial text.
        const QString ilk = QStringLiteral("SMS 'inizi buraya yazınız...\n\n\nNot: Kişi bilgisini "
                                           "eklemek için sağ \ntıklayınız.");
        // With no stored row for this caption, the editor starts with this text, and opening the
        // form writes it into the template row at once.
        QCOMPARE(form->rSMS->toPlainText(), ilk);
        QCOMPARE(vkParametreOku(sablonSatiri, QStringLiteral("yok")), ilk);
        // The counter uses the template's length, here ilk.size().
        QCOMPARE(form->lblSMSKarakter->text(),
                 QStringLiteral("%1 Karakterlik SMS yazıldı.").arg(ilk.size()));
        QCOMPARE(form->rOnizleme->text(), ilk);
        // The form may have no active window, as when the tests run offscreen. In that case, focus
        // is not required.
        QVERIFY(form->rSMS->hasFocus() || !QApplication::activeWindow());
        QStringList menu;
        for (QAction *a : form->pmAlanAdlari->actions())
            menu << a->text();
        // With no grid showing the list, the menu offers the list's field names in field order.
        QCOMPARE(menu, (QStringList{"Adi", "CepTelefonu1", "ToplamBakiye"}));

        // Edits are kept only by "Formatı Kaydet".
        form->rSMS->setPlainText(QStringLiteral("Sayın [Adi]"));
        // Saving reports with a balloon anchored to btnFormatKaydet for 5000 ms.
        form->btnFormatKaydet->click();
        QCOMPARE((*m_ts)->last().channel, ShownMessage::Channel::Balloon);
        QCOMPARE((*m_ts)->last().text, QStringLiteral("Format kaydedildi..."));
        QCOMPARE((*m_ts)->last().title, QStringLiteral("Bilgi"));
        QCOMPARE((*m_ts)->last().control, QStringLiteral("btnFormatKaydet"));
        QCOMPARE((*m_ts)->last().timeMs, 5000);
        // Text typed after the save is lost on close, since only saving or a run stores the
        // template.
        form->rSMS->setPlainText(QStringLiteral("kaydedilmedi"));
        form->close();
        // Closing clears both globals.
        QVERIFY(!SmsKaynakListe);
        QVERIFY(SmsTelefonAlani.isEmpty());

        auto ikinci = ac(&m_liste);
        QCOMPARE(ikinci->rSMS->toPlainText(), QStringLiteral("Sayın [Adi]"));
        ikinci->close();
        // Another list keeps a template of its own.
        SmsKaynakListe = &m_liste;
        TSMSGonder baska;
        baska.setWindowTitle(QStringLiteral("Ödeme Raporu Sms Gönder"));
        baska.show();
        QCOMPARE(baska.rSMS->toPlainText(), ilk);
        baska.close();
    }

    void editorHelpers()
    {
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("Sayın X, bakiye Y"));
        QTextCursor c = form->rSMS->textCursor();
        // In "Sayın X, bakiye Y", position 5 is the space and 6 is "X", so the selection from 6 to
        // 7 is that one letter.
        c.setPosition(6);
        c.setPosition(7, QTextCursor::KeepAnchor); // "X" selected
        form->rSMS->setTextCursor(c);
        // Menu entry 0 inserts "[Adi]" over the selection.
        form->pmAlanAdlari->actions().at(0)->trigger();
        QCOMPARE(form->rSMS->toPlainText(), QStringLiteral("Sayın [Adi], bakiye Y"));
        c = form->rSMS->textCursor();
        c.movePosition(QTextCursor::End);
        form->rSMS->setTextCursor(c);
        // With the cursor at the end, entry 2 appends "[ToplamBakiye]".
        form->pmAlanAdlari->actions().at(2)->trigger();
        QCOMPARE(form->rSMS->toPlainText(), QStringLiteral("Sayın [Adi], bakiye Y[ToplamBakiye]"));
        // The preview fills the placeholders from the current row, Ali with balance 100, formatted
        // as "100,00".
        QCOMPARE(form->rOnizleme->text(), QStringLiteral("Sayın Ali, bakiye Y100,00"));

        // The counter counts the template, not the message.
        form->rSMS->setPlainText(QStringLiteral("[Adi]"));
        QCOMPARE(form->lblSMSKarakter->text(), QStringLiteral("5 Karakterlik SMS yazıldı."));

        // The arithmetic switch works on the next change.
        form->rSMS->setPlainText(QStringLiteral("[Bugun] toplam [ToplamBakiye]+50"));
        // The fixed clock gives [Bugun]. With the switch off, "+50" stays as literal text.
        QCOMPARE(form->rOnizleme->text(), QStringLiteral("11.12.2026 toplam 100,00+50"));
        form->cbxIslemHesapla->setChecked(true);
        // Ticking the box alone leaves the preview as it was.
        QCOMPARE(form->rOnizleme->text(), QStringLiteral("11.12.2026 toplam 100,00+50"));
        // Appending an empty paragraph adds a newline and counts as a change. The preview is
        // rebuilt with the arithmetic on: 100,00+50 becomes 150,00, followed by the new line.
        form->rSMS->appendPlainText(QString());
        QCOMPARE(form->rOnizleme->text(), QStringLiteral("11.12.2026 toplam 150,00\n"));

        // Double-clicking the example label loads ornekMetin into the editor.
        QTest::mouseDClick(form->lblUstAciklama, Qt::LeftButton);
        QCOMPARE(form->rSMS->toPlainText(), TSMSGonder::ornekMetin());
        form->close();
    }

    // When a grid shows the list, the menu uses the grid's captions and leaves out the hidden ID
    // column. It keeps the field order even though ToplamBakiye is moved to the front, and entry 2
    // still inserts the field name in brackets, not the caption.
    void fieldMenuShowsWhatTheListShows()
    {
        // The list's grid: its captions, and a key column the user does not see.
        Dataset liste;
        liste.addField(QStringLiteral("ID"), FieldType::Integer);
        liste.addField(QStringLiteral("Adi"), FieldType::Text, 50);
        liste.addField(QStringLiteral("CepTelefonu1"), FieldType::Text, 10);
        liste.addField(QStringLiteral("ToplamBakiye"), FieldType::Float);
        liste.open();
        liste.appendRow({7, QStringLiteral("Ali"), QStringLiteral("5321000001"), 100.0});
        liste.first();
        QWidget listeEkrani;
        auto *grid = new DataGrid(&listeEkrani);
        grid->setSourceModel(&liste);
        grid->setCaption(QStringLiteral("Adi"), QStringLiteral("Adı"));
        grid->setCaption(QStringLiteral("CepTelefonu1"), QStringLiteral("Cep Telefonu 1"));
        grid->setCaption(QStringLiteral("ToplamBakiye"), QStringLiteral("Toplam Bakiye"));
        grid->setColumnVisible(QStringLiteral("ID"), false);
        grid->moveColumn(QStringLiteral("ToplamBakiye"), 0);
        listeEkrani.show();

        auto form = ac(&liste);
        QStringList menu;
        for (QAction *a : form->pmAlanAdlari->actions())
            menu << a->text();
        QCOMPARE(menu, (QStringList{"Adı", "Cep Telefonu 1", "Toplam Bakiye"}));
        form->rSMS->clear();
        form->pmAlanAdlari->actions().at(2)->trigger();
        QCOMPARE(form->rSMS->toPlainText(), QStringLiteral("[ToplamBakiye]"));
        form->close();
    }

    void runOverAllRowsThirdFails()
    {
        // The reply looks at the request count when it answers: the third request gets "30" and
        // every other gets "00 123".
        m_cevap = [this](const HttpRequestRecord &) {
            HttpReplyPlan p;
            p.body = m_server.requests().size() == 3 ? "30" : "00 123";
            return p;
        };
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("Sayın [Adi],\nbakiye [ToplamBakiye] & <"));
        // The current row is set to 2 to show that a full run still starts at the first row.
        m_liste.setCurrentRow(2);
        QList<bool> gonderAcik;
        QList<bool> listeKapali;
        QStringList durum;
        // Runs on each request while it is in flight. It records the button, the list and the
        // status label, then tries the menu and the example label. The bodies checked below show
        // that neither change reaches the messages.
        connect(&m_server, &LocalHttpsServer::requestReceived, form.get(),
                [&](const HttpRequestRecord &) {
                    gonderAcik << form->aaGonder->isEnabled();
                    listeKapali << m_liste.controlsDisabled();
                    durum << form->lblDurum->text();
                    // Nothing changes the template while it is being sent.
                    form->pmAlanAdlari->actions().at(0)->trigger();
                    QTest::mouseDClick(form->lblUstAciklama, Qt::LeftButton);
                });
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();

        QCOMPARE((*m_ts)->shown.first().text,
                 QStringLiteral("DİKKAT ! Belirttiğiniz SMS (ler) Listedeki Tüm Kişilere "
                                "Gönderilecektir ?"));
        // One request per row, in list order.
        QCOMPARE(m_server.requests().size(), 5);
        QStringList numaralar;
        for (const HttpRequestRecord &r : m_server.requests())
            numaralar << QString::fromLatin1(numaraOf(r.body));
        QCOMPARE(numaralar, (QStringList{"5321000001", "5321000002", "5321000003", "5321000004",
                                         "5321000005"}));
        // The line break arrives as a line break inside the message.
        QVERIFY(m_server.requests().at(1).body.contains(
            "<msg><![CDATA[Sayin Ayse,\nbakiye 2.500,50 & <]]></msg>"));
        QCOMPARE(gonderAcik, (QList<bool>{false, false, false, false, false}));
        QCOMPARE(listeKapali, (QList<bool>{true, true, true, true, true}));
        // The status lags one message behind. It is empty while the first is out, and reads "n /
        // 5" while message n+1 is out.
        QCOMPARE(durum, (QStringList{"", "1 / 5", "2 / 5", "3 / 5", "4 / 5"}));
        QCOMPARE(form->lblDurum->text(), QStringLiteral("5 / 5"));
        // The list's controls are enabled again once the run ends.
        QVERIFY(!m_liste.controlsDisabled());
        // The run leaves the list on its last row.
        QCOMPARE(m_liste.currentRow(), 4);

        // One block per recipient: the number, a tab and the result text, then the message with
        // its line breaks as CRLF, then "---". The third row carries the failure text, and its
        // null balance appears as 0,00.
        const QByteArray beklenen =
            QStringLiteral("5321000001\tMesaj sorunsuz bir şekilde iletildi.\r\n"
                           "Sayin Ali,\r\nbakiye 100,00 & <\r\n---\r\n"
                           "5321000002\tMesaj sorunsuz bir şekilde iletildi.\r\n"
                           "Sayin Ayse,\r\nbakiye 2.500,50 & <\r\n---\r\n"
                           "5321000003\tHatalı kullanıcı adı ve şifre\r\n"
                           "Sayin Cetin,\r\nbakiye 0,00 & <\r\n---\r\n"
                           "5321000004\tMesaj sorunsuz bir şekilde iletildi.\r\n"
                           "Sayin Gul,\r\nbakiye 1,00 & <\r\n---\r\n"
                           "5321000005\tMesaj sorunsuz bir şekilde iletildi.\r\n"
                           "Sayin Isik,\r\nbakiye 0,00 & <\r\n---\r\n")
                .toUtf8();
        QCOMPARE(logIcerigi(), beklenen);
        // The log is opened exactly once, after the run.
        QCOMPARE((*m_ts)->openedFiles, QStringList{logYolu()});
        // A run stores the template as sent, without "Formatı Kaydet".
        QCOMPARE(vkParametreOku(sablonSatiri, QString()),
                 QStringLiteral("Sayın [Adi],\nbakiye [ToplamBakiye] & <"));
        // The final message goes to a window with the counts 4 and 1. The form then closes and the
        // list global is cleared.
        const ShownMessage son = (*m_ts)->last();
        QCOMPARE(son.channel, ShownMessage::Channel::Window);
        QCOMPARE(son.text,
                 QStringLiteral("Gönderilen SMS : 4\r\nGönderilemeyen SMS : 1\r\nSonuçlar \"Son "
                                "Gönderilen SMS Listesi.txt\" dosyasındadır.\r\nİletilmesi SMS "
                                "Firmanızdan kaynaklı olarak biraz zaman (15-30Dk) "
                                "alabilir...\r\n\r\nİyi Çalışmalar..."));
        QCOMPARE(form->gonderilen(), 4);
        QCOMPARE(form->gonderilemeyen(), 1);
        QVERIFY(!form->isVisible());
        QVERIFY(!SmsKaynakListe);
    }

    void allSentGivesTheShortMessage()
    {
        auto form = ac(&m_liste);
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();
        QCOMPARE(m_server.requests().size(), 5);
        // When nothing failed, a shorter text gives only the sent count, 5.
        QCOMPARE((*m_ts)->last().text,
                 QStringLiteral("SMS(ler)iniz gönderilmiştir !\r\nİletilmesi SMS Firmanızdan "
                                "kaynaklı olarak biraz zaman (15-30Dk) alabilir...\r\nGönderilen "
                                "SMS : 5\r\n\r\nİyi Çalışmalar..."));
        QCOMPARE((*m_ts)->last().image, 4);
    }

    void singleRecord()
    {
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("[Adi]"));
        // With cbxTekil ticked, only the current row, here row 1, is sent. The question has a
        // different text.
        form->cbxTekil->setChecked(true);
        m_liste.setCurrentRow(1);
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();
        QCOMPARE((*m_ts)->shown.first().text,
                 QStringLiteral("Belirttiğiniz SMS Seçilen Kişilere Gönderilecektir ?"));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(numaraOf(m_server.requests().first().body), QByteArray("5321000002"));
        QCOMPARE(logIcerigi(),
                 QStringLiteral("5321000002\tMesaj sorunsuz bir şekilde iletildi.\r\nAyse\r\n"
                                "---\r\n")
                     .toUtf8());
        // A single-row run leaves the current row where it was.
        QCOMPARE(m_liste.currentRow(), 1);
    }

    void cancelSendsNothing()
    {
        auto form = ac(&m_liste);
        (*m_ts)->answer({vkMrCancel});
        form->aaGonder->trigger();
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!QFile::exists(logYolu()));
        QVERIFY((*m_ts)->openedFiles.isEmpty());
        QVERIFY(form->isVisible());
        QVERIFY(form->aaGonder->isEnabled());
    }

    void missingAccountStopsTheRun()
    {
        // An empty password stops the run after the question, with exactly two shown messages.
        vkSmsSifre.clear();
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("değişti"));
        (*m_ts)->answer({vkMrOk});
        form->aaGonder->trigger();
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!QFile::exists(logYolu()));
        QVERIFY((*m_ts)->openedFiles.isEmpty());
        QCOMPARE((*m_ts)->last().text,
                 QStringLiteral("Parametrelere SMS Kullanıcı Bilgilerini giriniz !"));
        QCOMPARE((*m_ts)->shown.size(), 2); // the question and the stop, no final message
        // The stop comes before the template is stored, and the editor, the list controls and the
        // current row stay as they were.
        QVERIFY(vkParametreOku(sablonSatiri, QString()) != QStringLiteral("değişti"));
        QVERIFY(form->isVisible());
        QVERIFY(form->aaGonder->isEnabled());
        QVERIFY(!form->rSMS->isReadOnly());
        QVERIFY(!m_liste.controlsDisabled());
        QCOMPARE(m_liste.currentRow(), 0);
    }

    void missingPhoneFieldStopsBeforeSending()
    {
        // A list without the phone field named by SmsTelefonAlani stops before sending. The stop
        // message names the field, and the list is not left disabled.
        Dataset liste;
        liste.addField(QStringLiteral("Adi"), FieldType::Text, 50);
        liste.open();
        liste.appendRow({QStringLiteral("Ali")});
        auto form = ac(&liste);
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!QFile::exists(logYolu()));
        QVERIFY((*m_ts)->last().text.contains(QStringLiteral("CepTelefonu1")));
        QVERIFY(form->isVisible());
        QVERIFY(!liste.controlsDisabled());
        form->close();
    }

    void unknownProviderSendsNothing()
    {
        // The configured keys are spelled "IletiMerkezi". Under this upper-case name no request is
        // made, each log block has an empty result, and the counts are 0 sent and 5 unsent,
        // without the all-sent text.
        hesap(QStringLiteral("ILETIMERKEZI"));
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("x"));
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();
        QVERIFY(m_server.requests().isEmpty());
        QCOMPARE(logIcerigi(), QByteArray("5321000001\t\r\nx\r\n---\r\n5321000002\t\r\nx\r\n---\r\n"
                                          "5321000003\t\r\nx\r\n---\r\n5321000004\t\r\nx\r\n---\r\n"
                                          "5321000005\t\r\nx\r\n---\r\n"));
        QVERIFY((*m_ts)->last().text.startsWith(
            QStringLiteral("Gönderilen SMS : 0\r\nGönderilemeyen SMS : 5\r\n")));
        QVERIFY(!(*m_ts)->last().text.contains(QStringLiteral("gönderilmiştir")));
    }

    void gatewayClosingWithoutAnswerGetsOneRequestEach()
    {
        // Each message may be charged: one request per recipient, whatever the gateway does.
        m_cevap = [](const HttpRequestRecord &) {
            HttpReplyPlan p;
            p.closeWithoutReply = true;
            return p;
        };
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("x"));
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();
        // Waits long enough that a repeated request would have arrived. Exactly five, in list
        // order, proves that no message is sent twice.
        QTest::qWait(300); // a message sent again would arrive now
        QStringList numaralar;
        for (const HttpRequestRecord &r : m_server.requests())
            numaralar << QString::fromLatin1(numaraOf(r.body));
        QCOMPARE(numaralar, (QStringList{"5321000001", "5321000002", "5321000003", "5321000004",
                                         "5321000005"}));
        QCOMPARE(form->gonderilen(), 0);
        QCOMPARE(form->gonderilemeyen(), 5);
        // Every recipient counts as unsent, and its log line carries the same unknown-error
        // result.
        QCOMPARE(logIcerigi().count("\tBilinmeyen hata !\t\r\n"), 5);
        QVERIFY((*m_ts)->last().text.startsWith(
            QStringLiteral("Gönderilen SMS : 0\r\nGönderilemeyen SMS : 5\r\n")));
    }

    void unusableGatewayStopsAtFirstRecipient()
    {
        // A plain TCP listener given as an http address. The composer refuses the address before
        // connecting.
        QTcpServer duz;
        QVERIFY(duz.listen(QHostAddress::LocalHost));
        const QString adres = QStringLiteral("http://127.0.0.1:%1").arg(duz.serverPort());
        vkAyarYaz(QStringLiteral("NetGSM"), adres, QStringLiteral("SmsSunuculari"), false);
        // Puts back the local gateway address even when a failed QCOMPARE returns early from the
        // test.
        const auto geriAl = qScopeGuard([this] {
            vkAyarYaz(QStringLiteral("NetGSM"), m_server.url(QString()).toString(),
                      QStringLiteral("SmsSunuculari"), false);
        });
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("değişti"));
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();
        // Refused once, told once: not once per customer.
        QCOMPARE((*m_ts)->shown.size(), 2);
        const ShownMessage stop = (*m_ts)->last();
        QCOMPARE(stop.channel, ShownMessage::Channel::Window);
        QCOMPARE(stop.image, 3);
        QVERIFY2(stop.text.startsWith(
                     QStringLiteral("SMS sunucusu kullanılamıyor, gönderim durduruldu.\r\nAdres "
                                    "güvenli değil")),
                 qPrintable(stop.text));
        QVERIFY(stop.text.contains(adres + QStringLiteral("/xmlbulkhttppost.asp")));
        QVERIFY(stop.text.contains(QStringLiteral("Sets/Ayarlar.ini")));
        // No connection reaches the listener, and nothing is logged, opened or stored. The form
        // stays usable.
        QVERIFY(!duz.waitForNewConnection(100));
        QVERIFY(!QFile::exists(logYolu()));
        QVERIFY((*m_ts)->openedFiles.isEmpty());
        QVERIFY(vkParametreOku(sablonSatiri, QString()) != QStringLiteral("değişti"));
        QVERIFY(form->isVisible());
        QVERIFY(form->aaGonder->isEnabled());
        QVERIFY(!m_liste.controlsDisabled());
    }

    void unusableGatewayMidRunKeepsTheCounts()
    {
        // The address is mended... and broken again by hand after the second message.
        auto form = ac(&m_liste);
        form->rSMS->setPlainText(QStringLiteral("x"));
        // When the second request arrives, the NetGSM address is rewritten to a plain http
        // address, so the third recipient meets the refusal.
        connect(&m_server, &LocalHttpsServer::requestReceived, form.get(), [this] {
            if (m_server.requests().size() == 2)
                vkAyarYaz(QStringLiteral("NetGSM"), QStringLiteral("http://127.0.0.1:9"),
                          QStringLiteral("SmsSunuculari"), false);
        });
        const auto geriAl = qScopeGuard([this] {
            vkAyarYaz(QStringLiteral("NetGSM"), m_server.url(QString()).toString(),
                      QStringLiteral("SmsSunuculari"), false);
        });
        (*m_ts)->answer({vkMrOk, vkMrOk});
        form->aaGonder->trigger();
        // Two requests and two log blocks. The log is opened, and the template was stored before
        // the stop.
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(logIcerigi().count("---"), 2);
        QCOMPARE((*m_ts)->openedFiles, QStringList{logYolu()});
        QCOMPARE(vkParametreOku(sablonSatiri, QString()), QStringLiteral("x"));
        const QString son = (*m_ts)->last().text;
        QVERIFY2(son.startsWith(QStringLiteral("SMS sunucusu kullanılamıyor, gönderim "
                                               "durduruldu.\r\n")),
                 qPrintable(son));
        // After the stop text, the final message keeps the counts: 2 sent, 0 unsent, and the 3
        // rows never reached. It uses image 7, and the form closes.
        QVERIFY2(son.contains(QStringLiteral("\r\nGönderilen SMS : 2\r\nGönderilemeyen SMS : "
                                             "0\r\nGönderim sırası gelmeyen kişi : 3\r\n")),
                 qPrintable(son));
        QCOMPARE((*m_ts)->last().image, 7);
        QVERIFY(!form->isVisible());
    }

    void logThatCannotBeWrittenKeepsTheCounts()
    {
        // A full disk after the messages went out: the counts are told all the same, then
        // what could not be written. No network here: the provider names no gateway.
        hesap(QStringLiteral("Başka"));
        auto form = ac(&m_liste);
        // A 400-character template makes five log blocks well over the 1000-byte limit below. It
        // is saved, then the recorded messages are cleared so the save balloon is not the last
        // one.
        form->rSMS->setPlainText(QString(400, QLatin1Char('x')));
        form->btnFormatKaydet->click();
        (*m_ts)->clear();
        (*m_ts)->answer({vkMrOk, vkMrOk});
        // The run happens under a 1000-byte file size limit. The final text, the opened files and
        // the visibility come back joined by "|" in run.text.
        const LimitedRun run = runWithFileSizeLimit(1000, [&] {
            form->aaGonder->trigger();
            const ShownMessage son = (*m_ts)->last();
            return QStringLiteral("%1|%2|%3")
                .arg(son.text, (*m_ts)->openedFiles.join(QLatin1Char(',')))
                .arg(form->isVisible());
        });
        QVERIFY(run.exited);
        const QStringList parca = run.text.split(QLatin1Char('|'));
        QCOMPARE(parca.size(), 3);
        const QString son = parca.at(0);
        // The counts and the closing line come first, then the reason the log could not be
        // written. There is no pointer to the log file, and no log file remains afterwards.
        QVERIFY2(son.startsWith(QStringLiteral("Gönderilen SMS : 0\r\nGönderilemeyen SMS : 5\r\n"
                                               "\r\nİyi Çalışmalar...\r\n\r\n")),
                 qPrintable(son));
        QVERIFY2(son.contains(QStringLiteral("Gönderim listesi \"_Takas/Son Gönderilen SMS "
                                             "Listesi.txt\" dosyasına yazılamadı: Diskte yeterli "
                                             "boş yer yok.")),
                 qPrintable(son));
        QVERIFY(!son.contains(QStringLiteral("Beklenmeyen")));
        QVERIFY(!son.contains(QStringLiteral("dosyasındadır")));
        QCOMPARE(parca.at(1), QString()); // no log to open
        // QString::arg turns the false visibility into "0", so the form closed.
        QCOMPARE(parca.at(2), QStringLiteral("0"));
        QVERIFY(!QFile::exists(logYolu()));
    }

    void closeDuringRunStopsAfterMessageInFlight()
    {
        // Each reply comes slowly, so "Kapat" is pressed while the first one is out.
        m_cevap = [](const HttpRequestRecord &) {
            HttpReplyPlan p;
            p.body = "00 1";
            p.chunkSize = 1;
            p.chunkDelayMs = 100;
            return p;
        };
        auto form = ac(&m_liste);
        bool kapatildi = false;
        connect(&m_server, &LocalHttpsServer::requestReceived, form.get(), [&] {
            if (!kapatildi) {
                kapatildi = true;
                // A zero-delay timer triggers "Kapat" from the event loop the run keeps turning,
                // after this signal handler returns.
                QTimer::singleShot(0, form.get(), [&] { form->aaKapat->trigger(); });
            }
        });
        (*m_ts)->answer({vkMrOk, vkMrYes, vkMrOk});
        form->aaGonder->trigger();
        // The message already in flight is finished and logged, and no further request is sent.
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE((*m_ts)->shown.at(1).text,
                 QStringLiteral("SMS gönderimi sürüyor.\r\nGönderim durdurulsun mu ?"));
        QCOMPARE(logIcerigi().count("---"), 1);
        // A stopped run never reads as if everyone had it.
        QCOMPARE((*m_ts)->last().text,
                 QStringLiteral("Gönderim durduruldu !\r\nGönderilen SMS : 1\r\nGönderilemeyen "
                                "SMS : 0\r\nGönderim sırası gelmeyen kişi : 4\r\nSonuçlar \"Son "
                                "Gönderilen SMS Listesi.txt\" dosyasındadır.\r\nİletilmesi SMS "
                                "Firmanızdan kaynaklı olarak biraz zaman (15-30Dk) "
                                "alabilir...\r\n\r\nİyi Çalışmalar..."));
        QVERIFY(!form->isVisible());
    }

    void closeAnsweredNoGoesOn()
    {
        m_cevap = [](const HttpRequestRecord &) {
            HttpReplyPlan p;
            p.body = "00 1";
            p.chunkSize = 2;
            p.chunkDelayMs = 50;
            return p;
        };
        auto form = ac(&m_liste);
        bool kapatildi = false;
        connect(&m_server, &LocalHttpsServer::requestReceived, form.get(), [&] {
            if (!kapatildi) {
                kapatildi = true;
                // Closing the window asks the same stop question as "Kapat". Answered "No", the
                // run continues to all five rows and then closes.
                QTimer::singleShot(0, form.get(), [&] { form->close(); });
            }
        });
        (*m_ts)->answer({vkMrOk, vkMrNo, vkMrOk});
        form->aaGonder->trigger();
        QCOMPARE(m_server.requests().size(), 5);
        QCOMPARE(logIcerigi().count("---"), 5);
        QVERIFY(!form->isVisible());
    }

    // The list screens' entry point on a real list query.
    void opensOverListQuery()
    {
        const QStringList alanlar{"Adi", "Soyadi", "CepTelefonu1"};
        // Two rows are written to tblCari in the new SQLite database. The list query below reads
        // them back by ID.
        vkKayitYaz(QStringLiteral("tblCari"), QStringLiteral("ID"), 0, alanlar,
                   {QStringLiteral("Zeynep"), QStringLiteral("Ak"), QStringLiteral("5330000001")});
        vkKayitYaz(
            QStringLiteral("tblCari"), QStringLiteral("ID"), 0, alanlar,
            {QStringLiteral("Mehmet"), QStringLiteral("Kara"), QStringLiteral("5330000002")});
        Dataset liste(vkAnaBaglanti);
        liste.setSql(
            QStringLiteral("Select ID, Adi, Soyadi, CepTelefonu1 From tblCari Order By ID"));
        liste.open();
        QCOMPARE(liste.recordCount(), 2);

        bool goruldu = false;
        // Registers what to do once the composer is shown modally. It must come before
        // SmsGonderFormuAc, because that call does not return until the modal closes.
        modaldaCalistir<TSMSGonder>([&](TSMSGonder *f) {
            goruldu = true;
            // The entry point builds the caption from the report name, so it matches baslik, and
            // it sets the phone field.
            QCOMPARE(f->windowTitle(), baslik);
            QCOMPARE(SmsTelefonAlani, QStringLiteral("CepTelefonu1"));
            f->rSMS->setPlainText(QStringLiteral("Sayın [Adi] [Soyadi]"));
            f->aaGonder->trigger();
        });
        (*m_ts)->answer({vkMrOk, vkMrOk});
        // The two queued answers are used by the run started inside the modal.
        SmsGonderFormuAc(&liste, QStringLiteral("Cari Listesi Raporu"));
        QVERIFY(goruldu);
        QCOMPARE(m_server.requests().size(), 2);
        // The second row's message, with both placeholders filled, is followed by its number.
        QVERIFY(m_server.requests().at(1).body.contains(
            "<msg><![CDATA[Sayin Mehmet Kara]]></msg><no>5330000002</no>"));
        // The composer was freed when it closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TSMSGonder *>(w));
        QCOMPARE(vkParametreOku(sablonSatiri, QString()), QStringLiteral("Sayın [Adi] [Soyadi]"));

        // An empty or closed list opens nothing.
        liste.close();
        // A closed list and a null list both open nothing, so the request count stays at 2.
        SmsGonderFormuAc(&liste, QStringLiteral("Cari Listesi Raporu"));
        SmsGonderFormuAc(nullptr, QStringLiteral("Cari Listesi Raporu"));
        QCOMPARE(m_server.requests().size(), 2);
    }
};

SENET_TEST_MAIN(TestSmsGonder)
#include "tst_smsgonder.moc"
