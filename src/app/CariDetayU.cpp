#include "CariDetayU.h"
#include "ui_CariDetayU.h"

#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "MaskedEdit.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkForm.h"
#include "vkFormlar.h"
#include "vkKontrol.h"
#include "vkListe.h"
#include "vkMessages.h"
#include "vkSql.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace {

const QString TelefonMaskesi = QStringLiteral("(999) 999 99 99;0;_");

} // namespace

TCariDetay::TCariDetay(QWidget *parent)
    : TvkKayitPenceresi(QStringLiteral("tblCari"), parent), ui(std::make_unique<Ui::CariDetayU>())
{
    setObjectName(QStringLiteral("CariDetay"));
    setWindowTitle(QStringLiteral("Cari Kayıt Ekranı"));
    ui->setupUi(icerik());

    for (MaskedEdit *phone : {ui->meCepTelefonu1, ui->meCepTelefonu2, ui->meSabitTelefon})
        phone->setEditMask(TelefonMaskesi);
    ui->edKefilTcVd->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));

    TvkFormBaglama *bag = baglama();
    bag->bagla(ui->edAdi, QStringLiteral("Adi")).zorunlu();
    bag->bagla(ui->edSoyadi, QStringLiteral("Soyadi")).zorunlu();
    bag->bagla(ui->edTcNo, QStringLiteral("TcNo"));
    bag->bagla(ui->meCepTelefonu1, QStringLiteral("CepTelefonu1"));
    bag->bagla(ui->meCepTelefonu2, QStringLiteral("CepTelefonu2"));
    bag->bagla(ui->meSabitTelefon, QStringLiteral("SabitTelefon"));
    bag->bagla(ui->edEMail, QStringLiteral("EMail"));
    bag->bagla(ui->cmbMeslek, QStringLiteral("Meslek"));
    bag->bagla(ui->memoAdres, QStringLiteral("Adres"));
    bag->bagla(ui->edKefilAdiSoyadi, QStringLiteral("KefilAdiSoyadi"));
    bag->bagla(ui->edKefilTcVd, QStringLiteral("KefilTcVd"));
    bag->bagla(ui->cmbDovizBirimi, QStringLiteral("DovizBirimi"));

    kayitEylemleriniKur(ui->aaYeni, ui->aaKaydet);
    if (vkImg32)
        ui->aaSil->setIcon(vkImg32->icon(2));
    ui->aaSil->setShortcutContext(Qt::WindowShortcut);
    ustButonEkle(ui->aaSil);
    connectHandler(ui->aaSil, &QAction::triggered, this, [this](bool) { aaSilExecute(); });
    kisayoluKoru(ui->aaSil);

    for (QComboBox *combo : {ui->cmbMeslek, ui->cmbDovizBirimi})
        combo->installEventFilter(this);

    setDegisti(false);
    resize(470, sizeHint().height());
}

TCariDetay::~TCariDetay() = default;

void TCariDetay::showEvent(QShowEvent *event)
{
    TvkPencere::showEvent(event);
    if (!event->spontaneous())
        acilisiCalistir([this] { FormShow(); });
}

void TCariDetay::FormShow()
{
    baglama()->setDegistirilebilir(false);
    vkFormuDoldur(*baglama(), kayitId());
    baglama()->setDegistirilebilir(true);
    setDegisti(false);
    altBariGuncelle(6);
}

bool TCariDetay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        (watched == ui->cmbMeslek || watched == ui->cmbDovizBirimi)) {
        // The list offers what other customers already have, read anew on every entry.
        // The focus coming back from the box's own list is none: refilling then would
        // take away the item just picked.
        auto *combo = static_cast<QComboBox *>(watched);
        const QString column = baglama()->alan(combo)->sutun();
        runHandler(
            [&] { vkDbComboDoldur(combo, baglama()->tablo(), column, QString(), false, true); });
    }
    return TvkKayitPenceresi::eventFilter(watched, event);
}

void TCariDetay::durumGuncellendi()
{
    ui->aaSil->setEnabled(kayitId() != 0);
}

void TCariDetay::yeni()
{
    setKayitId(0);
    if (vkFormuDoldur(*baglama(), 0) && baglama()->degistirilebilir())
        setDegisti(true);
    else
        durumGuncellendi();
}

bool TCariDetay::kaydet()
{
    if (!kaydiYaz({QStringLiteral("KayitTarihi")}, {services().now()}))
        return false;
    vkOdakla(ui->edAdi);
    return true;
}

void TCariDetay::aaSilExecute()
{
    const QString id = QString::number(kayitId());
    const bool acikSenetVar = vkSqlParametreliAc(
        vkSorgu,
        QStringLiteral("select ID from tblOdeme Where CariID=:CariID AND Odendi=:Odendi") +
            vkAnaBaglanti->dialect().limit(1),
        {kayitId(), QStringLiteral("H")});
    vkSorgu->close();
    vkMsgUyariDur(acikSenetVar,
                  QStringLiteral("Bu carinin kapanmamış hesabı olduğu için silinemez"), nullptr);
    vkMsgEvetHayir(QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?"), true, 9);

    // The customer and its notes go together or not at all.
    QString hata;
    {
        Transaction islem(*vkAnaBaglanti);
        vkSqlCalistir(vkSorgu, QStringLiteral("delete from tblCari where ID=") + id, hata);
        if (hata.isEmpty())
            vkSqlCalistir(vkSorgu, QStringLiteral("delete from tblOdeme where CariID=") + id, hata);
        if (hata.isEmpty()) {
            try {
                islem.commit();
            } catch (const DbError &e) {
                hata = e.message();
            }
        }
        if (!hata.isEmpty())
            islem.rollback();
    }
    if (!hata.isEmpty()) {
        vkMsgBilgi(QStringLiteral("Kayıt silinemedi.\n") + hata, windowTitle(), nullptr, 3, 0);
        return;
    }
    vkMsgBilgi(QStringLiteral("Kayıt silindi"), windowTitle(), nullptr, 5, 0);
    // Nothing of the deleted record is left to save.
    setDegisti(false);
    close();
}

void vkCariKayitAc()
{
    vkFormAc<TCariDetay>(0, true);
}
