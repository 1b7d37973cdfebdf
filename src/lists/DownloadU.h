#pragma once
// The download window: fetches one file over HTTPS into a folder, shows the progress in the
// bottom-right corner of the desktop and, when asked, hands the file to the desktop's opener
// once it has arrived and matches the SHA-256 digest its server publishes beside it
// (the address plus ".sha256"). The window starts by itself one second after it shows and
// frees itself when it closes.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class HttpTransfer;
class QTimer;
class QUrl;
struct TransferResult;

namespace Ui {
class TDownload;
}

// The size text: "1024 Byte", "1 Kb", "1,5 Mb", "2,25 Gb" (at most two decimals).
QString DosyaBoyutuMetni(qint64 n);
// The size of a file in bytes; 0 when it does not exist.
qint64 DosyaBoyutu(const QString &path);
// The file name of a path: the text after the last separator.
QString DosyaAdiAl(const QString &path);

// The shown speed of the transfers of the process: a ring of ten samples in bytes per
// second; always the sum of the ten positions divided by ten.
class THizHalkasi
{
public:
    // A new transfer starts at tick (ms): writing starts again at the first position; the
    // samples of earlier transfers stay until they are overwritten.
    void basla(qint64 tick);
    // A progress event: byte count so far at tick (ms). Returns the shown speed.
    qint64 ekle(qint64 byteCount, qint64 tick);
    qint64 hiz() const { return m_hiz; }
    int yazmaYeri() const { return m_yazmaYeri; }
    const std::array<qint64, 10> &ornekler() const { return m_ornekler; }

private:
    std::array<qint64, 10> m_ornekler{};
    int m_yazmaYeri = 1;
    qint64 m_oncekiBayt = 0;
    qint64 m_oncekiTik = 0;
    qint64 m_hiz = 0;
};
THizHalkasi &vkHizHalkasi();

// Opens the download window for the address; the window stores the file in the folder and,
// when acilsin is set, opens it after the transfer.
void vkDosyaIndir(const QString &adres, const QString &klasor, bool acilsin);

// Why a transfer failed, in Turkish: the kind of the network fault (with the server's status
// code where there is one), a short transfer or a file that could not be written.
QString vkIndirmeHatasiMetni(const TransferResult &result, const QUrl &address);

// Hands a checked file to the desktop's opener; says so when the desktop cannot open it.
void vkIndirilenDosyayiAc(const QString &path);
// The digest kept beside a downloaded file (the file's path plus ".sha256").
QString vkOzetDosyasi(const QString &path);
// The digest kept beside the file; empty when there is none.
QByteArray vkSaklananOzet(const QString &path);
// The path of the file of that name in the folder; names are compared without regard to
// case (the tools are Windows programs), an exact match first.
QString vkKlasordekiDosya(const QString &klasor, const QString &ad);

class TDownload : public QWidget
{
    Q_OBJECT
public:
    explicit TDownload(QWidget *parent = nullptr);
    ~TDownload() override;

    QString IndirmeDosyasi;    // the address of the file
    QString IndirilecekKlasor; // the target folder
    bool DosyayiAc = false;    // open the file after a complete download

    QString InenDosya() const { return m_inenDosya; }

    // The text after the last "/" of an address (its query left out).
    static QString UrlDosyaAdi(const QString &adres);
    // Ends the running copies of the program file: processes of this user whose program
    // is exactly that file. Other programs of the same name are left alone.
    static void ProgramiKapat(const QString &yol);
    // The window's place: the bottom-right corner of the desktop's free area.
    static QPoint KoseKonumu(const QRect &available, const QSize &size);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Adim
    {
        Bekliyor,  // shown, the timer not yet run
        Basliyor,  // HEAD request
        Ozet,      // the published digest
        Indiriyor, // GET request
        Bosta,     // after a failed HEAD request: waits for the cancel
    };

    void FormShow();
    // The program ends: the transfer is stopped where it stands and nothing more is done.
    void programBitiyor();
    void Timer1Timer();
    void btnDownloadClick();
    void HttpWork(qint64 byteCount, qint64 total);
    // The byte counts, the bar, the caption and the tray hint.
    void ilerlemeGoster(qint64 byteCount);
    void SpeedButton1Click();
    void btnCopyClick();

    void istekBitti(const TransferResult &result);
    void basBitti(const TransferResult &result);
    void ozetBitti(const TransferResult &result);
    void indirmeBitti(const TransferResult &result);
    void toplamiGoster();
    void ozetIste();
    void indirmeyeBasla();
    // The file that was there, when the server gives no digest (neden says why): checked
    // against the digest kept beside it, then opened when asked.
    void yereliDogrula(const QString &neden);
    // The tray balloon of a failed transfer: the file's name and why.
    void hataBalonu(const QString &neden);
    void dogrulanamadi(const QString &neden);
    // Runs a modal step with the transfer held, so nothing moves under the question.
    template <typename F> void tutarak(F adim);

    std::unique_ptr<Ui::TDownload> ui;
    QTimer *Timer1;
    HttpTransfer *Http;
    QString m_inenDosya;
    bool Kapat = false;
    bool m_gosterildi = false;
    bool m_vardi = false;     // the file was in the folder when the transfer started
    bool m_ayniBoyut = false; // ...and has the length the server announces
    QByteArray m_ozet;        // the digest the server publishes for the file
    qint64 m_toplam = -1;     // -1: the server gave no length
    Adim m_adim = Adim::Bekliyor;
};
