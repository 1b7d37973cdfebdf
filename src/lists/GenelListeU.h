#pragma once
// The one generic list and search window. A list screen is defined entirely by the
// arguments of one constructor call: tables and joins, result columns with the kind of
// criterion each gets, the key, extra condition, order and grouping, the detail query, the
// record card and whether the screen is a modal picker. Left the criteria, right the result
// grid (fast mode) with the focused row's details below it.

#include "ListeSorgusu.h"
#include "ListeTanimi.h"
#include "vkRapor.h"

#include <QDialog>
#include <QList>
#include <functional>

class DataGrid;
class Dataset;
class QAction;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TFltButton;
class TGenelListe;

// The main window's side of a picker: the picker screen while it runs and the keys of the
// rows chosen together.
class TAramaSahibi
{
public:
    virtual ~TAramaSahibi() = default;
    TGenelListe *AcikAramaFormu = nullptr;
    QList<int> FrmAramaIDler;
};

// The main window as picker owner (nullptr when it is none).
TAramaSahibi *vkAramaSahibi();

// Makes the record card window (owned by the given parent) that "Kart Aç" opens.
using TFormSinifi = std::function<QWidget *(QWidget *parent)>;

// Hands a list to the bulk SMS composer: the list's dataset (its mobile numbers in the field
// "CepTelefonu1") and the list screen's caption, from which the composer makes its own
// ("<caption> Sms Gönder"). The composer runs modally and is freed before this returns.
using TTopluSmsAc = std::function<void(Dataset *kaynak, const QString &listeBasligi)>;

class TGenelListe : public QDialog
{
    Q_OBJECT
public:
    // A table-based screen. In picker mode it returns after the screen has closed.
    static TGenelListe *
    ListeFormOlustur(QAction *Sender, const QString &IDField, const QStringList &Tables,
                     const QStringList &TablesJoinSart, const QStringList &FilterFields,
                     const QList<TFiltreDrm> &FilterTypes, const TFormSinifi &KayitFormClass,
                     QAction *KayitFormAction, const QString &EkSart, bool Modal,
                     const QString &OrderField, const QString &dtSQL, const QString &dtFieldName,
                     const QString &rprDizaynAdi, const QString &GroupField,
                     const QString &FieldTitleYok);
    // A screen over a complete SQL text: one criterion per ":name" parameter.
    static TGenelListe *ListeFormOlusturGrup(QAction *Sender, const QString &IDField,
                                             const QString &Table, const QString &SqlKOD,
                                             const QList<TFiltreDrm> &ParamTypes,
                                             const TFormSinifi &KayitFormClass,
                                             QAction *KayitFormAction, bool Modal,
                                             const QString &rprDizaynAdi);
    ~TGenelListe() override;

    static QString FieldAs(const QString &AlanAdi, bool fCaption)
    {
        return ::FieldAs(AlanAdi, fCaption);
    }
    // The criterion whose help keyword is the name, given the value when it is not empty.
    QWidget *AramaNesneBul(const QString &AlanAdi, const QVariant &Deger);

    // --- the definition
    QAction *FrmSenderAction = nullptr;
    QString FrmTable;
    QStringList FrmTables;
    QString FrmLeftJoinOncesiTable;
    QString FrmLeftJoin;
    QStringList FrmFilterFields;
    QString FrmIDField;
    QString FrmAsID;
    QString FrmEkSart;
    QString FrmOrderField;
    QString FrmGroupField;
    QString FrmDtSQL;
    QString FrmdtFieldName;
    QString FrmRprDizaynAdi;
    TFormSinifi FrmKayitFormClass;
    QAction *FrmKayitFormAction = nullptr;
    bool FrmModal = false;
    QString FrmSQLKod;
    // --- results
    int FrmAramaID = 0;
    qint64 SonuclanmaMS = 0;

    // --- parts of the window
    Dataset *qrListe = nullptr;
    Dataset *qrListeDetayi = nullptr;
    DataGrid *GrdViewListe = nullptr;
    DataGrid *grdDetay = nullptr;
    QTimer *tmrListeScroll = nullptr;
    QWidget *pnlSol = nullptr;
    QScrollArea *scbKriterler = nullptr;
    QSplitter *spSol = nullptr;
    QSplitter *spOrta = nullptr;
    QGroupBox *gbDetay = nullptr;
    QLabel *lblBilgi = nullptr;
    QLabel *lblAciklama1 = nullptr;
    QLabel *lblFormIsmi = nullptr;
    QLabel *imgFormIcon = nullptr;
    QCheckBox *CbxGridMode = nullptr;
    QToolButton *BtnKartAc = nullptr;
    QToolButton *btnSecKapat = nullptr;
    QToolButton *btnBosalt = nullptr;
    QToolButton *btnAra = nullptr;
    QMenu *pmFiltreDetay = nullptr;
    QAction *itmBosOlanlar = nullptr;
    QAction *itmBosOlmayanlar = nullptr;
    QAction *itmDikkateAlma = nullptr;
    QAction *itmHaricTut = nullptr;

