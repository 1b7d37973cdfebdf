#include "DownloadU.h"
#include "ui_DownloadU.h"

#include "CarefulFile.h"
#include "Dispatcher.h"
#include "HttpTransfer.h"
#include "Services.h"
#include "Sha256.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkHttp.h"
#include "vkIkon.h"
#include "vkMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <limits>

namespace {

const QColor arkaPlan(77, 77, 77);        // $4D4D4D
const QColor dosyaAdiZemini(131, 163, 0); // $00A383
const QColor hizRengi(255, 60, 0);        // $003CFF

QFont yazi(int pixelSize, bool bold = false, bool underline = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

qint64 simdi()
{
    return services().now().toMSecsSinceEpoch();
}

// The published digest, kept beside the file so that a later start needs no network.
void ozetYaz(const QString &path, const QByteArray &ozet)
{
    // A digest that could not be written is fetched again at the next start.
    writeFileCarefully(vkOzetDosyasi(path), ozet + "  " + DosyaAdiAl(path).toUtf8() + '\n');
}

} // namespace

void vkDosyaIndir(const QString &adres, const QString &klasor, bool acilsin)
{
    // A window that cannot be made leaves nothing to report.
    try {
        // Owned by the main window, so that it stays above it.
        auto *pencere = new TDownload(vkAnaPencere());
        pencere->IndirmeDosyasi = adres;
        pencere->IndirilecekKlasor = klasor;
        pencere->DosyayiAc = acilsin;
        pencere->show();
    } catch (...) {
    }
}

TDownload::TDownload(QWidget *parent)
    // A dialog: the desktop keeps it above the window that owns it.
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TDownload>()),
      Timer1(new QTimer(this)), Http(new HttpTransfer(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(625, 206);
    setAutoFillBackground(true);
    QPalette zemin = palette();
    zemin.setColor(QPalette::Window, arkaPlan);
    setPalette(zemin);

    ui->ImageDas->setPixmap(
        QIcon(QStringLiteral(":/senet/indirme-arka-plan.svg")).pixmap(ui->ImageDas->size()));
    ui->lblFileName->setFont(yazi(24));
    ui->lblFileName->setAutoFillBackground(true);
    ui->lblFileName->setStyleSheet(
        QStringLiteral("color: white; background-color: %1;").arg(dosyaAdiZemini.name()));
    ui->lblUrl->setFont(yazi(11, false, true));
    ui->lblUrl->setStyleSheet(QStringLiteral("color: white;"));
    ui->lblInfo->setFont(yazi(11, true));
    ui->lblInfo->setStyleSheet(QStringLiteral("color: white;"));
    ui->lblSpeed->setFont(yazi(11));
    ui->lblSpeed->setStyleSheet(QStringLiteral("color: %1;").arg(hizRengi.name()));
    ui->btnCopy->setFont(yazi(11, true));
    // A framed caption: a glyph beside it would not leave the caption room in 148 px.
    ui->btnCopy->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->btnCopy->setStyleSheet(
        QStringLiteral("QToolButton { color: white; border: 1px solid %1; border-radius: 3px; }"
                       "QToolButton:hover { background-color: %1; }")
            .arg(dosyaAdiZemini.name()));
    ui->SpeedButton1->setIcon(
        vkAcikIkon(QStringLiteral("window-close"), QStyle::SP_TitleBarCloseButton));
    ui->SpeedButton1->setToolTip(QStringLiteral("İptal"));

    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    Http->setTransferTimeout(vkHttpZamanAsimi);
    Http->setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    Http->setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");

    connect(Timer1, &QTimer::timeout, this, [this] { runHandler([this] { Timer1Timer(); }); });
    connectHandler(Http, &HttpTransfer::progress, this,
                   [this](qint64 byteCount, qint64 total) { HttpWork(byteCount, total); });
    connectHandler(Http, &HttpTransfer::finished, this,
                   [this](const TransferResult &result) { istekBitti(result); });
    connectHandler(ui->SpeedButton1, &QToolButton::clicked, this,
                   [this](bool) { SpeedButton1Click(); });
    connectHandler(ui->btnCopy, &QToolButton::clicked, this, [this](bool) { btnCopyClick(); });
    // The window never keeps the program alive: closing the main window ends the program.
    // Then the transfer ends with it, leaves no temporary file and opens nothing.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { programBitiyor(); });
}

TDownload::~TDownload() = default;

void TDownload::programBitiyor()
{
    Kapat = true;
    Timer1->stop();
    Http->abort();
    close();
}

void TDownload::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    runHandler([this] { FormShow(); });
}

void TDownload::FormShow()
{
    Kapat = false;
    if (vkTepsiSimgesi)
        vkTepsiSimgesi->setToolTip(vkProgramAdi() + QStringLiteral("(Çalışıyor)"));
    // The desktop's free area keeps the window clear of a panel on any edge.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(KoseKonumu(screen->availableGeometry(), size()));
    Timer1->start();
}

void TDownload::Timer1Timer()
{
    Timer1->stop();
    btnDownloadClick();
}

