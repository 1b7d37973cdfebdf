#include "TopluSenetEkraniU.h"
#include "ui_TopluSenetEkraniU.h"

#include "Connection.h"
#include "DMu.h"
#include "Dataset.h"
#include "DateTimeEdit.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "NumberEdit.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkForm.h"
#include "vkFormlar.h"
#include "vkKontrol.h"
#include "vkMessages.h"
#include "vkSql.h"
#include "vkYerel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <climits>

namespace {

using namespace TaksitPlani;

// The captions of the date edits, for their messages.
const QString IlkTaksitTarihiBasligi = QStringLiteral("İlk Taksit Tarihi");
const QString ElleTarihBasligi = QStringLiteral("Tarih");

// Columns of CdsTaksit.
enum Kolon
{
    kVade,
    kTaksitTutari,
    kAciklama,
    kTutarYazi,
    kVadeYazi
};

const QString tutarBicimi = QStringLiteral(",0.00");

// Shows and edits the plan's cells the program's Turkish way: due dates as days, amounts
// with two decimals.
class TaksitDelegesi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.metaType().id() == QMetaType::QDateTime)
            return vkTarihMetni(value.toDateTime().date());
        if (value.metaType().id() == QMetaType::Double)
            return vkSayiMetni(value.toDouble(), 2);
        return QStyledItemDelegate::displayText(value, locale);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.column() == kVade) {
            auto *editor = new QDateEdit(parent);
            editor->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            editor->setCalendarPopup(true);
            return editor;
        }
        if (index.column() == kTaksitTutari) {
            auto *editor = new QDoubleSpinBox(parent);
            editor->setLocale(vkYerel());
            editor->setDecimals(2);
            editor->setRange(-1e12, 1e12);
            editor->setGroupSeparatorShown(true);
            return editor;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *tarih = qobject_cast<QDateEdit *>(editor))
            tarih->setDate(index.data(Qt::EditRole).toDateTime().date());
        else if (auto *tutar = qobject_cast<QDoubleSpinBox *>(editor))
            tutar->setValue(index.data(Qt::EditRole).toDouble());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *tarih = qobject_cast<QDateEdit *>(editor))
            model->setData(index, QDateTime(tarih->date(), QTime(0, 0)));
        else if (auto *tutar = qobject_cast<QDoubleSpinBox *>(editor))
            model->setData(index, tutar->value());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

qint64 kurusVeyaSifir(double tutar)
{
    qint64 k = 0;
    return kurusaCevir(tutar, k) ? k : 0;
}

} // namespace

