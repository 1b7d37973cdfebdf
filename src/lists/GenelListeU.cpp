#include "GenelListeU.h"

#include "Connection.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "Dispatcher.h"
#include "GenelListeKriter.h"
#include "GridView.h"
#include "ImageList.h"
#include "PopupEscapeGuard.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkCombobox.h"
#include "vkDurum.h"
#include "vkForm.h"
#include "vkFormlar.h"
#include "vkGrid.h"
#include "vkIkon.h"
#include "vkKontrol.h"
#include "vkListe.h"
#include "vkMessages.h"
#include "vkMetin.h"
#include "vkSema.h"
#include "vkSql.h"
#include "vkTarih.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor renkKoyu(42, 47, 49);    // $00312F2A
const QColor renkAltBar(4, 147, 255); // $00FF9304
const int kriterFontu = 10;
const int detayAraligi = 1000;

QString secenekSatiri(const QStringList &list, const QString &key)
{
    for (const QString &line : list)
        if (line.section(QLatin1Char('='), 0, 0) == key)
            return line;
    return QString();
}

} // namespace

TAramaSahibi *vkAramaSahibi()
{
    return dynamic_cast<TAramaSahibi *>(vkAnaPencere());
}

QToolButton *TGenelListe::ustButon(QAction *action, int width, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFixedWidth(width);
    b->setIconSize(QSize(24, 24));
    // A button follows its action's visibility, as the bars' buttons do.
    b->setVisible(action->isVisible());
    QObject::connect(action, &QAction::changed, b, [b, action] {
        if (b->defaultAction() == action)
            b->setVisible(action->isVisible());
    });
    return b;
}

TGenelListe::TGenelListe(QWidget *parent) : QDialog(parent)
{
    // A dialog of the main window, not a plain window: the desktop keeps a window only above
    // the one it belongs to when it is a dialog (a transient) of it. It keeps its own size
    // buttons and stays non-modal.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("GenelListe"));
    new PopupEscapeGuard(this);
    arayuzKur();
}

TGenelListe::~TGenelListe()
{
    if (TAramaSahibi *sahip = vkAramaSahibi(); sahip && sahip->AcikAramaFormu == this)
        sahip->AcikAramaFormu = nullptr;
    // The grids go before the datasets they show.
    delete GrdViewListe;
    delete grdDetay;
}

