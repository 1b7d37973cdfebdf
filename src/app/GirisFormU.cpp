#include "GirisFormU.h"
#include "ui_GirisFormU.h"

#include "AnaFormU.h"
#include "DMu.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "PopupEscapeGuard.h"
#include "TileMenu.h"
#include "vkArtiklar.h"
#include "vkAyar.h"
#include "vkDurum.h"
#include "vkGuncelle.h"
#include "vkIkon.h"
#include "vkKontrol.h"
#include "vkMessages.h"
#include "vkMetin.h"
#include "vkSema.h"
#include "vkTileDuzen.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

bool GirisYapildi = false;

namespace {

const QString bolum = QStringLiteral("SunucuAyarlari");

QFont yazi(const QString &family, int pixelSize, bool bold = false)
{
    QFont font = QApplication::font();
    font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// "0" is false, other numbers true, also the words true and false; anything else true.
bool mantiksal(const QString &text)
{
    bool isNumber = false;
    const double number = text.trimmed().toDouble(&isNumber);
    if (isNumber)
        return number != 0;
    if (text.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return true;
}

QString bayrak(bool on)
{
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

TGirisForm::TGirisForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TGirisForm>())
{
    ui->setupUi(this);
    // Esc in the open kind list closes the list, not the sign-in.
    new PopupEscapeGuard(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(373, 446);
    setFont(yazi(QStringLiteral("Segoe UI"), 16));
    for (QLabel *label : findChildren<QLabel *>())
        label->setFont(yazi(QStringLiteral("Arial"), 16));

    ui->cbVeritabaniTuru->addItems(
        {QStringLiteral("SQLite (Dosya)"), QStringLiteral("PostgreSQL")});
    ui->cbVeritabaniTuru->setCurrentIndex(0);
    ui->cbx_WindowsKimligi->setChecked(false);
    ui->cbxLocalDb->setChecked(false);
    ui->cbxLocalDb->setVisible(false);

    // The page's tab shows the login picture and no caption.
    ui->PageControl1->setIconSize(QSize(48, 48));
    if (vkImg48)
        ui->PageControl1->setTabIcon(0, vkImg48->icon(0));
    ui->PageControl1->setTabText(0, QString());
    ui->PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { width: 70px; height: 70px; }"));
    auto *logo = new QLabel(ui->PageControl1);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setFixedSize(70, 71);
    logo->setPixmap(vkLogo().pixmap(QSize(70, 64)));
    logo->setAlignment(Qt::AlignCenter);
    ui->PageControl1->setCornerWidget(logo, Qt::TopRightCorner);

    ui->Panel2->setAutoFillBackground(true);
    QPalette bar = ui->Panel2->palette();
    bar.setColor(QPalette::Window, QColor(4, 147, 255));
    ui->Panel2->setPalette(bar);
    ui->btnGirisYap->setDefaultAction(ui->aaGirisYap);
    ui->btnGirisYap->setFont(yazi(QStringLiteral("Segoe UI"), 16, true));
    ui->btnGirisYap->setIconSize(QSize(32, 32));
    if (vkImg32)
        ui->aaGirisYap->setIcon(vkImg32->icon(1));

    // Enter anywhere in the window signs in, except in the kind list, where it only chooses.
    ui->cbVeritabaniTuru->installEventFilter(this);
    ui->cbVeritabaniTuru->view()->installEventFilter(this);
    ui->aaEnter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    for (QAction *action : {ui->aaEnter, ui->aaKapat, ui->aaGirisYap}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connectHandler(ui->aaEnter, &QAction::triggered, this, [this](bool) { aaGirisYapExecute(); });
    connectHandler(ui->aaGirisYap, &QAction::triggered, this,
                   [this](bool) { aaGirisYapExecute(); });
    connectHandler(ui->aaKapat, &QAction::triggered, this, [this](bool) { aaKapatExecute(); });
    connectHandler(ui->cbVeritabaniTuru, &QComboBox::currentIndexChanged, this,
                   [this](int) { cbVeritabaniTuruChange(); });
    connectHandler(ui->cbx_WindowsKimligi, &QCheckBox::stateChanged, this,
                   [this](int) { cbx_WindowsKimligiClick(); });
    connectHandler(ui->cbxLocalDb, &QCheckBox::stateChanged, this,
                   [this](int) { cbx_WindowsKimligiClick(); });

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TGirisForm::~TGirisForm() = default;

bool TGirisForm::girisYapildi() const
{
    return GirisYapildi;
}

void TGirisForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A start whose main window refused to run closes the login at once, without a question.
    if (vkUygulamaSonlaniyor) {
        QMetaObject::invokeMethod(
            this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
        return;
    }
    runHandler([this] { FormShow(); });
}

bool TGirisForm::eventFilter(QObject *watched, QEvent *event)
{
    // Taking the override keeps the sign-in shortcut from seeing the key; the open list still
    // gets it to choose the highlighted kind and close.
    if ((watched == ui->cbVeritabaniTuru || watched == ui->cbVeritabaniTuru->view()) &&
        event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
    }
    return QDialog::eventFilter(watched, event);
}

void TGirisForm::FormShow()
{
    QString value;
    vkAyarOku(QStringLiteral("VeritabaniTuru"),
              QString::number(ui->cbVeritabaniTuru->currentIndex()), bolum, true, value);
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    {
        const QSignalBlocker block(ui->cbVeritabaniTuru);
        ui->cbVeritabaniTuru->setCurrentIndex(ok ? index : 0);
    }
    cbVeritabaniTuruChange();

    vkAyarOku(QStringLiteral("SunucuAdi"), ui->edt_SunucuAdi->text(), bolum, true, value);
    ui->edt_SunucuAdi->setText(value);
    vkAyarOku(QStringLiteral("VeriTabaniAdi"), ui->edt_VeriTabaniAdi->text(), bolum, true, value);
    ui->edt_VeriTabaniAdi->setText(value);
    vkAyarOku(QStringLiteral("KullaniciAdi"), ui->edt_VeriTabaniKullaniciAdi->text(), bolum, true,
              value);
    ui->edt_VeriTabaniKullaniciAdi->setText(value);

    vkAyarOku(QStringLiteral("WindowsKimligi"), bayrak(ui->cbx_WindowsKimligi->isChecked()), bolum,
              false, value);
    ui->cbx_WindowsKimligi->setChecked(mantiksal(value));
    vkAyarOku(QStringLiteral("LocalDb"), bayrak(ui->cbxLocalDb->isChecked()), bolum, false, value);
    ui->cbxLocalDb->setChecked(mantiksal(value));
}

void TGirisForm::cbVeritabaniTuruChange()
{
    const int index = ui->cbVeritabaniTuru->currentIndex();
    vkNesneleriEtkinlestir({ui->edt_SunucuAdi, ui->edt_VeriTabaniKullaniciAdi,
                            ui->edt_VeriTabaniKullaniciSifre, ui->cbx_WindowsKimligi},
                           index == 1, vkRenkGriYazi);
    if (index == 0) {
        SeciliDB = dbSQLite;
        vkOdakla(ui->edt_VeriTabaniAdi);
    } else if (index == 1) {
        SeciliDB = dbPostgreSQL;
        vkOdakla(ui->edt_SunucuAdi);
    }
}

void TGirisForm::cbx_WindowsKimligiClick()
{
    const bool osIdentity = ui->cbx_WindowsKimligi->isChecked();
    ui->edt_VeriTabaniKullaniciAdi->setEnabled(!osIdentity);
    ui->edt_VeriTabaniKullaniciSifre->setEnabled(!osIdentity);
    ui->cbxLocalDb->setVisible(osIdentity);
}

void TGirisForm::aaGirisYapExecute()
{
    vkVeritabaniTuru = SeciliDB;
    const QString gerekli = QStringLiteral("Lütfen gerekli bilgileri giriniz.");
    const bool osIdentity = ui->cbx_WindowsKimligi->isChecked();
    const bool localServer = osIdentity && ui->cbxLocalDb->isChecked();
    if (SeciliDB == dbPostgreSQL) {
        // With the OS identity an empty server means the default socket folder, and the
        // private server needs none: only a password login requires a server name.
        vkMsgUyariDur((!osIdentity && ui->edt_SunucuAdi->text().isEmpty()) ||
                          ui->edt_VeriTabaniAdi->text().isEmpty(),
                      gerekli, ui->edt_SunucuAdi);
    } else {
        vkMsgUyariDur(ui->edt_VeriTabaniAdi->text().isEmpty(), gerekli, ui->edt_VeriTabaniAdi);
    }

    const QString server = ui->edt_SunucuAdi->text();
    const QString database = ui->edt_VeriTabaniAdi->text();
    const QString user = ui->edt_VeriTabaniKullaniciAdi->text();
    const QString password = ui->edt_VeriTabaniKullaniciSifre->text();

    QString error;
    vkVeritabaniHazirla(Dm->MasterDB, server, database, user, password, osIdentity, localServer,
                        SeciliDB, error);
    if (!error.isEmpty())
        vkMsgUyariDur(true, vkSonHata, ui->edt_SunucuAdi);

    if (vkBaglan(Dm->AnaDB, server, database, user, password, osIdentity, localServer, SeciliDB)) {
        if (!vkVeritabaniGuncelle(vkGuncellemeScriptleri(SeciliDB)))
            vkMsgUyariDur(true, vkSonHata, ui->edt_SunucuAdi);
        vkArtiklariTemizle(Dm->MasterDB);

        // The values of this sign-in for the next one. A settings file that cannot take them
        // (a full disk) must not keep the user out: that is when a backup or a clean-up is
        // needed most.
        try {
            vkAyarYaz(QStringLiteral("VeritabaniTuru"),
                      QString::number(ui->cbVeritabaniTuru->currentIndex()), bolum, true);
            vkAyarYaz(QStringLiteral("SunucuAdi"), server, bolum, true);
            vkAyarYaz(QStringLiteral("VeriTabaniAdi"), database, bolum, true);
            vkAyarYaz(QStringLiteral("KullaniciAdi"), user, bolum, true);
            vkAyarYaz(QStringLiteral("WindowsKimligi"), bayrak(osIdentity), bolum, false);
            vkAyarYaz(QStringLiteral("LocalDb"), bayrak(ui->cbxLocalDb->isChecked()), bolum, false);
        } catch (const EHata &e) {
            vkMsgFormGoster(e.message() + QStringLiteral("\r\nGiriş bilgileri bir sonraki "
                                                         "açılış için saklanamadı."),
                            0, QStringLiteral("Uyarı"), 7);
        }
        vkLocalDb = ui->cbxLocalDb->isChecked();

        if (AnaForm) {
            AnaForm->ParametreleriYukle();
            vkTileDuzenYukle(AnaForm->dxtcAnaMenu());
        }
        GirisYapildi = true;
        durumCubugunuDoldur();
        accept();
        return;
    }
    durumCubugunuDoldur();
}

void TGirisForm::durumCubugunuDoldur()
{
    if (!AnaForm)
        return;
    AnaForm->durumPaneli(0)->setText(QStringLiteral("Veritabanı Adı: ") +
                                     vkBuyukHarf(vkVeritabaniAdi));
    AnaForm->durumPaneli(2)->setText(QStringLiteral("Program Versiyonu: ") + vkProgramVersiyonu);
}

void TGirisForm::aaKapatExecute()
{
    close();
}

bool TGirisForm::FormClose()
{
    if (GirisYapildi || vkUygulamaSonlaniyor)
        return true;
    bool closing = false;
    runHandler([&] {
        vkMsgEvetHayir(
            QStringLiteral("Tenvar Senet kapanacaktır, kapatmak istediğinden emin misiniz?"), true,
            7);
        vkUygulamaSonlaniyor = true;
        closing = true;
    });
    return closing;
}

void TGirisForm::closeEvent(QCloseEvent *event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TGirisForm::reject()
{
    if (FormClose())
        QDialog::reject();
}
