#include "TrayPopup.h"

#include "vkDurum.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QSystemTrayIcon::MessageIcon trayIcon(int kind)
{
    switch (kind) {
    case 1:
        return QSystemTrayIcon::Critical;
    case 2:
        return QSystemTrayIcon::Information;
    case 3:
        return QSystemTrayIcon::Warning;
    default:
        return QSystemTrayIcon::NoIcon;
    }
}

QPointer<QFrame> cornerPopup;

void showCornerPopup(const QString &title, const QString &text, int ms)
{
    delete cornerPopup;
    auto *popup = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->setObjectName(QStringLiteral("TrayPopup"));
    popup->setStyleSheet(QStringLiteral(
        "#TrayPopup { background: #ffffff; border: 2px solid #193d52; border-radius: 6px; }"
        "QLabel#baslik { color: #193d52; font-weight: bold; }"));
    auto *layout = new QVBoxLayout(popup);
    auto *header = new QLabel(title, popup);
    header->setObjectName(QStringLiteral("baslik"));
    auto *body = new QLabel(text, popup);
    body->setWordWrap(true);
    body->setMaximumWidth(360);
    layout->addWidget(header);
    layout->addWidget(body);
    popup->adjustSize();

    QRect area;
    if (QWidget *main = vkTepsiSimgesi ? qobject_cast<QWidget *>(vkTepsiSimgesi->parent())
                                       : QApplication::activeWindow())
        area = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    popup->move(area.right() - popup->width() - 12, area.bottom() - popup->height() - 12);
    popup->show();
    QTimer::singleShot(ms > 0 ? ms : 5000, popup, &QWidget::close);
    cornerPopup = popup;
}

} // namespace

void showTrayBalloon(const QString &title, const QString &text, int kind, int ms)
{
    if (vkTepsiSimgesi && QSystemTrayIcon::isSystemTrayAvailable() &&
        QSystemTrayIcon::supportsMessages()) {
        // Switching the icon off and on shows the new balloon at once.
        vkTepsiSimgesi->hide();
        vkTepsiSimgesi->show();
        vkTepsiSimgesi->showMessage(title, text, trayIcon(kind), ms);
        return;
    }
    showCornerPopup(title, text, ms);
}