void TDownload::btnDownloadClick()
{
    ui->ProgressBar1->setRange(0, 100);
    ui->ProgressBar1->setValue(0);
    const QString ad = UrlDosyaAdi(IndirmeDosyasi);
    m_inenDosya = vkKlasordekiDosya(IndirilecekKlasor, ad);
    ui->lblSpeed->clear();
    ui->lblUrl->clear();
    ui->lblInfo->clear();
    ui->lblFileName->setText(DosyaAdiAl(m_inenDosya));
    ui->lblUrl->setText(IndirmeDosyasi);
    if (ad.isEmpty() || ad == QLatin1String(".") || ad == QLatin1String("..")) {
        hataBalonu(QStringLiteral("Adreste dosya adı yok: ") + IndirmeDosyasi);
        close();
        return;
    }
    ProgramiKapat(m_inenDosya);
    m_vardi = QFileInfo(m_inenDosya).isFile();
    m_adim = Adim::Basliyor;
    Http->head(QUrl(IndirmeDosyasi));
}

void TDownload::istekBitti(const TransferResult &result)
{
    switch (m_adim) {
    case Adim::Basliyor:
        basBitti(result);
        break;
    case Adim::Ozet:
        ozetBitti(result);
        break;
    case Adim::Indiriyor:
        indirmeBitti(result);
        break;
    case Adim::Bekliyor:
    case Adim::Bosta:
        break;
    }
}

void TDownload::basBitti(const TransferResult &result)
{
    if (Kapat) {
        close();
        return;
    }
    if (!result.ok()) {
        if (m_vardi) {
            // Without an answer the file that is there stands, checked by the digest kept
            // beside it.
            m_toplam = DosyaBoyutu(m_inenDosya);
            toplamiGoster();
            yereliDogrula(vkIndirmeHatasiMetni(result, QUrl(IndirmeDosyasi)));
            return;
        }
        hataBalonu(vkIndirmeHatasiMetni(result, QUrl(IndirmeDosyasi)));
        m_adim = Adim::Bosta;
        return;
    }
    // A file of the announced size may be the tool already. Any other file stays until a
    // checked copy takes its place: the program may not have put it there.
    m_toplam = result.contentLength;
    m_ayniBoyut = m_vardi && result.contentLength == DosyaBoyutu(m_inenDosya);
    toplamiGoster();
    ozetIste();
}

void TDownload::toplamiGoster()
{
    if (m_toplam < 0) {
        ui->ProgressBar1->setRange(0, 0); // no length: a busy bar
        ui->lblInfo->setText(QStringLiteral("0 Byte"));
        return;
    }
    ui->ProgressBar1->setRange(0, 1000);
    ui->ProgressBar1->setValue(0);
    ui->lblInfo->setText(QStringLiteral("0 Byte / ") + DosyaBoyutuMetni(m_toplam));
}

void TDownload::ozetIste()
{
    m_adim = Adim::Ozet;
    Http->text(QUrl(IndirmeDosyasi + QStringLiteral(".sha256")), 4096);
}

void TDownload::ozetBitti(const TransferResult &result)
{
    if (Kapat) {
        close();
        return;
    }
    const QByteArray ozet = result.ok() ? Sha256::fromText(result.body) : QByteArray();
    const QUrl ozetAdresi(IndirmeDosyasi + QStringLiteral(".sha256"));
    const QString ozetYok = result.ok()
                                ? QStringLiteral("Sunucu dosyanın SHA-256 özetini yayımlamıyor: ") +
                                      ozetAdresi.toString(QUrl::RemoveUserInfo)
                                : QStringLiteral("Dosyanın SHA-256 özeti alınamadı: ") +
                                      vkIndirmeHatasiMetni(result, ozetAdresi);
    if (m_ayniBoyut) {
        if (ozet.isEmpty()) {
            yereliDogrula(ozetYok);
            return;
        }
        if (Sha256::matches(m_inenDosya, ozet)) {
            ozetYaz(m_inenDosya, ozet);
            if (DosyayiAc)
                vkIndirilenDosyayiAc(m_inenDosya);
            close();
            return;
        }
        // Not the file the server publishes: a checked copy takes its place.
    }
    if (ozet.isEmpty()) {
        hataBalonu(ozetYok);
        close();
        return;
    }
    m_ozet = ozet;
    m_adim = Adim::Indiriyor;
    vkHizHalkasi().basla(simdi());
    Http->download(QUrl(IndirmeDosyasi), m_inenDosya, m_ozet);
}

void TDownload::indirmeBitti(const TransferResult &result)
{
    // A cancelled transfer reports nothing more than the cancel.
    if (Kapat || result.error == TransferError::Cancelled) {
        close();
        return;
    }
    if (result.error == TransferError::DigestMismatch) {
        dogrulanamadi(QStringLiteral("indirilen dosya sunucunun yayımladığı SHA-256 özetiyle "
                                     "uyuşmuyor. Dosya silindi ve açılmadı."));
        close();
        return;
    }
    if (!result.ok()) {
        hataBalonu(vkIndirmeHatasiMetni(result, QUrl(IndirmeDosyasi)));
        close();
        return;
    }
    ilerlemeGoster(result.received); // the last count may have come while the transfer was held
    ozetYaz(m_inenDosya, m_ozet);
    if (DosyayiAc)
        vkIndirilenDosyayiAc(m_inenDosya);
    close();
}