    QAction *aaAra = nullptr;
    QAction *aaKartAc = nullptr;
    QAction *aaSecKapat = nullptr;
    QAction *aaClose = nullptr;
    QAction *aaKriterBosalt = nullptr;
    // Output commands; "YOK" as report name hides printing.
    QAction *aaYazdir = nullptr;
    QAction *aaYazdirDetayli = nullptr;
    QAction *aaDisaAktar = nullptr;
    QAction *aaTopluSmsGonder = nullptr;
    QAction *aaPrior = nullptr;
    QAction *aaNext = nullptr;
    QAction *aaPDF = nullptr;
    QAction *aaXLS = nullptr;
    QAction *aaPDFDetayli = nullptr;
    QAction *aaXLSDetayli = nullptr;
    QAction *aaXLSListe = nullptr;
    QAction *aaSutunKopyala = nullptr;
    QAction *aaSqlKodGoster = nullptr;
    QAction *aaAltToplamGoster = nullptr;
    QMenu *pmDisaAktar = nullptr;
    QToolButton *btnYazdir = nullptr;
    QToolButton *btnYazdirDetayli = nullptr;
    QToolButton *btnDisaAktar = nullptr;
    QToolButton *btnTopluSms = nullptr;
    // Handed to reports as they are; never opened by the screen itself.
    Dataset *qrDosya = nullptr;
    Dataset *qrBagliTablo1 = nullptr;
    Dataset *qrBagliTablo2 = nullptr;
    Dataset *qrBagliTablo3 = nullptr;
    Dataset *qrBagliTablo4 = nullptr;

    // --- commands
    void aaAraExecute();
    void aaKartAcExecute();
    void aaSecKapatExecute();
    void aaKriterBosaltExecute();
    // The filter-detail menu of a button: prepared, then opened at the mouse.
    void FltButtonClick(TFltButton *button);
    void pmFiltreDetayHazirla(TFltButton *button);
    void itmBosOlanlarClick(QAction *item);
    void itmDikkateAlmaClick(QAction *item);
    void tmrListeScrollTimer();

    // --- output commands
    // Sender: the action or button that started the print; its "Tag" property picks the
    // list report (0) or the detailed report (1).
    void aaYazdirExecute(QObject *Sender);
    void aaYazdirDetayliExecute();
    void RaporYazdir(QObject *Sender);
    void YazdirmaModu(bool on);
    void aaXLSListeExecute();
    void aaSutunKopyalaExecute();
    void aaSqlKodGosterExecute();
    void aaAltToplamGosterExecute();
    void aaTopluSmsGonderExecute();
    void aaNextExecute();
    void aaPriorExecute();
    void aaDisaAktarExecute();
    // Sender is the box for a click by the user; the screen when it sets the mode itself.
    void CbxGridModeClick(QObject *Sender);

    // What a print started by Sender runs.
    QString raporAdi(int tag) const;
    QList<Dataset *> raporVerileri(int tag) const;
    TvkPrintType yazdirmaTuru(QObject *Sender) const;
    bool dizaynIstegi() const { return m_dizaynIstegi; }

    // The bulk SMS composer, once there is one: the button shows on lists with mobile numbers.
    static void TopluSmsBagla(TTopluSmsAc ac);

    // The criterion controls in creation order (caption bars and buttons left out).
    QList<QWidget *> kriterler() const { return m_kriterler; }
    // The caption bar above a criterion, or nullptr.
    QWidget *kriterBasligi(QWidget *kriter) const;
    bool kriterVar() const { return KriterVar; }
    // The statement of the current criteria (table-based screens).
    TListeSorgusu sorguYaz() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit TGenelListe(QWidget *parent);
    void arayuzKur();
    void ListeFormHazirla(QAction *Sender, bool Modal, const QString &IDField,
                          const TFormSinifi &KayitFormClass, QAction *KayitFormAction);
    void ListeFormGoster();
    // Where a screen opens so that it does not cover another list screen exactly.
    QPoint bosKonum(QPoint konum, const QRect &alan) const;
    // The criteria's controls that take the focus by Tab, in order.
    QList<QWidget *> sekmeDuraklari() const;
    void sekmeSirasiniKur();
    void ilkKritereOdaklan();
    // The criterion a widget belongs to (itself or an inner part of it), or nullptr.
    QWidget *kriterOf(QWidget *w) const;
    void yazdirmaGorunurlugu(const QString &rprDizaynAdi);
    // A bar button that shows its action and follows its visibility.
    static QToolButton *ustButon(QAction *action, int width, QWidget *parent);
    void ciktiKur(QHBoxLayout *ustBar);
    bool ciktiOlayi(QObject *watched, QEvent *event);
    void FormShow();
    void FormClose();
    void gridModu(bool hizli);
    void topluSmsGorunurlugu();

    // Creators of the criteria pane.
    bool KriterBaslikOlustur(const QString &s, QWidget *control);
    void KriterEditOlustur(const QString &s, bool sadeceRakam);
    void KriterComboOlustur(const QString &s, bool editable);
    void KriterRadioGrupOlustur(const QString &s);
    void KriterCalcEditOlustur(const QString &s);
    void KriterTarihOlustur(const QString &s);
    void kriterEkle(QWidget *row, QWidget *control, QWidget *second = nullptr);
    void alanlariAyarla(QWidget *control, const QString &s);
    void KriterComboDropDown(QWidget *combo);
    void KriterRenkAyarla(TFltButton *button);

    void qrListeAfterOpen();
    void qrListeAfterScroll();
    void sqlParametreleriniAta();
    int satirAnahtari(int row) const;

    QList<QWidget *> m_kriterler;
    QHash<QWidget *, QWidget *> m_basliklar;
    QList<QWidget *> m_enterleAramayan;
    QVBoxLayout *m_kriterDuzeni = nullptr;
    int fTop = 0;
    bool KriterVar = false;
    bool m_gridDuzeniYuklendi = false;
    bool m_dizaynIstegi = false;
};
