#pragma once
// The SMS composer: one template text with placeholders for the fields of a list's rows and
// today's date, a preview for the current row, and the send run over the current row or
// every row of the list through the SMS gateway of the settings. Each run writes the run log
// "_Takas/Son Gönderilen SMS Listesi.txt" and opens it; the template is kept per list screen
// in the settings table under the window caption.
//
// The composer works on any open dataset. While a run goes the window stays painted and
// answers; "Gönder" is disabled and "Kapat" asks, then stops after the message in flight.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <memory>

class Dataset;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QWidget;
namespace Ui {
class SMSGonderU;
}

// Set by the list screen before it opens the composer; cleared when the composer closes.
extern QPointer<Dataset> SmsKaynakListe; // the rows to send to; its current row drives the preview
extern QString SmsTelefonAlani;          // the field holding the mobile number

// What the list screens call: opens the composer over the list's result with the caption
// "<list caption> Sms Gönder", modally, and frees it when it closes. Nothing happens when the
// list is not open or has no rows. The numbers come from the field "CepTelefonu1".
void SmsGonderFormuAc(Dataset *liste, const QString &listeBasligi);

class TSMSGonder : public QDialog
{
    Q_OBJECT
public:
    explicit TSMSGonder(QWidget *parent = nullptr);
    ~TSMSGonder() override;

    // The settings row of the template: caption + "_Sms Formatı".
    QString sablonAdi() const;
    // True while a send run goes.
    bool calisiyor() const { return m_calisiyor; }
    // The example of the label under the top bar, as it goes into the editor.
    static QString ornekMetin();
    // The editor's text when no template was kept yet.
    static QString ilkMetin();

    // --- parts of the window
    QWidget *PnlUst = nullptr;
    QToolButton *BtnGonder = nullptr;
    QCheckBox *cbxTekil = nullptr;
    QCheckBox *cbxIslemHesapla = nullptr;
    QLabel *lblUstAciklama = nullptr;
    QWidget *pnlAciklama = nullptr;
    QToolButton *btnFormatKaydet = nullptr;
    QPlainTextEdit *rSMS = nullptr;
    QMenu *pmAlanAdlari = nullptr;
    QLabel *lblSMSKarakter = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *rOnizleme = nullptr;
    QLabel *lblFormatAciklama = nullptr;
    QLabel *lblDurum = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *PnlAlt = nullptr;
    QLabel *imgFormIcon = nullptr;
    QLabel *lblFormIsmi = nullptr;
    QToolButton *BtnKapat = nullptr;
    QAction *aaGonder = nullptr;
    QAction *aaKapat = nullptr;

    // --- operations
    void FormShow();
    void rSMSChange();
    void SmsAlanEkle(const QString &alanAdi);
    void lblUstAciklamaDblClick();
    void btnFormatKaydetClick();
    QString SmsMetniOlustur() const;
    void SmsKayitGonder();
    void aaGonderExecute();
    void aaKapatExecute();

    // The last run's counts (for the final message and the tests).
    int gonderilen() const { return m_gonderilen; }
    int gonderilemeyen() const { return m_gonderilemeyen; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void reject() override;

private:
    void arayuzKur();
    // The field menu's entries, in field order: (field name, caption). The fields the list's
    // grid shows, under its captions; without a grid every field under its own label.
    QList<QPair<QString, QString>> menuAlanlari() const;
    void calismaDurumu(bool calisiyor);
    // Writes the run log; a failure goes to hatalar and gives false.
    bool logKaydet(QStringList &hatalar);
    QString sonMesaj(bool logVar) const;

    std::unique_ptr<Ui::SMSGonderU> ui;
    bool m_gosterildi = false;
    bool m_calisiyor = false;
    bool m_durdur = false;
    QString m_durmaNedeni; // why the gateway could not be used, when that ended the run
    int m_gonderilen = 0;
    int m_gonderilemeyen = 0;
    int m_toplam = 0;
    QStringList m_log;
};