void TGenelListe::arayuzKur()
{
    qrListe = new Dataset(vkAnaBaglanti, this);
    qrListe->setObjectName(QStringLiteral("qrListe"));
    qrListeDetayi = new Dataset(vkAnaBaglanti, this);
    qrListeDetayi->setObjectName(QStringLiteral("qrListeDetayi"));
    qrDosya = new Dataset(vkAnaBaglanti, this);
    qrDosya->setObjectName(QStringLiteral("qrDosya"));
    Dataset **bagliTablolar[] = {&qrBagliTablo1, &qrBagliTablo2, &qrBagliTablo3, &qrBagliTablo4};
    for (int i = 0; i < 4; ++i) {
        *bagliTablolar[i] = new Dataset(vkAnaBaglanti, this);
        (*bagliTablolar[i])->setObjectName(QStringLiteral("qrBagliTablo%1").arg(i + 1));
    }
    tmrListeScroll = new QTimer(this);
    tmrListeScroll->setSingleShot(true);
    tmrListeScroll->setInterval(detayAraligi);
    connect(tmrListeScroll, &QTimer::timeout, this,
            [this] { runHandler([this] { tmrListeScrollTimer(); }); });

    auto eylem = [this](const QString &name, const QString &text, int image) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (vkImg32 && image >= 0)
            a->setIcon(vkImg32->icon(image));
        addAction(a);
        return a;
    };
    aaAra = eylem(QStringLiteral("aaAra"), QStringLiteral("Arama Yap"), 4);
    aaKartAc = eylem(QStringLiteral("aaKartAc"), QStringLiteral("Kart Aç"), -1);
    aaSecKapat = eylem(QStringLiteral("aaSecKapat"), QStringLiteral("Seç Kapat"), -1);
    aaClose = eylem(QStringLiteral("aaClose"), QStringLiteral("Kapat"), 7);
    aaClose->setShortcut(Qt::Key_Escape);
    aaKriterBosalt = eylem(QStringLiteral("aaKriterBosalt"), QString(), 9);
    aaKriterBosalt->setToolTip(QStringLiteral("Kriterleri Boşalt"));
    aaYazdir = eylem(QStringLiteral("aaYazdir"), QStringLiteral("Yazdır"), -1);
    aaYazdirDetayli =
        eylem(QStringLiteral("aaYazdirDetayli"), QStringLiteral("Detaylı Yazdır"), -1);
    aaSecKapat->setVisible(false);
    // The criteria's buttons sit on white: the dark pictures of the theme, not the light
    // ones of the bars.
    aaAra->setIcon(vkIkon(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    aaKriterBosalt->setIcon(vkIkon(QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton));
    connectHandler(aaAra, &QAction::triggered, this, [this](bool) { aaAraExecute(); });
    connectHandler(aaKartAc, &QAction::triggered, this, [this](bool) { aaKartAcExecute(); });
    connectHandler(aaSecKapat, &QAction::triggered, this, [this](bool) { aaSecKapatExecute(); });
    connectHandler(aaClose, &QAction::triggered, this, [this](bool) { close(); });
    connectHandler(aaKriterBosalt, &QAction::triggered, this,
                   [this](bool) { aaKriterBosaltExecute(); });

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    // Top bar: "Kart Aç" (the output commands join it later).
    auto *pnlUst = new QWidget(this);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    pnlUst->setFixedHeight(40);
    pnlUst->setAutoFillBackground(true);
    pnlUst->setStyleSheet(
        QStringLiteral(
            "#pnlUst { background: %1; } #pnlUst QToolButton { color: white; font: bold 16px; "
            "border: none; } #pnlUst QToolButton:disabled { color: grey; }")
            .arg(renkKoyu.name()));
    auto *ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(4, 0, 4, 0);
    BtnKartAc = ustButon(aaKartAc, 130, pnlUst);
    BtnKartAc->setObjectName(QStringLiteral("BtnKartAc"));
    ust->addWidget(BtnKartAc);
    kok->addWidget(pnlUst);

    spSol = new QSplitter(Qt::Horizontal, this);
    spSol->setObjectName(QStringLiteral("spSol"));
    spSol->setHandleWidth(6);
    spSol->setToolTip(QStringLiteral("Detaylı arama kriterlerini görmek için tıklayınız..."));
    kok->addWidget(spSol, 1);

    // Criteria pane.
    pnlSol = new QWidget(spSol);
    pnlSol->setObjectName(QStringLiteral("pnlSol"));
    pnlSol->setFixedWidth(200);
    pnlSol->setAutoFillBackground(true);
    QPalette koyu = pnlSol->palette();
    koyu.setColor(QPalette::Window, renkKoyu);
    pnlSol->setPalette(koyu);
    auto *sol = new QVBoxLayout(pnlSol);
    sol->setContentsMargins(0, 0, 0, 0);
    sol->setSpacing(0);
    scbKriterler = new QScrollArea(pnlSol);
    scbKriterler->setObjectName(QStringLiteral("scbKriterler"));
    scbKriterler->setFrameShape(QFrame::NoFrame);
    scbKriterler->setWidgetResizable(true);
    scbKriterler->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *icerik = new QWidget;
    icerik->setAutoFillBackground(true);
    QPalette beyaz = icerik->palette();
    beyaz.setColor(QPalette::Window, Qt::white);
    icerik->setPalette(beyaz);
    m_kriterDuzeni = new QVBoxLayout(icerik);
    m_kriterDuzeni->setContentsMargins(2, 2, 2, 2);
    m_kriterDuzeni->setSpacing(2);
    m_kriterDuzeni->addStretch();
    scbKriterler->setWidget(icerik);
    sol->addWidget(scbKriterler, 1);
    auto *solAlt = new QWidget(pnlSol);
    solAlt->setFixedHeight(71);
    solAlt->setAutoFillBackground(true);
    solAlt->setPalette(beyaz);
    auto *solAltDuzen = new QVBoxLayout(solAlt);
    solAltDuzen->setContentsMargins(2, 2, 2, 2);
    CbxGridMode = new QCheckBox(QStringLiteral("Hızlı listelemeyi aktif et"), solAlt);
    CbxGridMode->setObjectName(QStringLiteral("CbxGridMode"));
    CbxGridMode->setChecked(true);
    CbxGridMode->setToolTip(QStringLiteral(
        "Bu seçenek listedeki arama, gruplama ve alt toplam özelliklerini devre dışı bırakarak "
        "listenin daha hızlı getirilmesini sağlar."));
    solAltDuzen->addWidget(CbxGridMode);
    auto *butonlar = new QHBoxLayout;
    btnBosalt = new QToolButton(solAlt);
    btnBosalt->setObjectName(QStringLiteral("btnBosalt"));
    btnBosalt->setDefaultAction(aaKriterBosalt);
    btnBosalt->setFixedWidth(53);
    btnBosalt->setIconSize(QSize(32, 32));
    btnAra = new QToolButton(solAlt);
    btnAra->setObjectName(QStringLiteral("btnAra"));
    btnAra->setDefaultAction(aaAra);
    btnAra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnAra->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    btnAra->setIconSize(QSize(32, 32));
    btnAra->setStyleSheet(QStringLiteral("color: #193d52; font-weight: bold;"));
    butonlar->addWidget(btnBosalt);
    butonlar->addWidget(btnAra);
    solAltDuzen->addLayout(butonlar);
    sol->addWidget(solAlt);

    // Result grid, information strip, details.
    auto *sag = new QWidget(spSol);
    auto *sagDuzen = new QVBoxLayout(sag);
    sagDuzen->setContentsMargins(0, 0, 0, 0);
    sagDuzen->setSpacing(0);
    spOrta = new QSplitter(Qt::Vertical, sag);
    spOrta->setHandleWidth(6);
    auto *ustKisim = new QWidget(spOrta);
    auto *ustDuzen = new QVBoxLayout(ustKisim);
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    ustDuzen->setSpacing(0);
    GrdViewListe = new DataGrid(ustKisim);
    GrdViewListe->setObjectName(QStringLiteral("GrdViewListe"));
    vkGridHazirla(GrdViewListe);
    GridTexts metinler = GrdViewListe->texts();
    metinler.findPrompt = QStringLiteral("Aranacak Kelimeyi Giriniz");
    GrdViewListe->setTexts(metinler);
    GrdViewListe->setRowIndicatorVisible(true);
    GrdViewListe->setMultiSelect(true);
    GrdViewListe->setFastMode(true);
    GrdViewListe->setFindPanelVisible(false);
    GrdViewListe->setGroupByBoxVisible(false);
    GrdViewListe->setFooterVisible(false);
    GrdViewListe->setSourceModel(qrListe);
    ustDuzen->addWidget(GrdViewListe, 1);
    auto *pnlListeAlt = new QWidget(ustKisim);
    pnlListeAlt->setFixedHeight(39);
    auto *altDuzen = new QVBoxLayout(pnlListeAlt);
    altDuzen->setContentsMargins(2, 0, 2, 0);
    altDuzen->setSpacing(0);
    lblBilgi = new QLabel(pnlListeAlt);
    lblBilgi->setObjectName(QStringLiteral("lblBilgi"));
    lblBilgi->setAlignment(Qt::AlignCenter);
    lblBilgi->setWordWrap(true);
    lblBilgi->setStyleSheet(QStringLiteral("color: red; font: bold 16px;"));
    lblAciklama1 = new QLabel(pnlListeAlt);
    lblAciklama1->setObjectName(QStringLiteral("lblAciklama1"));
    lblAciklama1->setStyleSheet(QStringLiteral("color: #272727; font-style: italic;"));
    altDuzen->addWidget(lblBilgi);
    altDuzen->addWidget(lblAciklama1);
    ustDuzen->addWidget(pnlListeAlt);
    gbDetay = new QGroupBox(QStringLiteral("Kayıt Detayları"), spOrta);
    gbDetay->setObjectName(QStringLiteral("gbDetay"));
    gbDetay->setStyleSheet(QStringLiteral("#gbDetay { font-size: 16px; }"));
    gbDetay->setMinimumHeight(144);
    auto *detayDuzen = new QVBoxLayout(gbDetay);
    detayDuzen->setContentsMargins(2, 2, 2, 2);
    grdDetay = new DataGrid(gbDetay);
    grdDetay->setObjectName(QStringLiteral("grdDetay"));
    vkGridHazirla(grdDetay);
    GridTexts detayMetinleri = grdDetay->texts();
    detayMetinleri.headerHint = QStringLiteral(
        "Orjinal liste düzenine dönmek için \"Ctrl\" tuşu ile birlikte tıklayınız...");
    grdDetay->setTexts(detayMetinleri);
    grdDetay->setRowHeight(22);
    grdDetay->setTitleHeight(17);
    grdDetay->setTitleBold(true);
    grdDetay->setOddRowColor(QColor(236, 249, 255)); // $00FFF9EC
    grdDetay->setFastMode(true);
    grdDetay->setFindPanelVisible(false);
    grdDetay->setGroupByBoxVisible(false);
    grdDetay->setFooterVisible(false);
    grdDetay->setSourceModel(qrListeDetayi);
    detayDuzen->addWidget(grdDetay);
    spOrta->setStretchFactor(0, 1);
    spOrta->setSizes({400, 144});
    sagDuzen->addWidget(spOrta);
    spSol->setStretchFactor(1, 1);
    spSol->setCollapsible(1, false);

    // Bottom bar.
    auto *pnlAlt = new QWidget(this);
    pnlAlt->setObjectName(QStringLiteral("PnlAlt"));
    pnlAlt->setFixedHeight(39);
    pnlAlt->setStyleSheet(QStringLiteral("#PnlAlt { background: %1; } #PnlAlt QLabel { color: "
                                         "white; font-size: 19px; } #PnlAlt QToolButton { "
                                         "color: white; font: bold 16px; border: none; }")
                              .arg(renkAltBar.name()));
    auto *alt = new QHBoxLayout(pnlAlt);
    alt->setContentsMargins(4, 0, 4, 0);
    imgFormIcon = new QLabel(pnlAlt);
    lblFormIsmi = new QLabel(pnlAlt);
    lblFormIsmi->setObjectName(QStringLiteral("lblFormIsmi"));
    alt->addWidget(imgFormIcon);
    alt->addWidget(lblFormIsmi);
    alt->addStretch();
    btnSecKapat = ustButon(aaSecKapat, 130, pnlAlt);
    btnSecKapat->setObjectName(QStringLiteral("btnSecKapat"));
    auto *btnKapat = ustButon(aaClose, 121, pnlAlt);
    btnKapat->setLayoutDirection(Qt::RightToLeft);
    alt->addWidget(btnSecKapat);
    alt->addWidget(btnKapat);
    kok->addWidget(pnlAlt);

    // Filter-detail menu.
    pmFiltreDetay = new QMenu(this);
    auto menuOgesi = [this](const QString &name, const QString &text, const QString &key) {
        QAction *a = pmFiltreDetay->addAction(text);
        a->setObjectName(name);
        a->setCheckable(true);
        a->setData(key);
        return a;
    };
    itmBosOlanlar = menuOgesi(QStringLiteral("itmBosOlanlar"), QStringLiteral("Sedece Boş Olanlar"),
                              QStringLiteral("BOSLAR"));
    itmBosOlmayanlar = menuOgesi(QStringLiteral("itmBosOlmayanlar"),
                                 QStringLiteral("Boş Olmayanlar"), QStringLiteral("DOLULAR"));
    itmDikkateAlma = menuOgesi(QStringLiteral("itmDikkateAlma"),
                               QStringLiteral("Bu Kriteri Dikkate Alma"), QStringLiteral("YOK"));
    itmHaricTut = menuOgesi(QStringLiteral("itmHaricTut"),
                            QStringLiteral("Bu Kriterdekileri Hariç Tut"), QStringLiteral("HARİÇ"));
    for (QAction *a : {itmBosOlanlar, itmBosOlmayanlar})
        connectHandler(a, &QAction::triggered, this, [this, a](bool) { itmBosOlanlarClick(a); });
    for (QAction *a : {itmDikkateAlma, itmHaricTut})
        connectHandler(a, &QAction::triggered, this, [this, a](bool) { itmDikkateAlmaClick(a); });

    // The list: callbacks, cursor, double click.
    qrListe->addAfterOpen([this] { runHandler([this] { qrListeAfterOpen(); }); });
    qrListe->addAfterScroll([this] { runHandler([this] { qrListeAfterScroll(); }); });
    // A grid whose filters leave no row shows no details either.
    connect(GrdViewListe, &DataGrid::currentRowChanged, this, [this](int row) {
        if (row >= 0 && qrListe->isOpen() && row != qrListe->currentRow())
            qrListe->setCurrentRow(row);
        else if (row < 0) {
            tmrListeScroll->stop();
            if (qrListeDetayi->isOpen())
                qrListeDetayi->close();
        }
    });
    // And the grid shows the row the list stands on when anything else moves it, so that the
    // highlighted row is the one the details, the card and the composer take.
    connect(qrListe, &Dataset::currentRowChanged, this, [this](int row) {
        if (row >= 0 && GrdViewListe->isEnabled() && GrdViewListe->currentSourceRow() != row)
            GrdViewListe->setCurrentSourceRow(row);
    });
    connect(GrdViewListe, &DataGrid::doubleClicked, this, [this](int) {
        runHandler([this] {
            if (qrListe->isOpen())
                aaKartAcExecute();
            else
                aaAraExecute();
        });
    });
    GrdViewListe->view()->installEventFilter(this);
    ciktiKur(ust);
}

// --- constructors ------------------------------------------------------------------------

TGenelListe *TGenelListe::ListeFormOlustur(
    QAction *Sender, const QString &IDField, const QStringList &Tables,
    const QStringList &TablesJoinSart, const QStringList &FilterFields,
    const QList<TFiltreDrm> &FilterTypes, const TFormSinifi &KayitFormClass,
    QAction *KayitFormAction, const QString &EkSart, bool Modal, const QString &OrderField,
    const QString &dtSQL, const QString &dtFieldName, const QString &rprDizaynAdi,
    const QString &GroupField, const QString &FieldTitleYok)
{
    auto *f = new TGenelListe(vkAnaPencere());
    f->FrmTable = Tables.value(0);
    f->FrmTables = Tables;
    f->FrmDtSQL = dtSQL;
    f->FrmdtFieldName = dtFieldName;
    f->FrmRprDizaynAdi = rprDizaynAdi;
    f->setWindowTitle(Sender->text());
    f->yazdirmaGorunurlugu(rprDizaynAdi);
    f->ListeFormHazirla(Sender, Modal, IDField, KayitFormClass, KayitFormAction);
    const TListeBirlesimi birlesim = vkListeBirlesimi(Tables, TablesJoinSart);
    f->FrmLeftJoinOncesiTable = birlesim.oncesiTable;
    f->FrmLeftJoin = birlesim.leftJoin;
    f->FrmEkSart = EkSart;
    f->FrmOrderField = OrderField;
    f->FrmGroupField = GroupField;
    f->FrmFilterFields = vkListeSonucAlanlari(FilterFields, FieldTitleYok);
    f->fTop += 25;
    for (int i = 0; i < FilterFields.size(); ++i) {
        const QString &s = FilterFields.at(i);
        switch (vkFiltreTuru(FilterTypes, i)) {
        case fdKriterYok:
        case fdGizli:
            break;
        case fdCombo:
            f->KriterComboOlustur(s, true);
            break;
        case fdComboDL:
            f->KriterComboOlustur(s, false);
            break;
        case fdRadioGrup:
            f->KriterRadioGrupOlustur(s);
            break;
        case fdCalcEdit:
            f->KriterCalcEditOlustur(s);
            break;
        case fdDate:
        case fdDateTime:
            f->KriterTarihOlustur(s);
            break;
        default:
            f->KriterEditOlustur(s, false);
            break;
        }
    }
    f->FrmAsID = vkListeAsID(IDField);
    f->ListeFormGoster();
    return f;
}

TGenelListe *TGenelListe::ListeFormOlusturGrup(QAction *Sender, const QString &IDField,
                                               const QString &Table, const QString &SqlKOD,
                                               const QList<TFiltreDrm> &ParamTypes,
                                               const TFormSinifi &KayitFormClass,
                                               QAction *KayitFormAction, bool Modal,
                                               const QString &rprDizaynAdi)
{
    auto *f = new TGenelListe(vkAnaPencere());
    f->setWindowTitle(Sender->text());
    f->ListeFormHazirla(Sender, Modal, IDField, KayitFormClass, KayitFormAction);
    f->FrmSQLKod = SqlKOD;
    f->FrmTable = Table;
    f->FrmRprDizaynAdi = rprDizaynAdi;
    f->yazdirmaGorunurlugu(rprDizaynAdi);
    f->qrListe->close();
    f->qrListe->setSql(SqlKOD);
    f->fTop += 25;
    const QStringList adlar = f->qrListe->parameterNames();
    for (int i = 0; i < adlar.size(); ++i) {
        const QString &ad = adlar.at(i);
        TFiltreDrm tur;
        if (ParamTypes.isEmpty())
            tur = vkSayisalAlanMi(ad) ? fdCalcEdit : fdBosAlan;
        else
            tur = vkFiltreTuru(ParamTypes, i);
        const bool adliAlan =
            !Table.isEmpty() &&
            vkListedeVar(ad,
                         {QStringLiteral("Kodu"), QStringLiteral("Unvani"), QStringLiteral("Adi"),
                          QStringLiteral("Soyadi"), QStringLiteral("Grubu")},
                         true);
        if (tur == fdKriterYok)
            continue;
        if (adliAlan || tur == fdCombo)
            f->KriterComboOlustur(ad, true);
        else if (tur == fdRadioGrup)
            f->KriterRadioGrupOlustur(ad);
        else if (tur == fdComboDL)
            f->KriterComboOlustur(ad, false);
        else if (tur == fdCalcEdit)
            f->KriterCalcEditOlustur(ad);
        else if (ad.contains(QStringLiteral("Tarih")) || tur == fdDate || tur == fdDateTime)
            f->KriterTarihOlustur(ad);
        else
            f->KriterEditOlustur(ad, tur == fdEdit);
    }
    f->ListeFormGoster();
    return f;
}

void TGenelListe::yazdirmaGorunurlugu(const QString &rprDizaynAdi)
{
    if (rprDizaynAdi == QLatin1String("YOK")) {
        aaYazdir->setVisible(false);
        aaYazdirDetayli->setVisible(false);
    }
}

void TGenelListe::ListeFormHazirla(QAction *Sender, bool Modal, const QString &IDField,
                                   const TFormSinifi &KayitFormClass, QAction *KayitFormAction)
{
    if (Modal)
        if (TAramaSahibi *sahip = vkAramaSahibi())
            sahip->AcikAramaFormu = this;
    QScreen *ekran = vkAnaPencere() ? vkAnaPencere()->screen() : QGuiApplication::primaryScreen();
    if (ekran)
        resize(vkListePencereBoyutu(ekran->geometry().size()));
    FrmIDField = IDField;
    FrmKayitFormClass = KayitFormClass;
    FrmSenderAction = Sender;
    FrmKayitFormAction = KayitFormAction;
    FrmModal = Modal;
    if (KayitFormAction) {
        aaKartAc->setIcon(KayitFormAction->icon());
        aaKartAc->setToolTip(KayitFormAction->text());
        BtnKartAc->setDefaultAction(aaKartAc);
    } else {
        aaKartAc->setVisible(false);
    }
}

void TGenelListe::ListeFormGoster()
{
    FrmAsID = vkListeAsID(FrmIDField);
    if (!KriterVar) {
        pnlSol->hide();
        spSol->handle(1)->hide();
    }
    aaKriterBosaltExecute();
    sekmeSirasiniKur();
    setWindowIcon(FrmSenderAction ? FrmSenderAction->icon() : QIcon());
    if (QScreen *ekran = screen())
        move(bosKonum(ekran->availableGeometry().center() - rect().center(),
                      ekran->availableGeometry()));
    if (FrmModal) {
        aaSecKapat->setVisible(true);
        CbxGridMode->setVisible(false);
        // Several rows are chosen with the grid in full mode.
        GrdViewListe->setFastMode(false);
        lblAciklama1->setText(QStringLiteral(
            "Birden fazla kayıt seçmek için \"Shift\" tuşuna basarak tek tek seçiniz..."));
        // The picker sees every key of its window first: Enter chooses wherever it is pressed.
        qApp->installEventFilter(this);
        const auto kaldir = qScopeGuard([this] { qApp->removeEventFilter(this); });
        exec();
    } else {
        show();
    }
}

QPoint TGenelListe::bosKonum(QPoint konum, const QRect &alan) const
{
    // Another list screen just there (a tile opened twice opens at the same place) would hide
    // this one: it moves a title bar lower and to the right, back to the area's corner when
    // it would leave the screen.
    const int adim = 32;
    const QList<TGenelListe *> digerleri =
        parentWidget() ? parentWidget()->findChildren<TGenelListe *>(Qt::FindDirectChildrenOnly)
                       : QList<TGenelListe *>();
    auto dolu = [&](QPoint p) {
        return std::any_of(digerleri.cbegin(), digerleri.cend(), [&](const TGenelListe *d) {
            return d != this && d->isVisible() && (d->pos() - p).manhattanLength() < adim / 2;
        });
    };
    for (int i = 0; i < 32 && dolu(konum); ++i) {
        konum += QPoint(adim, adim);
        if (!alan.contains(QRect(konum, size())))
            konum = alan.topLeft() + QPoint(adim, adim) * (i % 4);
    }
    return konum;
}

QList<QWidget *> TGenelListe::sekmeDuraklari() const
{
    QList<QWidget *> duraklar;
    for (QWidget *w : m_kriterler) {
        if (auto *r = qobject_cast<TFltRadioGroup *>(w))
            duraklar << r->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        else
            duraklar << w;
    }
    return duraklar;
}

void TGenelListe::sekmeSirasiniKur()
{
    // Field after field in the criteria, then the search buttons and the lists; the bars'
    // buttons follow in their own order.
    QList<QWidget *> sira = sekmeDuraklari();
    sira << CbxGridMode << btnBosalt << btnAra << GrdViewListe->view() << grdDetay->view();
    for (qsizetype i = 1; i < sira.size(); ++i)
        QWidget::setTabOrder(sira.at(i - 1), sira.at(i));
}

void TGenelListe::ilkKritereOdaklan()
{
    // The first key typed after opening goes into the first criterion.
    if (!pnlSol->isVisibleTo(this))
        return;
    for (QWidget *w : sekmeDuraklari()) {
        if (auto *r = qobject_cast<QAbstractButton *>(w); r && r->isCheckable() && !r->isChecked())
            continue;
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            vkOdakla(w);
            return;
        }
    }
}

