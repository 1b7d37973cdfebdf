#include "AnaFormU.h"
#include "ui_AnaFormU.h"

#include "CariDetayU.h"
#include "CariKartlariU.h"
#include "GenelListeU.h"
#include "ParametrelerU.h"
#include "SMSGonderU.h"

#include "Connection.h"
#include "DMu.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "Services.h"
#include "TileMenu.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkGenelFormU.h"
#include "vkIkon.h"
#include "vkMessages.h"
#include "vkParametreler.h"
#include "vkTileDuzen.h"
#include "vkYedek.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>

TAnaForm *AnaForm = nullptr;

namespace {

const QColor renkTuruncuMavi(4, 147, 255); // $FF9304
const QColor renkLacivert(25, 61, 82);     // $523D19

QFont yazi(const QString &family, int pixelSize, bool bold = false)
{
    QFont font = QApplication::font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Tile glyphs: 50 px and 100 px pictures of the theme.
QIcon tileResmi(const char *theme, QStyle::StandardPixmap fallback)
{
    return vkAcikIkon(QLatin1String(theme), fallback);
}

} // namespace

TAnaForm::TAnaForm(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TAnaForm>())
{
    ui->setupUi(this);
    FormCreate();
}

TAnaForm::~TAnaForm()
{
    if (AnaForm == this)
        AnaForm = nullptr;
    vkTepsiSimgesi = nullptr;
    vkGenelForm = nullptr;
}

TileMenu *TAnaForm::dxtcAnaMenu() const
{
    return ui->dxtcAnaMenu;
}

QLabel *TAnaForm::durumPaneli(int index) const
{
    return m_panels.value(index);
}

QAction *TAnaForm::eylem(const QString &name) const
{
    return findChild<QAction *>(name);
}

void TAnaForm::FormCreate()
{
    AnaForm = this;
    vkAnaPencereAyarla(this);
    setFont(yazi(QString(), 11));
    // The main connection must still be closed: an open one means a broken start.
    if (Dm && Dm->AnaDB->isOpen()) {
        QMessageBox::critical(nullptr, vkProgramAdi(),
                              QStringLiteral("Connection nesnesi açık kalmış !\r\n\r\nYetkili "
                                             "Satıcı veya Üretici firmayla irtibata geçiniz..."));
        vkUygulamaSonlaniyor = true;
    }
    vkProgramVersiyonu = QStringLiteral("1.02.15");
    vkGenelForm = new TvkGenelForm(this);
    tepsiKur();
    if (Dm) {
        vkBalonIpucu = Dm->JvBalloonHint1;
        vkImg24 = Dm->img24;
        vkImg32 = Dm->img32;
        vkImg48 = Dm->img48;
        vkImg64 = Dm->img64;
        vkImg128 = Dm->img128;
    }
    vkTepsiSimgesi = m_trayIcon;

    setWindowIcon(vkProgramIkonu());
    baslikKur();
    eylemleriKur();
    menuKur();
    uzakYardimKur();
    durumCubuguKur();
    // The list screens hand their rows to the SMS composer.
    TGenelListe::TopluSmsBagla(&SmsGonderFormuAc);

    resize(1108, 729);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ui->dxtcAnaMenu->setFocus();
}

void TAnaForm::baslikKur()
{
    ui->Panel1->setAutoFillBackground(true);
    QPalette white = ui->Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->Panel1->setPalette(white);
    ui->Image1->setPixmap(vkLogo().pixmap(QSize(58, 53)));
    ui->Image2->setPixmap(QIcon(QStringLiteral(":/senet/senet-banner.svg")).pixmap(QSize(235, 67)));
    ui->Label1->setFont(yazi(QStringLiteral("Calibri"), 48, true));
    ui->Label1->setStyleSheet(QStringLiteral("color: %1;").arg(renkLacivert.name()));
}

void TAnaForm::eylemleriKur()
{
    struct Eylem
    {
        QAction *action;
        const char *category;
        int image;
        void (TAnaForm::*handler)();
    };
    const Eylem eylemler[] = {
        {ui->aCariKartlari, "Cari İşlemleri", 5, &TAnaForm::aCariKartlariExecute},
        {ui->aCariKayit, "Cari İşlemleri", 5, &TAnaForm::aCariKayitExecute},
        {ui->aCariListesi, "Raporlar", 4, &TAnaForm::aCariListesiExecute},
        {ui->aOdemeRaporu, "Raporlar", 4, &TAnaForm::aOdemeRaporuExecute},
        {ui->aParametreler, "Genel İşlemler", 11, &TAnaForm::aParametrelerExecute},
        {ui->aYedekle, "Genel İşlemler", 23, &TAnaForm::aYedekleTileExecute},
        {ui->aaUzakYardim, "Genel İşlemler", 24, &TAnaForm::aaUzakYardimExecute},
        {ui->aaKapat, "Genel İşlemler", 7, &TAnaForm::aaKapatExecute},
    };
    for (const Eylem &e : eylemler) {
        e.action->setProperty("category", QString::fromUtf8(e.category));
        if (vkImg32)
            e.action->setIcon(vkImg32->icon(e.image));
        e.action->setShortcutContext(Qt::WindowShortcut);
        addAction(e.action);
        connectHandler(e.action, &QAction::triggered, this,
                       [this, h = e.handler](bool) { (this->*h)(); });
    }
}

void TAnaForm::menuKur()
{
    TileMenu *menu = ui->dxtcAnaMenu;
    menu->setBackgroundGradient(renkTuruncuMavi, renkLacivert);
    menu->setTileGradient(renkTuruncuMavi, renkLacivert);
    menu->setFrameColor(Qt::white);
    menu->setGroupCaptionStyle(yazi(QStringLiteral("Segoe UI"), 21), Qt::white, renkLacivert);
    menu->setTileFont(yazi(QStringLiteral("Segoe UI"), 17));
    menu->setGroupCaptionHint(QStringLiteral("Grup İsmi"));

    using Size = TileMenu::TileSize;
    using SP = QStyle::StandardPixmap;
    menu->addGroup(QStringLiteral("dxtcgOgrenciIslemleri"), QStringLiteral("Cari İşlemleri"));
    menu->addGroup(QStringLiteral("dxtcgRaporlar"), QStringLiteral("Raporlar"));
    menu->addGroup(QStringLiteral("dxtcgGenelIslemler"), QStringLiteral("Genel İşlemler"));

    struct Tile
    {
        const char *group;
        const char *name;
        const char *text;
        const char *glyph;
        SP fallback;
        Size size;
        bool wrap;
    };
    const Tile tiles[] = {
        {"dxtcgOgrenciIslemleri", "dxtciCariKartlari", "Cari Kartları", "system-users",
         SP::SP_DirHomeIcon, Size::ExtraLarge, false},
        {"dxtcgOgrenciIslemleri", "dxtciCariKayit", "Cari Kayıt", "contact-new",
         SP::SP_FileDialogNewFolder, Size::Large, false},
        {"dxtcgRaporlar", "dxtciCariListesiRaporu", "Cari Listesi Raporu", "view-list-details",
         SP::SP_FileDialogDetailedView, Size::Large, false},
        {"dxtcgRaporlar", "dxtciCariOdemeRaporu", "Ödeme Raporu", "view-financial-list",
         SP::SP_FileDialogContentsView, Size::Large, false},
        {"dxtcgGenelIslemler", "dxtciParametreler", "Parametreler", "configure",
         SP::SP_FileDialogInfoView, Size::Regular, false},
        {"dxtcgGenelIslemler", "dxtciYedekle", "Yedekle", "document-save-all", SP::SP_DriveHDIcon,
         Size::Regular, false},
        {"dxtcgGenelIslemler", "dxtcAnaMenuItem1", "Geri Yükle", "document-revert",
         SP::SP_BrowserReload, Size::Regular, true},
        {"dxtcgGenelIslemler", "dxtciUzakYardim", "Uzak Yardım", "krdc", SP::SP_ComputerIcon,
         Size::Regular, false},
        {"dxtcgGenelIslemler", "dxtciKapat", "Kapat", "application-exit", SP::SP_DialogCloseButton,
         Size::Regular, false},
    };
    for (const Tile &t : tiles)
        menu->addTile(QLatin1String(t.group), QLatin1String(t.name), QString::fromUtf8(t.text),
                      tileResmi(t.glyph, t.fallback), t.size, t.wrap);

    menu->addBarItem(QStringLiteral("dxtcabDuzenle"), QStringLiteral("Düzenle"),
                     TileMenu::BarEdge::BottomLeft);
    menu->addBarItem(QStringLiteral("dxtcabKapat"), QStringLiteral("Çıkış"),
                     TileMenu::BarEdge::TopRight);
    menu->setEditing(false);

    connectHandler(menu, &TileMenu::tileClicked, this,
                   [this](const QString &tile) { tileClick(tile); });
    connectHandler(menu, &TileMenu::tileChecked, this,
                   [this](const QString &tile) { dxtcAnaMenuItemCheck(tile); });
    connectHandler(menu, &TileMenu::tileDragEnded, this,
                   [this](const QString &tile) { dxtcAnaMenuItemDragEnd(tile); });
    connectHandler(menu, &TileMenu::barItemClicked, this, [this](const QString &item) {
        if (item == QLatin1String("dxtcabDuzenle"))
            dxtcabDuzenleClick();
        else if (item == QLatin1String("dxtcabKapat"))
            ui->aaKapat->trigger();
    });
}

void TAnaForm::tileClick(const QString &tile)
{
    static const QHash<QString, QString> eylemler = {
        {QStringLiteral("dxtciCariKartlari"), QStringLiteral("aCariKartlari")},
        {QStringLiteral("dxtciCariKayit"), QStringLiteral("aCariKayit")},
        {QStringLiteral("dxtciCariListesiRaporu"), QStringLiteral("aCariListesi")},
        {QStringLiteral("dxtciCariOdemeRaporu"), QStringLiteral("aOdemeRaporu")},
        {QStringLiteral("dxtciParametreler"), QStringLiteral("aParametreler")},
        {QStringLiteral("dxtciYedekle"), QStringLiteral("aYedekle")},
        {QStringLiteral("dxtciUzakYardim"), QStringLiteral("aaUzakYardim")},
        {QStringLiteral("dxtciKapat"), QStringLiteral("aaKapat")},
    };
    if (tile == QLatin1String("dxtcAnaMenuItem1")) {
        dxtcAnaMenuItem1Click();
        return;
    }
    if (QAction *action = eylem(eylemler.value(tile)))
        action->trigger();
}

void TAnaForm::durumCubuguKur()
{
    QStatusBar *bar = ui->dxStatusBar1;
    bar->setFont(yazi(QStringLiteral("Tahoma"), 11));
    bar->setSizeGripEnabled(false);
    const int widths[] = {300, 300, 200, 200};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("dxStatusBar1Panel%1").arg(i));
        panel->setMinimumWidth(i < 3 ? 200 : 0);
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panel);
        m_panels.append(panel);
    }
}