TTopluSenetEkrani::TTopluSenetEkrani(QWidget *parent)
    : TvkPencere(parent), ui(std::make_unique<Ui::TopluSenetIcerik>())
{
    setObjectName(QStringLiteral("TopluSenetEkrani"));
    setWindowTitle(QStringLiteral("Toplu Senet"));
    ui->setupUi(icerik());
    resize(980, 620);
    vkTarihUyarisiBagla(ui->DtpIlkTaksitTarihi, IlkTaksitTarihiBasligi);
    vkTarihUyarisiBagla(ui->DtpManTarih, ElleTarihBasligi);

    auto eylem = [this](const char *ad, const QString &baslik, int resim) {
        auto *action = new QAction(baslik, this);
        action->setObjectName(QString::fromLatin1(ad));
        if (vkImg32)
            action->setIcon(vkImg32->icon(resim));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    aaUygula = eylem("aaUygula", QStringLiteral("Uygula"), 1);
    aaUygula->setShortcut(QKeySequence(Qt::Key_F3));
    aaElleEkle = eylem("aaElleEkle", QStringLiteral("Ekle"), 3);
    aaTaksitAktar = eylem("aaTaksitAktar", QStringLiteral("Taksitleri Aktar"), 0);
    aaYazdir = eylem("aaYazdir", QStringLiteral("Yazdır"), 8);
    connectHandler(aaUygula, &QAction::triggered, this, [this](bool) { aaUygulaExecute(); });
    connectHandler(aaElleEkle, &QAction::triggered, this, [this](bool) { aaElleEkleExecute(); });
    connectHandler(aaTaksitAktar, &QAction::triggered, this,
                   [this](bool) { aaTaksitAktarExecute(); });
    connectHandler(aaYazdir, &QAction::triggered, this, [this](bool) { aaYazdirExecute(); });
    m_btnTaksitAktar = ustButonEkle(aaTaksitAktar);
    m_btnYazdir = ustButonEkle(aaYazdir);
    m_btnTaksitAktar->installEventFilter(this);
    m_btnYazdir->installEventFilter(this);
    for (QToolButton *b : {ui->btnUygula, ui->btnElleEkle}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(24, 24));
    }
    ui->btnUygula->setDefaultAction(aaUygula);
    ui->btnElleEkle->setDefaultAction(aaElleEkle);

    for (NumberEdit *e :
         {ui->ceBolunecekTutar, ui->ceTaksitToplami, ui->cePesinatTutari, ui->ceManTutar}) {
        e->setDisplayFormat(tutarBicimi);
        e->setValue(0.0);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ui->ceManTutar->setValue(std::nullopt);
    ui->ceOdemeID->setValue(0.0);
    ui->ceOdemeID->hide();
    ui->SpEdtTaksitSayisi->setRange(INT_MIN, INT_MAX);
    ui->SpEdtTaksitSayisi->setValue(1);
    ui->SpEdtVadeGunu->setRange(0, 31);
    ui->SpEdtVadeGunu->setValue(30);

    m_vadeTipi = new QButtonGroup(this);
    m_vadeTipi->addButton(ui->rbVadeGunuSabit, int(VadeTipi::GunSabit));
    m_vadeTipi->addButton(ui->rbVadeGunuArtan, int(VadeTipi::GunArtan));
    m_vadeTipi->addButton(ui->rbAyinSonGunu, int(VadeTipi::AyinSonGunu));
    connectHandler(m_vadeTipi, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            vadeTipiDegisti();
    });

    // The plan and the values the note form prints; TutarYazi and VadeYazi are worked out
    // from the row, never typed.
    qryCari = new Dataset(vkAnaBaglanti, this);
    qryCari->setObjectName(QStringLiteral("qryCari"));
    qryCari->setSql(QStringLiteral("select * from tblCari where ID=:ID"));
    CdsTaksit = new Dataset(nullptr, this);
    CdsTaksit->setObjectName(QStringLiteral("CdsTaksit"));
    CdsTaksit->addField(QStringLiteral("Vade"), FieldType::DateTime);
    CdsTaksit->addField(QStringLiteral("TaksitTutari"), FieldType::Float);
    CdsTaksit->addField(QStringLiteral("Aciklama"), FieldType::Text, aciklamaUzunlugu);
    for (const char *ad : {"TutarYazi", "VadeYazi"}) {
        FieldDef f;
        f.name = QString::fromLatin1(ad);
        f.type = FieldType::Text;
        f.size = 200;
        f.readOnly = true;
        CdsTaksit->addField(f);
    }
    CdsTaksit->open();
    CdsTaksitBilgileri = new Dataset(nullptr, this);
    CdsTaksitBilgileri->setObjectName(QStringLiteral("CdsTaksitBilgileri"));
    CdsTaksitBilgileri->addField(QStringLiteral("PesinatTutari"), FieldType::Float);
    CdsTaksitBilgileri->addField(QStringLiteral("IlkTaksitTarihi"), FieldType::Float);
    CdsTaksitBilgileri->addField(QStringLiteral("TaksitSayisi"), FieldType::Integer);
    CdsTaksitBilgileri->addField(QStringLiteral("VadeGunu"), FieldType::Integer);
    CdsTaksitBilgileri->addField(QStringLiteral("AyinSonGunu"), FieldType::Integer);
    CdsTaksitBilgileri->addField(QStringLiteral("BolunecekTutar"), FieldType::Float);
    CdsTaksitBilgileri->addField(QStringLiteral("TaksitlerToplami"), FieldType::Float);
    CdsTaksitBilgileri->open();

    QTableView *grid = ui->cxTaksitlendirme;
    grid->setModel(CdsTaksit);
    grid->setItemDelegate(new TaksitDelegesi(grid));
    grid->setColumnHidden(kTutarYazi, true);
    grid->setColumnHidden(kVadeYazi, true);
    grid->setColumnWidth(kVade, 110);
    grid->setColumnWidth(kTaksitTutari, 120);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(24);
    connectHandler(CdsTaksit, &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex &, const QModelIndex &, const QList<int> &) {
                       if (!m_yaziliyor)
                           toplamYenile();
                   });

    // A new amount or down payment shows the total against it at once.
    connectHandler(ui->ceBolunecekTutar, &NumberEdit::edited, this, [this] {
        aaUygula->setEnabled(ui->ceBolunecekTutar->valueOr(0) != 0);
        toplamYenile();
    });
    connectHandler(ui->cePesinatTutari, &NumberEdit::edited, this, [this] { toplamYenile(); });

    qApp->installEventFilter(this);
    toplamYenile();
}

