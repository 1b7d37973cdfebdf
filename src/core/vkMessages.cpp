#include "vkMessages.h"

#include "BalloonTip.h"
#include "Connection.h"
#include "Dataset.h"
#include "Dispatcher.h"
#include "ImageList.h"
#include "IniFile.h"
#include "Services.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkGenelFormU.h"
#include "vkKlasor.h"
#include "vkKontrol.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

QDialog *vkMesajFormu = nullptr;

namespace {

const QColor renkLacivert(25, 61, 82);    // message text
const QColor renkKoyuYesil(0, 128, 0);    // TAMAM, EVET
const QColor renkTuruncu(255, 60, 0);     // HAYIR
const QColor renkCelikMavi(83, 131, 166); // İPTAL

constexpr int panelGenisligi = 400;
constexpr int cerceveGenisligi = 2;
// The button strip spans the panel inside its bevel; each button is a fifth of it.
constexpr int seritGenisligi = panelGenisligi - 2 * cerceveGenisligi;
constexpr int butonGenisligi = seritGenisligi / 5;
// Room above and below the text, and for a title bar the window manager adds outside.
constexpr int metinPayi = 16;
constexpr int baslikPayi = 40;

// Picture number -> entry of the 128 px list; -1 hides (1) or leaves the area empty.
int resimIndeksi(int image)
{
    static const int liste[] = {-1, -1, 5, 3, 2, 1, 0, 4, 6, 7, 14, 8, 9, 10, 11, 12, 13, 15, 16};
    return image >= 0 && image <= 18 ? liste[image] : -1;
}

// The message window: routes keys and panel presses to the shared host's handlers.
class MesajFormu : public QDialog
{
public:
    explicit MesajFormu(QWidget *parent) : QDialog(parent) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (TvkGenelForm::vkMsgFormOnKeyPress(this, event))
            return;
        // Without a matching button Esc must not close the window by itself.
        if (event->key() == Qt::Key_Escape)
            return;
        QDialog::keyPressEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            TvkGenelForm::vkMsgFormPanelMouseDown(this, static_cast<QWidget *>(watched),
                                                  static_cast<QMouseEvent *>(event)))
            return true;
        if ((event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) &&
            TvkGenelForm::vkMsgFormSurukle(this, event))
            return true;
        return QDialog::eventFilter(watched, event);
    }
};

// The window that asks: the modal window on top (the login stays on top of everything),
// else the active window; a drop-down list or tooltip stands for the window it belongs to.
QWidget *soranPencere()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (window && (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!window) {
        window = vkAnaPencere();
        if (window && !window->isVisible())
            window = nullptr;
    }
    return window;
}

// A punctuation mark after a space stays on the line of the word before it: the line
// breaker would otherwise put a lone "!" or "?" on a line of its own.
QString yerlesimMetni(const QString &message)
{
    static const QRegularExpression bosluk(QStringLiteral(" +(?=[!?.:;,\\x{2026}]+(\\s|$))"));
    QString text = message;
    text.replace(bosluk, QString(QChar(0x00A0)));
    return text;
}

void butonEkle(QWidget *strip, QHBoxLayout *layout, const QString &caption, int result,
               const QColor &colour, const QString &name, QDialog *form)
{
    auto *button = new QPushButton(caption, strip);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(10);
    font.setBold(true);
    button->setFont(font);
    button->setFixedWidth(butonGenisligi);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(colour.name()));
    // Each button goes to the left of those added before it.
    layout->insertWidget(1, button);
    QObject::connect(button, &QPushButton::clicked, form, [form, result] { form->done(result); });
}

BalloonTip *balon()
{
    if (vkBalonIpucu)
        return vkBalonIpucu;
    // Before the data module publishes its balloon (tests, early errors) use our own.
    static std::unique_ptr<BalloonTip> yedek;
    if (!yedek)
        yedek = std::make_unique<BalloonTip>();
    return yedek.get();
}

BalloonTip::Icon balonIkonu(int iconType)
{
    switch (iconType) {
    case 3:
        return BalloonTip::Icon::Error;
    case 6:
        return BalloonTip::Icon::Question;
    case 7:
        return BalloonTip::Icon::Warning;
    default:
        return BalloonTip::Icon::Information;
    }
}

} // namespace

int vkMsgPanelYuksekligi(const QString &message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1); // a final line break adds no line
    qsizetype lines = 0;
    qsizetype empty = 0;
    if (!message.isEmpty()) {
        const QStringList parts = text.split(QLatin1Char('\n'));
        lines = parts.size();
        for (const QString &line : parts)
            if (line.isEmpty())
                ++empty;
    }
    const qsizetype n = message.size();
    int height = 200;
    const qsizetype weighted = n + 60 * empty;
    if (lines >= 5)
        height = 200 + (lines - 4) * 17;
    else if (weighted > 110)
        height = qRound(static_cast<double>(weighted) / 110.0 * 200.0);
    return height >= 400 ? 400 : height;
}