// --- criteria ----------------------------------------------------------------------------

void TGenelListe::kriterEkle(QWidget *row, QWidget *control, QWidget *second)
{
    m_kriterDuzeni->insertWidget(m_kriterDuzeni->count() - 1, row);
    m_kriterler << control;
    if (second)
        m_kriterler << second;
    fTop += 45;
}

void TGenelListe::alanlariAyarla(QWidget *control, const QString &s)
{
    TFltOrtak *o = vkKriterOrtak(control);
    const TKriterAlanlari a = vkKriterAlanlari(s, o->HelpKeyword, FrmTable, FrmTables);
    o->fTableOrj = a.tableOrj;
    o->fFieldNameOrj = a.fieldNameOrj;
    o->fTable = a.table;
    o->fFieldName = a.fieldName;
    o->fFieldNameAs = a.fieldNameAs;
    QFont font = control->font();
    font.setPointSize(kriterFontu);
    control->setFont(font);
    control->installEventFilter(this);
}

bool TGenelListe::KriterBaslikOlustur(const QString &s, QWidget *control)
{
    if (s.isEmpty())
        return false;
    KriterVar = true;
    const TKriterBasligi b = vkKriterBasligi(s);
    auto *bar = new TFltPanel;
    bar->setObjectName(QStringLiteral("KriterBasligi"));
    bar->setFixedHeight(20);
    QFont font = bar->font();
    font.setPointSize(kriterFontu);
    bar->setFont(font);
    bar->setText(b.baslik);
    if (FrmSQLKod.isEmpty()) {
        auto *duzen = new QHBoxLayout(bar);
        duzen->setContentsMargins(0, 0, 0, 0);
        duzen->addStretch();
        auto *btn = new TFltButton(bar);
        btn->setObjectName(QStringLiteral("FltButton"));
        btn->setFixedSize(20, 20);
        btn->setAutoRaise(true);
        // Dark on the white (or yellow) bar.
        btn->setIcon(vkIkon(QStringLiteral("view-filter"), QStyle::SP_FileDialogContentsView));
        btn->setCursor(Qt::PointingHandCursor);
        // Tab goes from field to field; the menu opens by the mouse or the context-menu key.
        btn->setFocusPolicy(Qt::NoFocus);
        btn->setToolTip(QStringLiteral("Filtreleme detayları"));
        btn->FltControl = control;
        connect(btn, &QToolButton::clicked, this,
                [this, btn] { runHandler([this, btn] { FltButtonClick(btn); }); });
        duzen->addWidget(btn);
    }
    m_kriterDuzeni->insertWidget(m_kriterDuzeni->count() - 1, bar);
    m_basliklar.insert(control, bar);
    return b.ustSinir;
}