TTopluSenetEkrani::~TTopluSenetEkrani() = default;

NumberEdit *TTopluSenetEkrani::ceOdemeID() const
{
    return ui->ceOdemeID;
}

QList<Satir> TTopluSenetEkrani::plan() const
{
    QList<Satir> satirlar;
    for (int r = 0; r < CdsTaksit->recordCount(); ++r) {
        Satir s;
        s.vade = CdsTaksit->valueAt(r, kVade).toDateTime().date();
        s.tutarKurus = kurus(CdsTaksit->valueAt(r, kTaksitTutari).toDouble());
        s.aciklama = CdsTaksit->valueAt(r, kAciklama).toString();
        satirlar.append(s);
    }
    return satirlar;
}

qint64 TTopluSenetEkrani::pesinatKurus() const
{
    return kurus(ui->cePesinatTutari->valueOr(0));
}

VadeTipi TTopluSenetEkrani::vadeTipi() const
{
    return VadeTipi(qMax(0, m_vadeTipi->checkedId()));
}

void TTopluSenetEkrani::showEvent(QShowEvent *event)
{
    TvkPencere::showEvent(event);
    if (!event->spontaneous())
        acilisiCalistir([this] { FormShow(); });
}

void TTopluSenetEkrani::FormShow()
{
    if (vkAnaBaglanti && vkAnaBaglanti->isOpen())
        vkParametreliAc(qryCari, {vkFormTag(this)});
    const QDateTime simdi = services().now();
    ui->DtpIlkTaksitTarihi->setDateTime(simdi);
    ui->DtpManTarih->setDateTime(simdi);
    aaUygula->setEnabled(false);
    altBariGuncelle(13);
    if (ui->ceOdemeID->valueOr(0) != 0)
        tekilSenet();
    vkOdakla(ui->ceBolunecekTutar);
}

void TTopluSenetEkrani::tekilSenet()
{
    const int id = int(ui->ceOdemeID->valueOr(0));
    std::unique_ptr<Dataset> sorgu(vkSorguOlustur(
        nullptr, QStringLiteral(" select * from tblOdeme where ID=") + QString::number(id), true));
    if (!sorgu->isEmpty()) {
        ui->ceManTutar->setValue(sorgu->asDouble(QStringLiteral("Borc")) +
                                 sorgu->asDouble(QStringLiteral("Alacak")));
        ui->DtpManTarih->setDateTime(sorgu->asDateTime(QStringLiteral("VadeTarihi")));
        ui->EdtManAciklama->setText(sorgu->text(QStringLiteral("Aciklama1")));
    }
    aaElleEkleExecute();
    aaYazdirExecute();
}

void TTopluSenetEkrani::vadeTipiDegisti()
{
    const VadeTipi tip = vadeTipi();
    QSpinBox *gun = ui->SpEdtVadeGunu;
    gun->setEnabled(tip != VadeTipi::AyinSonGunu);
    // The switch keeps the value, even one outside the new bounds.
    const int deger = gun->value();
    if (tip == VadeTipi::GunSabit)
        gun->setRange(qMin(0, deger), qMax(31, deger));
    else
        gun->setRange(INT_MIN, INT_MAX);
    gun->setValue(deger);
}