void vkMsgFormKapat()
{
    delete vkMesajFormu;
    vkMesajFormu = nullptr;
}

int vkMsgFormGoster(const QString &message, int kind, const QString &title, int image)
{
    vkMsgFormKapat();
    int result = -1;

    // Owned by the window that asked, so that it opens in front of it and modal to it; a
    // window that goes while a please-wait message is up takes the message with it.
    QWidget *owner = soranPencere();
    auto *form = new MesajFormu(owner);
    vkMesajFormu = form;
    QObject::connect(form, &QObject::destroyed, [form] {
        if (vkMesajFormu == form)
            vkMesajFormu = nullptr;
    });
    form->setObjectName(QStringLiteral("vkMesajFormu"));
    const bool ustte =
        kind == 4 || (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         (ustte ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
    if (kind != 4)
        form->setWindowModality(Qt::ApplicationModal);
    // An empty title bar stays empty: X11 window managers are given the program's name for
    // a window without a title, so it gets a blank one.
    form->setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    form->setAutoFillBackground(true);
    QPalette white = form->palette();
    white.setColor(QPalette::Window, Qt::white);
    form->setPalette(white);

    auto *outer = new QFrame(form);
    outer->setObjectName(QStringLiteral("pnlDis"));
    outer->setStyleSheet(
        QStringLiteral("#pnlDis { background: white; border: %1px solid #c8c8c8; }")
            .arg(cerceveGenisligi));
    outer->installEventFilter(form);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(outer);

    auto *inner = new QFrame(outer);
    inner->setObjectName(QStringLiteral("pnlIc"));
    auto *outerLayout = new QVBoxLayout(outer);
    // The frame's border is the bevel: the inner panel starts right inside it.
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(inner);

    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    auto *body = new QHBoxLayout();
    body->setSpacing(0);
    innerLayout->addLayout(body, 1);

    auto *picture = new QLabel(inner);
    picture->setObjectName(QStringLiteral("imgResim"));
    picture->setFixedWidth(130);
    picture->setAlignment(Qt::AlignCenter);
    const int entry = resimIndeksi(image);
    if (entry >= 0 && vkImg128)
        picture->setPixmap(vkImg128->pixmap(entry));
    picture->setVisible(image != 1);
    body->addWidget(picture);

    auto *label = new QLabel(yerlesimMetni(message), inner);
    label->setObjectName(QStringLiteral("lblMesaj"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: white; }").arg(renkLacivert.name()));
    label->installEventFilter(form);
    body->addWidget(label, 1);

    if (kind >= 0 && kind <= 3) {
        auto *strip = new QFrame(inner);
        strip->setObjectName(QStringLiteral("pnlIslemButonlari"));
        strip->setFixedHeight(45);
        strip->installEventFilter(form);
        // Each button keeps 3 px on every side.
        auto *buttons = new QHBoxLayout(strip);
        buttons->setContentsMargins(3, 3, 3, 3);
        buttons->setSpacing(6);
        buttons->addStretch(1);
        QWidget *first = nullptr;
        auto add = [&](const QString &caption, int res, const QColor &colour, const char *name) {
            butonEkle(strip, buttons, caption, res, colour, QLatin1String(name), form);
            if (!first)
                first = strip->findChild<QWidget *>(QLatin1String(name));
        };
        if (kind == 0 || kind == 1)
            add(QStringLiteral("TAMAM"), vkMrOk, renkKoyuYesil, "btnTamam");
        if (kind == 2 || kind == 3) {
            add(QStringLiteral("EVET"), vkMrYes, renkKoyuYesil, "btnEvet");
            add(QStringLiteral("HAYIR"), vkMrNo, renkTuruncu, "btnHayir");
        }
        if (kind == 1 || kind == 3)
            add(QStringLiteral("İPTAL"), vkMrCancel, renkCelikMavi, "btnIptal");
        auto *stripRow = new QVBoxLayout();
        stripRow->setContentsMargins(0, 0, 0, 10);
        stripRow->addWidget(strip);
        innerLayout->addLayout(stripRow);
        if (first) {
            first->setFocus();
            // Tab order starts at the first button added.
            QWidget::setTabOrder(first, first);
        }
    }

    // The rule above counts lines, not the wrapping of a 12 pt text in the label's width: the
    // window grows to what the wrapped text needs, as far as the screen allows.
    const int metinGenisligi = seritGenisligi - (picture->isVisibleTo(form) ? 130 : 0);
    int gereken = label->heightForWidth(metinGenisligi) + 2 * cerceveGenisligi + metinPayi;
    if (kind >= 0 && kind <= 3)
        gereken += 45 + 10;
    int height = std::max(vkMsgPanelYuksekligi(message), gereken);
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        height = std::min(height, screen->availableGeometry().height() - baslikPayi);

    // The window manager adds the title bar outside; the panel is the whole client area.
    form->setFixedSize(panelGenisligi, height);
    if (screen)
        form->move(screen->availableGeometry().center() - form->rect().center());
    // A balloon left from before (it stays on top of every window) must not cover the message.
    if (BalloonTip *b = balon(); b->isVisible())
        b->hideBalloon();

    ShownMessage shown;
    shown.channel = ShownMessage::Channel::Window;
    shown.title = title;
    shown.text = message;
    shown.kind = kind;
    shown.image = image;
    services().record(shown);

    if (kind == 4) {
        form->show();
        form->raise();
        form->activateWindow();
    } else {
        result = services().runModal(*form, shown);
        vkMsgFormKapat();
    }
    QCoreApplication::processEvents();
    return result;
}

bool vkMsgOnay(const QString &message, bool abortFlag, int image)
{
    const bool ok = vkMsgFormGoster(message, 1, QString(), image) == vkMrOk;
    if (abortFlag && !ok)
        vkAbort();
    return ok;
}

bool vkMsgEvetHayir(const QString &message, bool abortFlag, int image, Dataset *dataset)
{
    const bool yes = vkMsgFormGoster(message, 2, QStringLiteral("İşlem Bilgisi"), image) == vkMrYes;
    if (abortFlag && !yes) {
        if (dataset)
            dataset->enableControls();
        vkAbort();
    }
    return yes;
}

bool vkMsgEvetHayirIptal(const QString &message, bool abortFlag, int image)
{
    const int answer = vkMsgFormGoster(message, 3, QStringLiteral("İşlem Bilgisi"), image);
    if (answer == vkMrYes)
        return true;
    if (answer != vkMrNo && abortFlag)
        vkAbort();
    return false;
}

void vkMsgBilgi(const QString &message, const QString &title, QWidget *control, int iconType,
                int visibleMs)
{
    if (message.isEmpty())
        return;
    if (control) {
        const QString header = title.isEmpty() ? QStringLiteral("Bilgi") : title;
        ShownMessage shown;
        shown.channel = ShownMessage::Channel::Balloon;
        shown.title = header;
        shown.text = message;
        shown.kind = iconType;
        shown.control = control->objectName();
        shown.timeMs = visibleMs;
        services().record(shown);
        balon()->showAt(control, header, message, balonIkonu(iconType), visibleMs);
        return;
    }
    vkMsgFormGoster(message, 0, title.isEmpty() ? QStringLiteral("İşlem Bilgisi") : title,
                    iconType);
}

void vkMsgUyariDur(bool condition, const QString &message, QWidget *control, Dataset *dataset)
{
    if (!condition)
        return;
    vkMsgBilgi(message, QString(), control, 7, 5000);
    if (control)
        vkOdakla(control);
    if (dataset)
        dataset->enableControls();
    vkAbort();
}

void vkTrayBalon(const QString &title, const QString &text, int kind, int delayMs)
{
    ShownMessage shown;
    shown.channel = ShownMessage::Channel::Tray;
    shown.title = title;
    shown.text = text;
    shown.kind = kind;
    shown.timeMs = delayMs;
    services().record(shown);
    services().trayBalloon(title, text, kind, delayMs);
    QCoreApplication::processEvents();
}

IniFile &vkHataLogIni()
{
    static std::unique_ptr<IniFile> ini;
    if (!ini)
        ini = std::make_unique<IniFile>(vkProgramKlasoru() + QStringLiteral("HataLog.ini"));
    return *ini;
}

void vkHataLogYaz(const QString &message, const QString &title, const QString &section)
{
    IniFile &log = vkHataLogIni();
    vkSonHata = message;
    const QString time = services().now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // Two entries of the same millisecond get a running suffix instead of replacing.
    QString key = time;
    for (int n = 2; log.contains(section, key); ++n)
        key = time + QLatin1Char('-') + QString::number(n);
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("##"));
    text.replace(QLatin1Char('\r'), QStringLiteral("##"));
    text.replace(QLatin1Char('\n'), QStringLiteral("##"));
    // The log serves the error paths of every operation: a log that cannot be written (a
    // read-only program folder, a full disk) must not turn their own message into a crash.
    try {
        log.write(section, key, title + QStringLiteral(" - ") + text);
    } catch (const EHata &e) {
        qWarning("%s", qUtf8Printable(e.message()));
    }
}