QWidget *TGenelListe::kriterBasligi(QWidget *kriter) const
{
    return m_basliklar.value(kriter);
}

void TGenelListe::KriterEditOlustur(const QString &s, bool sadeceRakam)
{
    auto *e = new TFltEdit;
    e->setObjectName(QStringLiteral("FltEdit"));
    KriterBaslikOlustur(s, e);
    e->HelpKeyword = s;
    if (sadeceRakam)
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    alanlariAyarla(e, s);
    kriterEkle(e, e);
}

void TGenelListe::KriterComboOlustur(const QString &s, bool editable)
{
    if (s.isEmpty())
        return;
    auto *c = new TFltComboBox;
    c->setObjectName(QStringLiteral("FltComboBox"));
    KriterBaslikOlustur(s, c);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    vkTurkceTamamla(c);
    c->HelpKeyword = ::FieldAs(s, false);
    alanlariAyarla(c, s);
    if (c->lineEdit())
        c->lineEdit()->installEventFilter(this);
    c->acilmadan = [this, c] { runHandler([this, c] { KriterComboDropDown(c); }); };
    kriterEkle(c, c);
}

void TGenelListe::KriterComboDropDown(QWidget *combo)
{
    auto *c = static_cast<TFltComboBox *>(combo);
    if (c->fFieldName.isEmpty() || c->count() > 0)
        return;
    const QString metin = c->currentText();
    vkDbComboDoldur(c, c->fTableOrj, c->fFieldNameOrj, QString(), true, true);
    if (c->isEditable())
        c->setEditText(metin);
}