QWidget *TTopluSenetEkrani::alanKontrolu(Alan alan) const
{
    switch (alan) {
    case Alan::BolunecekTutar:
        return ui->ceBolunecekTutar;
    case Alan::PesinatTutari:
        return ui->cePesinatTutari;
    case Alan::IlkTaksitTarihi:
        return ui->DtpIlkTaksitTarihi;
    case Alan::TaksitSayisi:
        return ui->SpEdtTaksitSayisi;
    case Alan::VadeGunu:
        return ui->SpEdtVadeGunu;
    case Alan::VadeTipi:
        return ui->rgVadeTipi;
    case Alan::ElleTarih:
        return ui->DtpManTarih;
    case Alan::ElleTutar:
        return ui->ceManTutar;
    case Alan::Taksitler:
        return ui->cxTaksitlendirme;
    case Alan::Yok:
        break;
    }
    return nullptr;
}

void TTopluSenetEkrani::satirEkle(const Satir &satir)
{
    const QString doviz = qryCari->isOpen() && !qryCari->isEmpty()
                              ? qryCari->text(QStringLiteral("DovizBirimi"))
                              : QString();
    CdsTaksit->appendRow({QDateTime(satir.vade, QTime(0, 0)), satir.tutar(), satir.aciklama,
                          tutarYazi(satir.tutar(), doviz), vadeYazi(satir.vade)});
}

void TTopluSenetEkrani::aaUygulaExecute()
{
    Girdi girdi;
    girdi.bolunecekTutar = ui->ceBolunecekTutar->valueOr(0);
    girdi.pesinatTutari = ui->cePesinatTutari->valueOr(0);
    girdi.taksitSayisi = ui->SpEdtTaksitSayisi->value();
    vkTarihOku(ui->DtpIlkTaksitTarihi, IlkTaksitTarihiBasligi);
    girdi.ilkTaksitTarihi = ui->DtpIlkTaksitTarihi->dateTime().value_or(QDateTime());
    girdi.vadeGunu = ui->SpEdtVadeGunu->value();
    girdi.vadeTipi = vadeTipi();
    QList<Satir> yeni;
    const Hata hata = uygula(girdi, yeni);
    vkMsgUyariDur(hata.varMi(), hata.mesaj, alanKontrolu(hata.alan));

    CdsTaksit->clearRows();
    for (const Satir &s : std::as_const(yeni))
        satirEkle(s);
    toplamYenile();
    vkMsgBilgi(QStringLiteral("Taksitlendirme tamamlandı."), QString(), ui->cxTaksitlendirme, 4,
               5000);
}

void TTopluSenetEkrani::aaElleEkleExecute()
{
    vkTarihOku(ui->DtpManTarih, ElleTarihBasligi);
    const QDateTime tarih = ui->DtpManTarih->dateTime().value_or(QDateTime());
    const double tutar = ui->ceManTutar->valueOr(0);
    const Hata hata = elleDenetle(tarih, tutar, TaksitIslemTarihi);
    vkMsgUyariDur(hata.varMi(), hata.mesaj, alanKontrolu(hata.alan));
    satirEkle(elleSatir(tarih, tutar, ui->EdtManAciklama->text()));
    toplamYenile();
}

void TTopluSenetEkrani::toplamYenile()
{
    qint64 toplam = kurusVeyaSifir(ui->cePesinatTutari->valueOr(0));
    for (int r = 0; r < CdsTaksit->recordCount(); ++r)
        toplam += kurusVeyaSifir(CdsTaksit->valueAt(r, kTaksitTutari).toDouble());
    ui->ceTaksitToplami->setValue(double(toplam) / 100.0);

    QString renk;
    switch (karsilastir(toplam, kurusVeyaSifir(ui->ceBolunecekTutar->valueOr(0)))) {
    case ToplamDurumu::Fazla:
        renk = QStringLiteral("#800080");
        break;
    case ToplamDurumu::Eksik:
        renk = QStringLiteral("#ff0000");
        break;
    case ToplamDurumu::Esit:
        renk = QStringLiteral("#008000");
        break;
    }
    ui->PnlTaksitToplami->setProperty("renk", renk);
    ui->PnlTaksitToplami->setStyleSheet(
        QStringLiteral("#PnlTaksitToplami, #PnlTaksitToplami QLabel, #PnlTaksitToplami QLineEdit "
                       "{ background: %1; color: white; }")
            .arg(renk));

    const bool satirVar = CdsTaksit->recordCount() > 0;
    aaTaksitAktar->setEnabled(satirVar);
    aaYazdir->setEnabled(satirVar);
}