void TAnaForm::tepsiKur()
{
    m_trayIcon = new QSystemTrayIcon(vkProgramIkonu(), this);
    m_trayIcon->setToolTip(vkProgramAdi());
    connectHandler(m_trayIcon, &QSystemTrayIcon::activated, this,
                   [this](QSystemTrayIcon::ActivationReason reason) {
                       if (reason != QSystemTrayIcon::DoubleClick)
                           return;
                       if (isMinimized() || !isVisible()) {
                           showNormal();
                           activateWindow();
                       } else {
                           showMinimized();
                       }
                   });
    m_trayIcon->show();
}

void TAnaForm::dxtcabDuzenleClick()
{
    ui->dxtcAnaMenu->setEditing(true);
}

void TAnaForm::dxtcAnaMenuItemCheck(const QString &)
{
    ui->dxtcAnaMenu->setEditing(true);
}

void TAnaForm::dxtcAnaMenuItemDragEnd(const QString &)
{
    // Each "Düzenle" allows one drag.
    ui->dxtcAnaMenu->setEditing(false);
}

void TAnaForm::aCariKartlariExecute()
{
    vkCariKartlariAc();
}

void TAnaForm::aCariKayitExecute()
{
    vkCariKayitAc();
}

void TAnaForm::aParametrelerExecute()
{
    vkFormAc<TParametreler>(0, true);
}