void TDownload::yereliDogrula(const QString &neden)
{
    const QByteArray saklanan = vkSaklananOzet(m_inenDosya);
    if (saklanan.isEmpty()) {
        // A file the program did not fetch: it stays as it is, and it is not run unchecked.
        dogrulanamadi(QStringLiteral("Download klasöründeki bu dosyayı program indirmedi ve "
                                     "dosyanın SHA-256 özeti alınamadı.\r\n") +
                      neden +
                      QStringLiteral("\r\nDoğrulanmamış bir program açılmaz; dosya olduğu gibi "
                                     "bırakıldı. Destek sunucusuna ulaşılabildiğinde aracı "
                                     "yeniden seçin: doğrulanmış bir kopyası indirilip açılır."));
    } else if (!Sha256::matches(m_inenDosya, saklanan)) {
        QFile::remove(m_inenDosya);
        QFile::remove(vkOzetDosyasi(m_inenDosya));
        dogrulanamadi(QStringLiteral("dosya indirildiği haliyle değil (SHA-256 özeti uyuşmuyor). "
                                     "Dosya silindi ve açılmadı."));
    } else if (DosyayiAc) {
        vkIndirilenDosyayiAc(m_inenDosya);
    }
    close();
}

void TDownload::HttpWork(qint64 byteCount, qint64 total)
{
    if (Kapat)
        return;
    if (total >= 0 && total != m_toplam) {
        m_toplam = total;
        toplamiGoster();
    }
    const qint64 hiz = vkHizHalkasi().ekle(byteCount, simdi());
    ui->lblSpeed->setText(QStringLiteral("Hız: ") + DosyaBoyutuMetni(hiz) + QStringLiteral("/sn"));
    ilerlemeGoster(byteCount);
}

void TDownload::ilerlemeGoster(qint64 byteCount)
{
    if (m_toplam > 0) {
        const double oran = double(std::min(byteCount, m_toplam)) / double(m_toplam);
        ui->ProgressBar1->setValue(int(oran * 1000.0));
    }
    ui->lblInfo->setText(m_toplam >= 0 ? DosyaBoyutuMetni(byteCount) + QStringLiteral(" / ") +
                                             DosyaBoyutuMetni(m_toplam)
                                       : DosyaBoyutuMetni(byteCount));
    setWindowTitle(ui->lblFileName->text() + QStringLiteral(" - ") + ui->lblInfo->text());
    if (vkTepsiSimgesi)
        vkTepsiSimgesi->setToolTip(windowTitle());
}

template <typename F> void TDownload::tutarak(F adim)
{
    const bool zamanlayici = Timer1->isActive();
    Timer1->stop();
    Http->hold(true);
    const auto birak = qScopeGuard([&] {
        Http->hold(false);
        if (zamanlayici)
            Timer1->start();
    });
    adim();
}

void TDownload::SpeedButton1Click()
{
    // The question holds the transfer: nothing is written while it is open.
    const bool zamanlayici = Timer1->isActive();
    Timer1->stop();
    Http->hold(true);
    auto devam = qScopeGuard([&] {
        Http->hold(false);
        if (zamanlayici)
            Timer1->start();
    });
    vkMsgOnay(
        QStringLiteral("\"%1\" Dosya indirme işlemi iptal edilecek ?").arg(ui->lblFileName->text()),
        true, 6);
    devam.dismiss();
    Kapat = true;
    if (Http->isRunning())
        Http->abort(); // a held transfer ends here, its file never placed
    else
        close();
}

void TDownload::btnCopyClick()
{
    services().setClipboardText(ui->lblUrl->text());
    tutarak([this] {
        QMessageBox kutu(QMessageBox::NoIcon, vkProgramAdi(), QStringLiteral("Link Kopyalandı"),
                         QMessageBox::Ok, this);
        kutu.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
        // Wide enough for the title bar to show the caption beside its buttons.
        kutu.setStyleSheet(QStringLiteral("QLabel { min-width: 180px; }"));
        ShownMessage shown;
        shown.channel = ShownMessage::Channel::Window;
        shown.title = kutu.windowTitle();
        shown.text = kutu.text();
        services().record(shown);
        services().runModal(kutu, shown);
    });
}

void TDownload::hataBalonu(const QString &neden)
{
    const QString ad = DosyaAdiAl(m_inenDosya);
    vkTrayBalon(windowTitle() + QStringLiteral(" Hata !"),
                (ad.isEmpty() ? QString() : QStringLiteral("\"%1\" indirilemedi.\r\n").arg(ad)) +
                    neden,
                2, 5000);
}

void TDownload::dogrulanamadi(const QString &neden)
{
    vkMsgFormGoster(QStringLiteral("\"%1\" doğrulanamadı: ").arg(DosyaAdiAl(m_inenDosya)) + neden,
                    0, QStringLiteral("Download"), 3);
}