void TGenelListe::KriterRadioGrupOlustur(const QString &s)
{
    if (s.isEmpty())
        return;
    auto *r = new TFltRadioGroup;
    r->setObjectName(QStringLiteral("FltRadioGroup"));
    r->HelpKeyword = ::FieldAs(s, false);
    const qsizetype dot = r->HelpKeyword.indexOf(QLatin1Char('.'));
    r->setTitle(vkAlanBasligi(dot < 0 ? r->HelpKeyword : r->HelpKeyword.mid(dot + 1)));
    alanlariAyarla(r, s);
    r->fFieldNameAs.clear();
    r->setStyleSheet(QStringLiteral("QGroupBox { color: #06a9e3; }"));
    QStringList items{QStringLiteral("Tümü")};
    vkListeDoldur(items, r->fTableOrj, r->fFieldNameOrj, QString(), false, false);
    const TRadyoBoyutu boyut = vkRadyoBoyutu(items, kriterFontu);
    r->setItems(items, boyut.sutun);
    r->setFixedHeight(boyut.yukseklik);
    r->setItemIndex(0);
    connect(r, &TFltRadioGroup::clicked, this,
            [this](int) { runHandler([this] { aaAraExecute(); }); });
    kriterEkle(r, r);
}

void TGenelListe::KriterCalcEditOlustur(const QString &s)
{
    if (s.isEmpty())
        return;
    auto *e1 = new TFltJvCalcEdit;
    e1->setObjectName(QStringLiteral("FltCalcEdit"));
    e1->HelpContext = KriterBaslikOlustur(s, e1) ? 1 : 0;
    e1->HelpKeyword = ::FieldAs(s, false);
    e1->setCalculatorEnabled(false);
    alanlariAyarla(e1, s);
    if (!FrmSQLKod.isEmpty()) {
        kriterEkle(e1, e1);
        return;
    }
    e1->setDisplayFormat(QStringLiteral(",0.##>"));
    auto *e2 = new TFltJvCalcEdit;
    e2->setObjectName(QStringLiteral("FltCalcEdit"));
    e2->HelpContext = 1;
    e2->HelpKeyword = e1->HelpKeyword;
    e2->setCalculatorEnabled(false);
    alanlariAyarla(e2, s);
    e2->setDisplayFormat(QStringLiteral(",0.##<"));
    m_enterleAramayan << e2;
    auto *satir = new QWidget;
    // The two bounds one under the other, the lower bound first: a date does not fit
    // in half the pane.
    auto *duzen = new QVBoxLayout(satir);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(1);
    duzen->addWidget(e1);
    duzen->addWidget(e2);
    kriterEkle(satir, e1, e2);
}