void TAnaForm::ParametreleriYukle()
{
    vkParametreleriYukle(Dm ? Dm->CdsParametreler : nullptr);
}

bool TAnaForm::aYedekleExecute(bool askFirst)
{
    if (askFirst)
        vkMsgEvetHayir(QStringLiteral("Yedek almak istiyor musunuz?"), true, 6);
    return vkYedekAl(Dm->MasterDB, vkVeritabaniAdi, QString(), QString());
}

void TAnaForm::dxtcAnaMenuItem1Click()
{
    const QString file = services().openFileName(
        this, QStringLiteral("Yedek Klasörü : \"%1\"").arg(vkYedekKlasoruYolu), vkYedekKlasoruYolu,
        QString());
    if (file.isEmpty())
        return;
    QCoreApplication::processEvents();
    if (!vkYedektenYukle(Dm->MasterDB, vkVeritabaniAdi, file)) {
        // The old database is still in place: say why and go on with it.
        vkMsgFormGoster(QStringLiteral("Geri yükleme yapılamadı, kullandığınız veritabanı "
                                       "değiştirilmedi.\r\n") +
                            vkSonHata,
                        0, QStringLiteral("Geri Yükle"), 3);
        return;
    }
    // A restored database passes through the login and its schema update again.
    services().startProgram(QCoreApplication::applicationFilePath(), {});
    vkUygulamaSonlaniyor = true;
    QCoreApplication::quit();
}

