#include "SenetDetayU.h"
#include "ui_SenetDetayU.h"

#include "DateTimeEdit.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "NumberEdit.h"
#include "Services.h"
#include "TopluSenetEkraniU.h"
#include "vkDurum.h"
#include "vkForm.h"
#include "vkFormlar.h"
#include "vkKayit.h"
#include "vkMessages.h"

#include <QMouseEvent>
#include <QShowEvent>
#include <QToolButton>

namespace {

const QDate EnErkenTarih(2016, 11, 20);

} // namespace

TSenetDetay::TSenetDetay(QWidget *parent)
    : TvkKayitPenceresi(QStringLiteral("tblOdeme"), parent), ui(std::make_unique<Ui::SenetDetayU>())
{
    setObjectName(QStringLiteral("SenetDetay"));
    setWindowTitle(QStringLiteral("Senet Detay"));
    ui->setupUi(icerik());

    ui->dtIslemTarihi->setMinimumDate(EnErkenTarih);
    ui->dtVadeTarihi->setMinimumDate(EnErkenTarih);
    for (NumberEdit *tutar : {ui->ceBorc, ui->ceAlacak})
        tutar->setDisplayFormat(QStringLiteral(",0.00"));
    ui->ceCariID->setValue(0.0);
    ui->ceCariID->hide();

    TvkFormBaglama *bag = baglama();
    bag->bagla(ui->dtIslemTarihi, QStringLiteral("IslemTarihi"));
    bag->bagla(ui->dtVadeTarihi, QStringLiteral("VadeTarihi"));
    bag->bagla(ui->cmbxIslemTipi, QStringLiteral("IslemTipi"));
    bag->bagla(ui->cmbxIslemTuru, QStringLiteral("IslemTuru"));
    bag->bagla(ui->ceBorc, QStringLiteral("Borc")).zorunlu();
    bag->bagla(ui->ceAlacak, QStringLiteral("Alacak")).zorunlu();
    bag->bagla(ui->edtEvrakNo, QStringLiteral("EvrakNo"));
    bag->bagla(ui->edtAciklama1, QStringLiteral("Aciklama1"));
    bag->bagla(ui->edtAciklama2, QStringLiteral("Aciklama2"));
    bag->bagla(ui->chkOdendi, QStringLiteral("Odendi")).varsayilan(QStringLiteral("H"));
    // Every user edit applies the rules; a new transaction date also moves the due date.
    connect(bag, &TvkFormBaglama::degisti, this, [this](QWidget *control) {
        if (control == ui->dtIslemTarihi)
            dtIslemTarihiChange();
        cmbxIslemTuruChange();
    });
    for (QComboBox *liste : {ui->cmbxIslemTipi, ui->cmbxIslemTuru})
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { cmbxIslemTuruChange(); });

    kayitEylemleriniKur(ui->aaYeni, ui->aaKaydet);
    if (vkImg32)
        ui->aaYazdir->setIcon(vkImg32->icon(8));
    m_btnYazdir = ustButonEkle(ui->aaYazdir);
    m_btnYazdir->installEventFilter(this);
    connectHandler(ui->aaYazdir, &QAction::triggered, this, [this](bool) { aaYazdirExecute(); });
    // Notes are deleted in the customer cards: "Sil" stays without a button and disabled.
    ui->aaSil->setEnabled(false);

    cmbxIslemTuruChange();
    setDegisti(false);
    resize(430, sizeHint().height());
}

TSenetDetay::~TSenetDetay() = default;

NumberEdit *TSenetDetay::ceCariID() const
{
    return ui->ceCariID;
}

void TSenetDetay::showEvent(QShowEvent *event)
{
    TvkPencere::showEvent(event);
    if (!event->spontaneous())
        acilisiCalistir([this] { FormShow(); });
}

void TSenetDetay::FormShow()
{
    baglama()->setDegistirilebilir(false);
    cmbxIslemTuruChange();
    vkFormuDoldur(*baglama(), kayitId());
    cmbxIslemTuruChange();
    m_islemTarihi = ui->dtIslemTarihi->dateTime();
    if (kayitId() == 0)
        ui->edtEvrakNo->setText(vkSonNumara(QStringLiteral("tblOdeme"), QStringLiteral("EvrakNo"),
                                            QString(), QString(), 0));
    baglama()->setDegistirilebilir(true);
    setDegisti(false);
    altBariGuncelle(16);
}

void TSenetDetay::cmbxIslemTuruChange()
{
    const QString tur = ui->cmbxIslemTuru->currentText();
    const QString tip = ui->cmbxIslemTipi->currentText();
    ui->ceBorc->setEnabled(tur == QStringLiteral("Borç") || tur == QStringLiteral("Ödeme"));
    ui->ceAlacak->setEnabled(tur == QLatin1String("Alacak") || tur == QLatin1String("Tahsilat"));
    const bool senet = tip == QLatin1String("Evrak") || tip == QLatin1String("Senet");
    ui->chkOdendi->setVisible(senet);
    ui->lblOdendi->setVisible(senet);
}

void TSenetDetay::dtIslemTarihiChange()
{
    // The due date follows the transaction date only while both fall on one day: an
    // instalment's own due date is never moved by correcting when it was entered.
    const std::optional<QDateTime> yeniTarih = ui->dtIslemTarihi->dateTime();
    const std::optional<QDateTime> vade = ui->dtVadeTarihi->dateTime();
    if (yeniTarih && vade && m_islemTarihi && m_islemTarihi->date() == vade->date())
        ui->dtVadeTarihi->setDateTime(QDateTime(yeniTarih->date(), vade->time()));
    m_islemTarihi = yeniTarih;
}

bool TSenetDetay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_btnYazdir && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ControlModifier)) {
        // The single note prints through the instalment template; its designer belongs to
        // the instalment window.
        vkMsgBilgi(QStringLiteral("Bu dizaynı Toplu Senet kısmından değiştirebilirsiniz"),
                   QString(), m_btnYazdir, 2, 5000);
        return true;
    }
    return TvkKayitPenceresi::eventFilter(watched, event);
}

void TSenetDetay::yeni()
{
    setKayitId(0);
    if (vkFormuDoldur(*baglama(), 0) && baglama()->degistirilebilir())
        setDegisti(true);
    m_islemTarihi = ui->dtIslemTarihi->dateTime();
    cmbxIslemTuruChange();
}

bool TSenetDetay::kaydet()
{
    const int cariId = int(ui->ceCariID->valueOr(0));
    if (cariId == 0)
        return true; // a row without its customer is never written
    return kaydiYaz({QStringLiteral("KayitTarihi"), QStringLiteral("CariID")},
                    {services().now(), cariId});
}

void TSenetDetay::aaYazdirExecute()
{
    auto *ekran = vkFormAc<TTopluSenetEkrani>(int(ui->ceCariID->valueOr(0)), false, true);
    std::unique_ptr<TTopluSenetEkrani> sahip(ekran);
    ekran->ceOdemeID()->setValue(kayitId());
    // Showing reads the note and previews it (modally); the window has done its work then.
    ekran->show();
}