void TGenelListe::KriterTarihOlustur(const QString &s)
{
    if (s.isEmpty())
        return;
    const QDateTime simdi = services().now();
    auto *d1 = new TFltDateTimePicker;
    d1->setObjectName(QStringLiteral("FltDateTimePicker"));
    d1->HelpContext = KriterBaslikOlustur(s, d1) ? 1 : 0;
    d1->HelpKeyword = ::FieldAs(s, false);
    d1->setDateTime(simdi);
    vkTarihUyarisiBagla(d1, vkKriterBasligi(s).baslik);
    alanlariAyarla(d1, s);
    if (!FrmSQLKod.isEmpty()) {
        kriterEkle(d1, d1);
        return;
    }
    auto *d2 = new TFltDateTimePicker;
    d2->setObjectName(QStringLiteral("FltDateTimePicker"));
    d2->HelpContext = 1;
    d2->HelpKeyword = d1->HelpKeyword;
    d2->setDateTime(simdi);
    vkTarihUyarisiBagla(d2, vkKriterBasligi(s).baslik);
    alanlariAyarla(d2, s);
    m_enterleAramayan << d2;
    auto *satir = new QWidget;
    // The two bounds one under the other, the lower bound first: a date does not fit
    // in half the pane.
    auto *duzen = new QVBoxLayout(satir);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(1);
    duzen->addWidget(d1);
    duzen->addWidget(d2);
    kriterEkle(satir, d1, d2);
}

void TGenelListe::aaKriterBosaltExecute()
{
    const QDateTime simdi = services().now();
    for (QWidget *w : std::as_const(m_kriterler)) {
        TFltOrtak *o = vkKriterOrtak(w);
        if (auto *c = qobject_cast<TFltComboBox *>(w)) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->setEditText(QString());
        } else if (auto *d = qobject_cast<TFltDateTimePicker *>(w)) {
            d->setDateTime(vkKriterVarsayilanTarihi(o->HelpContext, o->HelpKeyword, simdi));
        } else if (auto *n = qobject_cast<TFltJvCalcEdit *>(w)) {
            n->setValue(0.0);
        } else if (auto *r = qobject_cast<TFltRadioGroup *>(w)) {
            r->setItemIndex(0);
        } else if (auto *e = qobject_cast<TFltEdit *>(w)) {
            e->clear();
        }
        o->fEkSql.clear();
    }
    for (QWidget *bar : std::as_const(m_basliklar))
        static_cast<TFltPanel *>(bar)->setSari(false);
}

void TGenelListe::pmFiltreDetayHazirla(TFltButton *button)
{
    pmFiltreDetay->setProperty("button", QVariant::fromValue<QObject *>(button));
    QWidget *c = button->FltControl;
    button->EkSqlList = &vkKriterOrtak(c)->fEkSql;
    const bool alfa = qobject_cast<TFltComboBox *>(c) || qobject_cast<TFltEdit *>(c) ||
                      qobject_cast<TFltRadioGroup *>(c);
    button->AlanTipi = alfa ? atAlfa : atRakam;
    if (button->AlanTipi == atRakam) {
        itmBosOlanlar->setText(QStringLiteral("Sedece Boş veya \"0\" Sıfır Olanlar"));
        itmBosOlmayanlar->setText(QStringLiteral("Boş veya \"0\" Sıfır Olmayanlar"));
    } else {
        itmBosOlanlar->setText(QStringLiteral("Sedece Boş Olanlar"));
        itmBosOlmayanlar->setText(QStringLiteral("Boş Olmayanlar"));
    }
    for (QAction *m : {itmBosOlanlar, itmBosOlmayanlar, itmDikkateAlma, itmHaricTut})
        m->setChecked(!secenekSatiri(*button->EkSqlList, m->data().toString()).isEmpty());
    itmHaricTut->setVisible(qobject_cast<TFltComboBox *>(c) || qobject_cast<TFltEdit *>(c));
}

void TGenelListe::FltButtonClick(TFltButton *button)
{
    pmFiltreDetayHazirla(button);
    pmFiltreDetay->exec(QCursor::pos());
}

namespace {

// The emptiness condition of an option line, in the dialect of the database. Date columns
// have no zero value: empty means NULL there.
QString bosKosulu(const QString &alan, bool rakam, bool tarih, bool bos)
{
    const QString ifNull =
        vkAnaBaglanti ? vkAnaBaglanti->dialect().ifNull() : QStringLiteral("COALESCE");
    if (tarih)
        return QStringLiteral("(") + alan +
               (bos ? QStringLiteral(" IS NULL)") : QStringLiteral(" IS NOT NULL)"));
    const QString op = bos ? QStringLiteral("=") : QStringLiteral("<>");
    if (rakam)
        return ifNull + QLatin1Char('(') + alan + QStringLiteral(",0)") + op + QLatin1Char('0');
    return ifNull + QLatin1Char('(') + alan + QStringLiteral(",'')") + op + QStringLiteral("''");
}

} // namespace

void TGenelListe::itmBosOlanlarClick(QAction *item)
{
    auto *button = qobject_cast<TFltButton *>(pmFiltreDetay->property("button").value<QObject *>());
    if (!button || !button->EkSqlList)
        return;
    QAction *diger = item == itmBosOlanlar ? itmBosOlmayanlar : itmBosOlanlar;
    if (diger->isChecked())
        itmBosOlanlarClick(diger);
    // The menu flips a checkable item itself when it is triggered; the state is ours.
    const bool eklenecek = secenekSatiri(*button->EkSqlList, item->data().toString()).isEmpty();
    item->setChecked(eklenecek);
    const TFltOrtak *o = vkKriterOrtak(button->FltControl);
    const bool tarih = qobject_cast<TFltDateTimePicker *>(button->FltControl) != nullptr;
    const QString satir =
        item->data().toString() + QLatin1Char('=') +
        bosKosulu(o->HelpKeyword, button->AlanTipi == atRakam, tarih, item == itmBosOlanlar);
    if (eklenecek)
        button->EkSqlList->append(satir);
    else
        button->EkSqlList->removeAll(secenekSatiri(*button->EkSqlList, item->data().toString()));
    KriterRenkAyarla(button);
}