void TAnaForm::aaKapatExecute()
{
    close();
}

bool TAnaForm::FormClose()
{
    if (vkUygulamaSonlaniyor)
        return true;
    // The menu layout is kept on the way out if the database still answers; a connection the
    // server has ended must not keep the program from closing.
    try {
        vkTileDuzenKaydet(ui->dxtcAnaMenu);
    } catch (const DbError &e) {
        vkHataLogYaz(e.message(), QStringLiteral("Menü Düzeni Kaydedilemedi"),
                     QStringLiteral("HATA"));
    }
    if (vkAnaBaglanti && vkAnaBaglanti->isOpen() && vkVeritabaniDosyasiVar &&
        vkParametreler.Genel_KapanistaYedek) {
        if (vkMsgEvetHayirIptal(
                QStringLiteral("Tenvar Senet Kapatılacak\r\nVerilerinizin yedeği alınsın mı ?"),
                true, 6)) {
            // A backup that failed is shown before the program ends: a tray balloon of a
            // process that is exiting is never seen.
            if (!aYedekleExecute(false))
                vkMsgFormGoster(QStringLiteral("Veritabanı yedeklenemedi.\r\n") + vkSonHata, 0,
                                QStringLiteral("Yedekleme Hatası"), 3);
        }
    } else {
        vkMsgEvetHayir(
            QStringLiteral("Tenvar Senet kapanacaktır, kapatmak istediğinden emin misiniz?"), true,
            7);
    }
    return true;
}

void TAnaForm::closeEvent(QCloseEvent *event)
{
    bool close = false;
    runHandler([&] { close = FormClose(); });
    if (close)
        event->accept();
    else
        event->ignore();
}