bool TTopluSenetEkrani::toplamOnayi()
{
    toplamYenile();
    const qint64 b = kurusVeyaSifir(ui->ceBolunecekTutar->valueOr(0));
    const qint64 toplam = kurusVeyaSifir(ui->ceTaksitToplami->valueOr(0));
    if (b != toplam)
        vkMsgEvetHayir(QStringLiteral("Eksik/Fazla Taksitlendirme işlemi !\r\n devam etmek istiyor "
                                      "musunuz?"),
                       true, 6);
    return true;
}

void TTopluSenetEkrani::aktarimDenetimi()
{
    const Hata hata =
        aktarimDenetle(ui->ceBolunecekTutar->valueOr(0), ui->cePesinatTutari->valueOr(0), plan());
    vkMsgUyariDur(hata.varMi(), hata.mesaj, alanKontrolu(hata.alan));
}

void TTopluSenetEkrani::aaTaksitAktarExecute()
{
    aktarimDenetimi();
    toplamOnayi();
    TaksitlerAktarilacakMi = true;
    raporCalistir(vkPtOnizleme);
    close();
}

void TTopluSenetEkrani::aaYazdirExecute()
{
    raporCalistir(vkPtOnizleme);
}

void TTopluSenetEkrani::kelimeleriDoldur()
{
    const QString doviz = qryCari->isOpen() && !qryCari->isEmpty()
                              ? qryCari->text(QStringLiteral("DovizBirimi"))
                              : QString();
    m_yaziliyor = true;
    const int satir = CdsTaksit->currentRow();
    for (int r = 0; r < CdsTaksit->recordCount(); ++r) {
        CdsTaksit->setCurrentRow(r);
        CdsTaksit->edit();
        CdsTaksit->setValue(QStringLiteral("TutarYazi"),
                            tutarYazi(CdsTaksit->valueAt(r, kTaksitTutari).toDouble(), doviz));
        CdsTaksit->setValue(QStringLiteral("VadeYazi"),
                            vadeYazi(CdsTaksit->valueAt(r, kVade).toDateTime().date()));
        CdsTaksit->post();
    }
    if (satir >= 0)
        CdsTaksit->setCurrentRow(satir);
    m_yaziliyor = false;
}

void TTopluSenetEkrani::raporCalistir(TvkPrintType tur)
{
    kelimeleriDoldur();
    QList<Dataset *> veriler{qryCari, CdsTaksitBilgileri, CdsTaksit};
    if (Dm && Dm->CdsParametreler)
        veriler.append(Dm->CdsParametreler);
    vkRaporYazdir(windowTitle(), veriler, tur);
}

bool TTopluSenetEkrani::kapatilabilir()
{
    if (TaksitlerAktarilacakMi || CdsTaksit->recordCount() == 0 || ui->ceOdemeID->valueOr(0) != 0)
        return true;
    return runHandler([this] {
        if (vkMsgEvetHayirIptal(
                QStringLiteral("Tamamlanmamış işleminiz var, Tamamlamak istiyor musunuz?"), true,
                6)) {
            // The answer is the decision: no total question, no print.
            aktarimDenetimi();
            TaksitlerAktarilacakMi = true;
        }
    });
}

void TTopluSenetEkrani::reject()
{
    if (kapatilabilir())
        TvkPencere::reject();
}

bool TTopluSenetEkrani::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_btnYazdir || watched == m_btnTaksitAktar) &&
        (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        runHandler([this] { raporCalistir(vkPtDizayn); });
        return true;
    }
    // Enter moves to the next input everywhere in the window, the grid included.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TvkPencere::eventFilter(watched, event);
}