void TGenelListe::itmDikkateAlmaClick(QAction *item)
{
    auto *button = qobject_cast<TFltButton *>(pmFiltreDetay->property("button").value<QObject *>());
    if (!button || !button->EkSqlList)
        return;
    const QString satir = item->data().toString() + QStringLiteral("=E");
    const bool eklenecek = !button->EkSqlList->contains(satir);
    item->setChecked(eklenecek);
    if (eklenecek)
        button->EkSqlList->append(satir);
    else
        button->EkSqlList->removeAll(satir);
    KriterRenkAyarla(button);
}

void TGenelListe::KriterRenkAyarla(TFltButton *button)
{
    auto *bar = qobject_cast<TFltPanel *>(button->parentWidget());
    if (!bar)
        return;
    bar->setSari(!button->EkSqlList->isEmpty());
}

QWidget *TGenelListe::AramaNesneBul(const QString &AlanAdi, const QVariant &Deger)
{
    for (QWidget *w : std::as_const(m_kriterler)) {
        if (vkKriterOrtak(w)->HelpKeyword != AlanAdi)
            continue;
        const QString metin = Deger.toString();
        if (!metin.isEmpty()) {
            if (auto *n = qobject_cast<TFltJvCalcEdit *>(w))
                n->setValue(Deger.toDouble());
            else if (auto *d = qobject_cast<TFltDateTimePicker *>(w))
                d->setDateTime(Deger.toDateTime());
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(metin);
            else if (auto *c = qobject_cast<QComboBox *>(w))
                c->setEditText(metin);
            else if (auto *r = qobject_cast<TFltRadioGroup *>(w))
                r->setTitle(metin);
        }
        return w;
    }
    return nullptr;
}

// --- search ------------------------------------------------------------------------------

TListeSorgusu TGenelListe::sorguYaz() const
{
    TListeSorguTanimi t;
    t.filterFields = FrmFilterFields;
    t.idField = FrmIDField;
    // The key's alias is quoted so that both engines give it back with its spelling.
    t.asId = FrmAsID.isEmpty() ? QString() : Dialect::quoteIdentifier(FrmAsID);
    t.oncesiTable = FrmLeftJoinOncesiTable;
    t.leftJoin = FrmLeftJoin;
    t.ekSart = FrmEkSart;
    t.orderField = FrmOrderField;
    t.groupField = FrmGroupField;
    if (vkAnaBaglanti && vkAnaBaglanti->isOpen())
        vkListeMotorunaUyarla(t, vkAnaBaglanti->dialect(), vkSemaHaritasi());
    QList<TKriterDurumu> durumlar;
    for (QWidget *w : m_kriterler) {
        const TFltOrtak *o = vkKriterOrtak(w);
        TKriterDurumu d;
        d.alan = o->HelpKeyword;
        d.helpContext = o->HelpContext;
        d.ekSql = o->fEkSql;
        if (auto *e = qobject_cast<QLineEdit *>(w);
            e && !qobject_cast<NumberEdit *>(w) && !qobject_cast<DateTimeEdit *>(w)) {
            d.metin = e->text();
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            d.metin = c->currentText();
        } else if (auto *r = qobject_cast<TFltRadioGroup *>(w)) {
            d.tur = TKriterDurumu::Radyo;
            d.secili = r->itemIndex();
            d.metin = r->items().value(d.secili);
        } else if (auto *t2 = qobject_cast<TFltDateTimePicker *>(w)) {
            d.tur = TKriterDurumu::Tarih;
            d.tarih = t2->dateTime().value_or(QDateTime());
        } else if (auto *n = qobject_cast<TFltJvCalcEdit *>(w)) {
            d.tur = TKriterDurumu::Sayi;
            d.sayi = n->valueOr(0);
        }
        durumlar << d;
    }
    return vkListeSorgusuYaz(t, durumlar);
}

