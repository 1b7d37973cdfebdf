// The three SMS gateways against a local fake gateway (HTTPS, a certificate only this process
// trusts): the request bodies byte for byte, the reply tables, the provider chosen by Turkish
// lower case, the missing-account stop, and no reply (time-out, refused, not https).

#include "Dispatcher.h"
#include "IniFile.h"
#include "LocalHttpsServer.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkAyar.h"
#include "vkHttp.h"
#include "vkParametreler.h"
#include "vkSms.h"

#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString bolum = QStringLiteral("SmsSunuculari");
const QString netgsmYolu = QStringLiteral("/xmlbulkhttppost.asp");
const QString dakikYolu = QStringLiteral("/api/tr/xml_api_ileri.php");
const QString iletiYolu = QStringLiteral("/v1/send-sms");
const QString bilinmeyen = QStringLiteral("Bilinmeyen hata !\t");

// A message with Turkish letters, a character outside ASCII, line breaks of two kinds and the
// characters that could end an element or a CDATA section.
const QString mesaj = QStringLiteral("Sayın Müşteri,\nborç: 5 < 10 & €\r\nson ]]> bitti ");
// The same as it reaches the gateway.
const QByteArray gelenMetin = "Sayin Musteri,\nborc: 5 < 10 & ?\nson ]]> bitti ";

void hesapAyarla(const QString &firma)
{
    vkSmsFirmasi = firma;
    vkSmsKullanici = QStringLiteral("a&b<c>");
    vkSmsSifre = QStringLiteral("p\"q'r");
    vkSmsBaslik = QStringLiteral("TENVAR>X");
}

void sunucuAyarla(const QString &adres)
{
    for (const char *k : {"NetGSM", "DakikSMS", "IletiMerkezi"})
        vkAyarYaz(QLatin1String(k), adres, bolum, false);
}

// Text of each element of a document, by element name (the last one wins).
QMap<QString, QString> ogeler(const QByteArray &xml)
{
    QMap<QString, QString> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement) {
            const QString ad = r.name().toString();
            if (ad != QLatin1String("mainbody") && ad != QLatin1String("header") &&
                ad != QLatin1String("body") && ad != QLatin1String("mp") &&
                ad != QLatin1String("SMS") && ad != QLatin1String("oturum") &&
                ad != QLatin1String("mesaj") && ad != QLatin1String("request") &&
                ad != QLatin1String("authentication") && ad != QLatin1String("order") &&
                ad != QLatin1String("message") && ad != QLatin1String("receipents"))
                out.insert(ad, r.readElementText());
        }
    }
    out.insert(QStringLiteral("#hata"), r.hasError() ? r.errorString() : QString());
    return out;
}

} // namespace

class TestSmsGecit : public QObject
{
    Q_OBJECT

    ScopedTestServices m_services;
    LocalHttpsServer m_server;
    HttpReplyPlan m_plan;
    QSslConfiguration m_guvenilmeyen; // the configuration that does not trust the local gateway

    bool gonder(QString &sonuc)
    {
        bool gonderildi = false;
        const bool bitti = runHandler(
            [&] { gonderildi = vkSmsGonder(QStringLiteral("5321234567"), mesaj, sonuc); });
        Q_UNUSED(bitti);
        return gonderildi;
    }

private slots:
    void initTestCase()
    {
        m_guvenilmeyen = QSslConfiguration::defaultConfiguration();
        LocalHttpsServer::trustForThisProcess();
        QVERIFY(m_server.start());
        m_server.setHandler([this](const HttpRequestRecord &) { return m_plan; });
    }

    void init()
    {
        m_server.clearRequests();
        m_services->clear();
        m_plan = HttpReplyPlan();
        m_plan.body = "00 1";
        vkHttpZamanAsimi = 30000;
        sunucuAyarla(m_server.url(QString()).toString());
        hesapAyarla(QStringLiteral("NetGSM"));
    }