void TGenelListe::sqlParametreleriniAta()
{
    auto parametre = [this](const QString &keyword) {
        const qsizetype dot = keyword.indexOf(QLatin1Char('.'));
        return dot < 0 ? keyword : keyword.mid(dot + 1);
    };
    const QStringList adlar = qrListe->parameterNames();
    auto varMi = [&adlar](const QString &ad) {
        for (const QString &a : adlar)
            if (a.compare(ad, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (QWidget *w : std::as_const(m_kriterler)) {
        const TFltOrtak *o = vkKriterOrtak(w);
        const QString ad = parametre(o->HelpKeyword);
        if (auto *d = qobject_cast<TFltDateTimePicker *>(w)) {
            if (varMi(ad))
                qrListe->setParameter(
                    ad, vkGunSiniri(o->HelpContext, d->dateTime().value_or(QDateTime())));
        } else if (auto *n = qobject_cast<TFltJvCalcEdit *>(w)) {
            if (!varMi(ad))
                continue;
            const double v = n->valueOr(0);
            if (v > 0)
                qrListe->setParameter(ad, v);
            else if (vkListedeVar(
                         o->HelpKeyword,
                         {QStringLiteral("EnYuksek"), QStringLiteral("Son"), QStringLiteral("2")},
                         true))
                qrListe->setParameter(ad, 99999999.0);
            else if (vkListedeVar(
                         o->HelpKeyword,
                         {QStringLiteral("EnDusuk"), QStringLiteral("Ilk"), QStringLiteral("1")},
                         true))
                qrListe->setParameter(ad, -99999999.0);
        } else if (auto *r = qobject_cast<TFltRadioGroup *>(w)) {
            if (varMi(o->HelpKeyword))
                qrListe->setParameter(o->HelpKeyword, r->itemIndex() < 1
                                                          ? QStringLiteral("%")
                                                          : r->items().value(r->itemIndex()));
        } else {
            QString metin;
            if (auto *c = qobject_cast<QComboBox *>(w))
                metin = c->currentText();
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                metin = e->text();
            if (varMi(o->HelpKeyword))
                qrListe->setParameter(o->HelpKeyword,
                                      metin.isEmpty() ? QStringLiteral("%") : metin);
        }
    }
}

void TGenelListe::aaAraExecute()
{
    QElapsedTimer sure;
    sure.start();
    if (qrListe->isOpen())
        vkGridDuzenKaydet(GrdViewListe);
    lblBilgi->setText(QStringLiteral("Liste hazırlanıyor lütfen bekleyiniz..."));
    GrdViewListe->setEnabled(false);
    grdDetay->setEnabled(false);
    qrListe->close();
    QCoreApplication::processEvents();

    if (FrmSQLKod.isEmpty()) {
        const TListeSorgusu sorgu = sorguYaz();
        qrListe->setSql(vkSqlUyarla(sorgu.metin()));
        for (const auto &p : sorgu.parametreler)
            qrListe->setParameter(p.first, p.second);
    } else {
        const QString metin = FrmSQLKod + QStringLiteral("\r\n");
        if (qrListe->sql() != vkSqlUyarla(metin))
            qrListe->setSql(vkSqlUyarla(metin));
        sqlParametreleriniAta();
    }
    qrListe->setFetchOnDemand(GrdViewListe->isFastMode());
    qrListe->open();

    vkAlanFormatlari(qrListe);
    vkGridKolonAyarla(GrdViewListe, true);
    vkGridDuzenYukle(GrdViewListe);
    vkGridImleciEsitle(GrdViewListe, qrListe);
    GrdViewListe->setEnabled(true);
    grdDetay->setEnabled(true);
    vkMsgFormKapat();
    lblBilgi->clear();
    SonuclanmaMS = sure.elapsed();
    topluSmsGorunurlugu();
    if (GrdViewListe->isVisible())
        vkOdakla(GrdViewListe->view());
}

void TGenelListe::qrListeAfterOpen()
{
    qrListeAfterScroll();
}

void TGenelListe::qrListeAfterScroll()
{
    if (gbDetay->isVisible())
        lblBilgi->setText(QStringLiteral("Detay verileri hazırlanıyor..."));
    if (qrListeDetayi->isOpen())
        qrListeDetayi->close();
    if (tmrListeScroll->interval() == 10) {
        tmrListeScrollTimer();
        return;
    }
    tmrListeScroll->stop();
    tmrListeScroll->start();
}

int TGenelListe::satirAnahtari(int row) const
{
    const int kolon = qrListe->fieldIndex(FrmAsID);
    if (row < 0 || kolon < 0)
        return 0;
    return qrListe->valueAt(row, kolon).toInt();
}

void TGenelListe::tmrListeScrollTimer()
{
    tmrListeScroll->stop();
    if (!FrmDtSQL.isEmpty() && qrListe->isOpen()) {
        const TListeSorgusu sorgu =
            vkDetaySorgusuYaz(FrmDtSQL, FrmdtFieldName, satirAnahtari(qrListe->currentRow()),
                              vkDetaySiralamasi(FrmDtSQL, vkSemaHaritasi()));
        qrListeDetayi->setSql(sorgu.metin());
        for (const auto &p : sorgu.parametreler)
            qrListeDetayi->setParameter(p.first, p.second);
        qrListeDetayi->open();
        vkAlanFormatlari(qrListeDetayi);
        vkGridKolonAyarla(grdDetay, true);
    }
    lblBilgi->clear();
}

// --- card and picker ---------------------------------------------------------------------

void TGenelListe::aaKartAcExecute()
{
    if (!FrmKayitFormAction)
        return;
    vkMsgUyariDur(!FrmKayitFormAction->isVisible(),
                  QLatin1Char('"') + FrmKayitFormAction->text() +
                      QStringLiteral("\" İçin Yetkiniz Yoktur !"),
                  BtnKartAc);
    if (!aaKartAc->isVisible())
        return;
    vkMsgUyariDur(!qrListe->isOpen(), QStringLiteral("Arama yapmadan kartı açamazsınız !"),
                  nullptr);
    if (!qrListe->isEmpty()) {
        // The card is the highlighted row's. Rows there are, but the grid's filters may show
        // none: then there is no row to open, and the user is told so.
        const int satir = GrdViewListe->currentSourceRow();
        vkMsgUyariDur(satir < 0, QStringLiteral("Listede açılacak bir kayıt görünmüyor !"),
                      BtnKartAc);
        if (satir != qrListe->currentRow())
            qrListe->setCurrentRow(satir);
    }
    const int anahtar = qrListe->isEmpty() ? 0 : satirAnahtari(qrListe->currentRow());
    FrmKayitFormAction->setProperty("Tag", anahtar);
    // The card stands over the list (a card owned by the main window would bring the main
    // window up over the list under a window manager).
    if (FrmKayitFormClass)
        vkFormAcIc(FrmKayitFormClass(this), anahtar, true, false);
    FrmKayitFormAction->setProperty("Tag", 0);
    raise();
    activateWindow();
}

void TGenelListe::aaSecKapatExecute()
{
    if (!qrListe->isOpen() || qrListe->isEmpty() || !vkGridSatiriGorunur(GrdViewListe, qrListe))
        return;
    FrmAramaID = satirAnahtari(qrListe->currentRow());
    const QList<int> secili = GrdViewListe->selectedSourceRows();
    if (!secili.isEmpty()) {
        // The keys are read where they stand: the cursor stays on the highlighted row.
        QList<int> idler;
        for (int row : secili)
            idler << satirAnahtari(row);
        if (TAramaSahibi *sahip = vkAramaSahibi())
            sahip->FrmAramaIDler = idler;
    }
    close();
}

bool TGenelListe::eventFilter(QObject *watched, QEvent *event)
{
    if (ciktiOlayi(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *w = qobject_cast<QWidget *>(watched);
    // In a picker this sees the keys of every widget; only those of this window count (a
    // popup's own keys, such as Enter in an open list, stay the popup's).
    if (!w || w->window() != this)
        return QDialog::eventFilter(watched, event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (aaSecKapat->isVisible() && qrListe->isOpen() && !qrListe->isEmpty()) {
            runHandler([this] { aaSecKapatExecute(); });
            return true;
        }
        QWidget *kriter = kriterOf(w);
        if (kriter) {
            if (!m_enterleAramayan.contains(kriter))
                runHandler([this] { aaAraExecute(); });
            return true;
        }
    }
    // The criterion's filter-detail menu by the keyboard: the context-menu key or Shift+F10.
    if (key->key() == Qt::Key_Menu ||
        (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
        QWidget *kriter = kriterOf(w);
        QWidget *bar = kriter ? kriterBasligi(kriter) : nullptr;
        if (auto *btn = bar ? bar->findChild<TFltButton *>() : nullptr) {
            runHandler([this, btn] {
                pmFiltreDetayHazirla(btn);
                pmFiltreDetay->exec(btn->mapToGlobal(QPoint(0, btn->height())));
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QWidget *TGenelListe::kriterOf(QWidget *w) const
{
    while (w && !m_kriterler.contains(w) && w != this)
        w = w->parentWidget();
    return w && m_kriterler.contains(w) ? w : nullptr;
}

void TGenelListe::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    runHandler([this] { FormShow(); });
    ilkKritereOdaklan();
}

void TGenelListe::closeEvent(QCloseEvent *event)
{
    runHandler([this] { FormClose(); });
    QDialog::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A fast list's unread rows wait in the engine (a server cursor on PostgreSQL): a closed
    // window gives them up; a new search reads them again.
    tmrListeScroll->stop();
    runHandler([this] {
        qrListeDetayi->close();
        qrListe->close();
    });
}