    void defaultHostsAreHttps()
    {
        for (const char *k : {"NetGSM", "DakikSMS", "IletiMerkezi"})
            vkAyarlarIni().remove(bolum, QLatin1String(k));
        QCOMPARE(vkSmsAdresi(QStringLiteral("NetGSM"), netgsmYolu),
                 QStringLiteral("https://api.netgsm.com.tr/xmlbulkhttppost.asp"));
        QCOMPARE(vkSmsAdresi(QStringLiteral("DakikSMS"), dakikYolu),
                 QStringLiteral("https://www.dakiksms.com/api/tr/xml_api_ileri.php"));
        QCOMPARE(vkSmsAdresi(QStringLiteral("IletiMerkezi"), iletiYolu),
                 QStringLiteral("https://api.iletimerkezi.com/v1/send-sms"));
        // A configured host with a trailing slash joins its path once.
        vkAyarYaz(QStringLiteral("NetGSM"), QStringLiteral("https://sms.example.test/"), bolum,
                  false);
        QCOMPARE(vkSmsAdresi(QStringLiteral("NetGSM"), netgsmYolu),
                 QStringLiteral("https://sms.example.test/xmlbulkhttppost.asp"));
    }

    void bodiesByteForByte_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("metinOgesi");
        QTest::addColumn<QString>("kullaniciOgesi");
        QTest::addColumn<QString>("baslikOgesi");
        QTest::newRow("NetGSM")
            << "NetGSM" << netgsmYolu
            << QByteArray("<?xml version='1.0' encoding='ISO-8859-9'?><mainbody><header>"
                          "<company>NetGSM</company><usercode>a&amp;b&lt;c&gt;</usercode>"
                          "<password>p&quot;q&apos;r</password><startdate></startdate>"
                          "<stopdate></stopdate><type>n:n</type><msgheader>TENVAR&gt;X"
                          "</msgheader></header><body><mp><msg><![CDATA[Sayin Musteri,\nborc: "
                          "5 < 10 & ?\nson ]]]]><![CDATA[> bitti ]]></msg><no>5321234567</no>"
                          "</mp></body></mainbody>")
            << "msg"
            << "usercode"
            << "msgheader";
        QTest::newRow("DakikSMS")
            << "DakikSMS" << dakikYolu
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SMS> <oturum> <kullanici>"
                          "a&amp;b&lt;c&gt;</kullanici> <sifre>p&quot;q&apos;r</sifre> </oturum>"
                          " <mesaj> <baslik>TENVAR&gt;X</baslik> <metin>Sayin Musteri,\nborc: 5 "
                          "&lt; 10 &amp; ?\nson ]]&gt; bitti </metin> <alicilar>5321234567"
                          "</alicilar> <tarih></tarih> </mesaj> <karaliste>kendi|genel"
                          "</karaliste> <izin_link>true|false</izin_link> <izin_telefon>"
                          "true|false</izin_telefon></SMS>")
            << "metin"
            << "kullanici"
            << "baslik";
        QTest::newRow("İletiMerkezi")
            << "İletiMerkezi" << iletiYolu
            << QByteArray("<request><authentication><username>a&amp;b&lt;c&gt;</username>"
                          "<password>p&quot;q&apos;r</password></authentication><order><sender>"
                          "TENVAR&gt;X</sender><sendDateTime></sendDateTime><message><text>"
                          "<![CDATA[Sayin Musteri,\nborc: 5 < 10 & ?\nson ]]]]><![CDATA[> bitti ]]>"
                          "</text><receipents><number>5321234567</number></receipents></message>"
                          "</order></request>")
            << "text"
            << "username"
            << "sender";
    }

    void bodiesByteForByte()
    {
        QFETCH(QString, firma);
        QFETCH(QString, yol);
        QFETCH(QByteArray, govde);
        QFETCH(QString, metinOgesi);
        QFETCH(QString, kullaniciOgesi);
        QFETCH(QString, baslikOgesi);
        hesapAyarla(firma);
        QString sonuc;
        gonder(sonuc);
        QCOMPARE(m_server.requests().size(), 1);
        const HttpRequestRecord r = m_server.requests().first();
        QCOMPARE(r.path, yol.toLatin1());
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(r.body, govde);
        // No value changed the document: each arrives whole in its own element.
        const QMap<QString, QString> o = ogeler(r.body);
        QCOMPARE(o.value(QStringLiteral("#hata")), QString());
        QCOMPARE(o.value(metinOgesi).toLatin1(), gelenMetin);
        QCOMPARE(o.value(kullaniciOgesi), vkSmsKullanici);
        QCOMPARE(o.value(baslikOgesi), vkSmsBaslik);
        QCOMPARE(o.value(QStringLiteral("password")) + o.value(QStringLiteral("sifre")),
                 vkSmsSifre);
    }

    void replyTables_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<bool>("gonderildi");
        const QString ok = QStringLiteral("Mesaj sorunsuz bir şekilde iletildi.");
        const QString tarih = QStringLiteral("Mesaj Tarihi hatalı");
        QTest::newRow("netgsm 00") << "NetGSM" << 200 << QByteArray("00 1234") << ok << true;
        QTest::newRow("netgsm 01 123456")
            << "NetGSM" << 200 << QByteArray("01 123456")
            << " Mesaj gönderim başlangıç tarihinde hata var. Sistem tarihi ile değiştirilip "
               "gönderildi."
            << true;
        QTest::newRow("netgsm 02 123456")
            << "NetGSM" << 200 << QByteArray("02 123456")
            << "Mesaj gönderim sonlandırılma tarihinde hata var.Sistem tarihi ile değiştirilip "
               "gönderildi.Bitiş tarihi başlangıç tarihinden küçük girilmisş ise, sistem bitiş "
               "tarihine içinde bulunduğu tarihe 24 saat ekler"
            << true;
        QTest::newRow("netgsm 01 987") << "NetGSM" << 200 << QByteArray("01 987") << tarih << false;
        QTest::newRow("netgsm 02 5") << "NetGSM" << 200 << QByteArray("02 5") << tarih << false;
        QTest::newRow("netgsm 9901") << "NetGSM" << 200 << QByteArray("9901") << tarih << false;
        QTest::newRow("netgsm 30")
            << "NetGSM" << 200 << QByteArray("30") << "Hatalı kullanıcı adı ve şifre" << false;
        QTest::newRow("netgsm '30 '")
            << "NetGSM" << 200 << QByteArray("30 ") << bilinmeyen + "30 " << false;
        QTest::newRow("netgsm 40 (documented: header)")
            << "NetGSM" << 200 << QByteArray("40")
            << "Mesaj başlığı (gönderici adı) sistemde tanımlı değil" << false;
        QTest::newRow("netgsm 45 (voice only)")
            << "NetGSM" << 200 << QByteArray("45") << bilinmeyen + "45" << false;
        QTest::newRow("netgsm 70") << "NetGSM" << 200 << QByteArray("70") << "Hatalı XML" << false;
        QTest::newRow("netgsm 500 body") << "NetGSM" << 500 << QByteArray("Sunucu hatasi")
                                         << bilinmeyen + "Sunucu hatasi" << false;
        QTest::newRow("netgsm empty") << "NetGSM" << 200 << QByteArray() << bilinmeyen << false;
        QTest::newRow("dakik OK:12") << "DakikSMS" << 200 << QByteArray("OK:12") << ok << true;
        QTest::newRow("dakik OK|") << "DakikSMS" << 200 << QByteArray("OK|4711") << ok << true;
        QTest::newRow("dakik ok") << "DakikSMS" << 200 << QByteArray("ok") << bilinmeyen + "ok"
                                  << false;
        QTest::newRow("dakik ERR") << "DakikSMS" << 200 << QByteArray("ERR|Kullanıcı hatalı")
                                   << bilinmeyen + QStringLiteral("ERR|Kullanıcı hatalı") << false;
        QTest::newRow("ileti 200 text")
            << "İletiMerkezi" << 200 << QByteArray("200") << "İşlem başarılı" << true;
        QTest::newRow("ileti 2001")
            << "İletiMerkezi" << 200 << QByteArray("2001") << "İşlem başarılı" << true;
        QTest::newRow("ileti 111") << "İletiMerkezi" << 200 << QByteArray("111") << ok << true;
        QTest::newRow("ileti 112")
            << "İletiMerkezi" << 200 << QByteArray("112") << "Mesaj gönderilemedi." << false;
        QTest::newRow("ileti xml 200")
            << "İletiMerkezi" << 200
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><status><code>200"
                          "</code><message>İşlem başarılı</message></status><order><id>1</id>"
                          "</order></response>")
            << "İşlem başarılı" << true;
        QTest::newRow("ileti xml 401 with HTTP 401")
            << "İletiMerkezi" << 401
            << QByteArray("<response><status><code>401</code><message>Üyelik bilgileri hatalı"
                          "</message></status></response>")
            << "üyelik bilgileri hatalı" << false;
        QTest::newRow("ileti xml 402 with HTTP 402")
            << "İletiMerkezi" << 402
            << QByteArray("<response><status><code>402</code></status></response>")
            << "Bakiye yetersiz" << false;
        QTest::newRow("ileti xml 503")
            << "İletiMerkezi" << 503
            << QByteArray("<response><status><code>503</code></status></response>")
            << "Sunucu geçici olarak servis dışı" << false;
        QTest::newRow("ileti xml unknown code")
            << "İletiMerkezi" << 422
            << QByteArray("<response><status><code>422</code></status></response>")
            << bilinmeyen + "<response><status><code>422</code></status></response>" << false;
        QTest::newRow("ileti html")
            << "İletiMerkezi" << 502 << QByteArray("<html>Bad Gateway</html>")
            << bilinmeyen + "<html>Bad Gateway</html>" << false;
    }

    void replyTables()
    {
        QFETCH(QString, firma);
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, sonuc);
        QFETCH(bool, gonderildi);
        hesapAyarla(firma);
        m_plan.status = durum;
        m_plan.reason = durum == 200 ? "OK" : "Error";
        m_plan.body = cevap;
        QString r = QStringLiteral("önceki");
        QCOMPARE(gonder(r), gonderildi);
        QCOMPARE(r, sonuc);
        QCOMPARE(m_server.requests().size(), 1);
    }

    void providerByTurkishLowerCase_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("yol"); // empty: nothing is sent
        QTest::newRow("NetGSM") << "NetGSM" << netgsmYolu;
        QTest::newRow("netgsm") << "netgsm" << netgsmYolu;
        QTest::newRow("NETGSM") << "NETGSM" << netgsmYolu;
        QTest::newRow("DakikSMS") << "DakikSMS" << dakikYolu;
        QTest::newRow("dakiksms") << "dakiksms" << dakikYolu;
        QTest::newRow("DAKIKSMS") << "DAKIKSMS" << QString();
        QTest::newRow("İletiMerkezi") << "İletiMerkezi" << iletiYolu;
        QTest::newRow("İletimerkezi") << "İletimerkezi" << iletiYolu;
        QTest::newRow("iletimerkezi") << "iletimerkezi" << iletiYolu;
        QTest::newRow("ILETIMERKEZI") << "ILETIMERKEZI" << QString();
        QTest::newRow("IletiMerkezi") << "IletiMerkezi" << QString();
        QTest::newRow("other") << "Turkcell" << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void providerByTurkishLowerCase()
    {
        QFETCH(QString, firma);
        QFETCH(QString, yol);
        hesapAyarla(firma);
        m_plan.body = "OK 200 00";
        QString r = QStringLiteral("önceki");
        const bool gonderildi = gonder(r);
        if (yol.isEmpty()) {
            QVERIFY(m_server.requests().isEmpty());
            QCOMPARE(r, QStringLiteral("önceki"));
            QVERIFY(!gonderildi);
            QVERIFY(m_services->shown.isEmpty());
        } else {
            QCOMPARE(m_server.requests().size(), 1);
            QCOMPARE(m_server.requests().first().path, yol.toLatin1());
        }
    }

    void missingAccountStops_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<int>("bos"); // 0 user, 1 password, 2 header
        for (const char *f : {"NetGSM", "DakikSMS", "İletiMerkezi"})
            for (int i = 0; i < 3; ++i)
                QTest::addRow("%s %d", f, i) << QString::fromUtf8(f) << i;
    }

    void missingAccountStops()
    {
        QFETCH(QString, firma);
        QFETCH(int, bos);
        hesapAyarla(firma);
        QString *alanlar[] = {&vkSmsKullanici, &vkSmsSifre, &vkSmsBaslik};
        alanlar[bos]->clear();
        QString r = QStringLiteral("önceki");
        QVERIFY_THROWS_EXCEPTION(EAbort, vkSmsGonder(QStringLiteral("5321234567"), mesaj, r));
        QVERIFY(m_server.requests().isEmpty());
        QCOMPARE(r, QStringLiteral("önceki"));
        QCOMPARE(m_services->shown.size(), 1);
        QCOMPARE(m_services->last().channel, ShownMessage::Channel::Window);
        QCOMPARE(m_services->last().text,
                 QStringLiteral("Parametrelere SMS Kullanıcı Bilgilerini giriniz !"));
    }

    void noReplyIsUnknownError_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<int>("durum"); // 0 time-out, 1 refused, 2 closed without an answer
        for (const char *f : {"NetGSM", "DakikSMS", "İletiMerkezi"})
            for (int i = 0; i < 3; ++i)
                QTest::addRow("%s %s", f,
                              i == 0   ? "time-out"
                              : i == 1 ? "refused"
                                       : "closed")
                    << QString::fromUtf8(f) << i;
    }

    void noReplyIsUnknownError()
    {
        QFETCH(QString, firma);
        QFETCH(int, durum);
        hesapAyarla(firma);
        QTcpServer kapali;
        if (durum == 0) {
            m_plan.noReply = true;
            vkHttpZamanAsimi = 300;
        } else if (durum == 1) {
            QVERIFY(kapali.listen(QHostAddress::LocalHost));
            const quint16 port = kapali.serverPort();
            kapali.close();
            sunucuAyarla(QStringLiteral("https://127.0.0.1:%1").arg(port));
        } else {
            m_plan.closeWithoutReply = true;
        }
        QString r = QStringLiteral("önceki");
        QVERIFY(!gonder(r));
        QCOMPARE(r, bilinmeyen);
        QVERIFY(m_services->shown.isEmpty());
        QTest::qWait(durum == 2 ? 300 : 0); // a message sent again would arrive now
        QCOMPARE(m_server.requests().size(), durum == 1 ? 0 : 1);
    }

    // A gateway that no request can reach as it is set up stops the caller with the cause and
    // the address of the settings file, and sends nothing.
    void unusableGatewayStops_data()
    {
        QTest::addColumn<QString>("adres"); // %1: the local gateway's port
        QTest::addColumn<QString>("neden");
        QTest::newRow("plain http") << "http://hesap:gizli@127.0.0.1:%1"
                                    << "Adres güvenli değil: yalnızca https:// ile başlayan "
                                       "adreslere bağlanılır.";
        QTest::newRow("untrusted certificate")
            << "https://127.0.0.1:%1"
            << "Sunucunun sertifikası güvenilir değil; bağlantı kurulmadı (127.0.0.1:%1).";
        QTest::newRow("host not found")
            << "https://sms.senet-deneme.invalid"
            << "Sunucu bulunamadı: \"sms.senet-deneme.invalid\" adı çözümlenemedi.";
    }

    void unusableGatewayStops()
    {
        QFETCH(QString, adres);
        QFETCH(QString, neden);
        // A plain address gets a listener of its own: the password must never reach it.
        QTcpServer duz;
        QVERIFY(duz.listen(QHostAddress::LocalHost));
        const bool http = adres.startsWith(QStringLiteral("http:"));
        const QString port = QString::number(http ? duz.serverPort() : m_server.port());
        adres.replace(QStringLiteral("%1"), port);
        neden.replace(QStringLiteral("%1"), port);
        sunucuAyarla(adres);
        const bool guvenme = neden.contains(QStringLiteral("sertifika"));
        const QSslConfiguration onceki = QSslConfiguration::defaultConfiguration();
        if (guvenme)
            QSslConfiguration::setDefaultConfiguration(m_guvenilmeyen);
        const auto geriAl = qScopeGuard([&] {
            if (guvenme)
                QSslConfiguration::setDefaultConfiguration(onceki);
        });
        QString r = QStringLiteral("önceki");
        QString mesaj;
        try {
            vkSmsGonder(QStringLiteral("5321234567"), mesaj, r);
            QFAIL("no stop");
        } catch (const ESmsSunucusuKullanilamaz &e) {
            mesaj = e.message();
        }
        QCOMPARE(r, QStringLiteral("önceki"));
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!duz.waitForNewConnection(100));
        const QStringList satirlar = mesaj.split(QStringLiteral("\r\n"));
        QCOMPARE(satirlar.size(), 4);
        QCOMPARE(satirlar.at(0),
                 QStringLiteral("SMS sunucusu kullanılamıyor, gönderim durduruldu."));
        QCOMPARE(satirlar.at(1), neden);
        QVERIFY2(satirlar.at(2).startsWith(QStringLiteral("Adres: ") +
                                           adres.remove(QStringLiteral("hesap:gizli@"))),
                 qPrintable(satirlar.at(2)));
        QVERIFY(!mesaj.contains(QStringLiteral("gizli")));
        QCOMPARE(satirlar.at(3),
                 QStringLiteral("(Sets/Ayarlar.ini, [SmsSunuculari] bölümü, NetGSM satırı)"));
    }

    void replyText_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QByteArray>("tur");
        QTest::addColumn<QString>("metin");
        QTest::newRow("charset named")
            << QByteArray("\xDD\xFE") << QByteArray("text/plain; charset=ISO-8859-9") << "İş";
        QTest::newRow("charset quoted")
            << QByteArray("\xC4\xB0") << QByteArray("text/xml; charset=\"utf-8\"") << "İ";
        QTest::newRow("utf-8 without charset")
            << QByteArray("\xC4\xB0\xC5\x9F") << QByteArray() << "İş";
        QTest::newRow("turkish code page")
            << QByteArray("\xDD\xFE") << QByteArray("text/plain") << "İş";
    }

    void replyText()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QByteArray, tur);
        QFETCH(QString, metin);
        QCOMPARE(vkHttpCevapMetni(govde, tur), metin);
    }

    void bodyRules_data()
    {
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QByteArray>("bayt");
        QTest::newRow("ends trimmed") << " \t\r\n<a> b </a>\r\n \x01" << QByteArray("<a> b </a>");
        QTest::newRow("line breaks") << "a\r\nb\rc\nd\n\ne" << QByteArray("a\nb\nc\nd\n\ne");
        QTest::newRow("outside ascii") << "ö€₺x" << QByteArray("???x");
    }

    void bodyRules()
    {
        QFETCH(QString, govde);
        QFETCH(QByteArray, bayt);
        QCOMPARE(vkHttpGovdesi(govde), bayt);
    }
};

SENET_TEST_MAIN(TestSmsGecit)
#include "tst_smsgecit.moc"
