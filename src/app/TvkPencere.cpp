#include "TvkPencere.h"

#include "Dispatcher.h"
#include "ImageList.h"
#include "vkDurum.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Esc reaches a popup's list through the shortcut check first: a combo box closes its list
// there without taking the key, so the window's Esc ("Kapat") would run too. Taking the
// check for the popup leaves the key to the popup.
class PopupEscFilter : public QObject
{
public:
    explicit PopupEscFilter(TvkPencere *window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QWidget *popup = QApplication::activePopupWidget();
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !popup ||
            !popup->parentWidget() || popup->parentWidget()->window() != m_window)
            return QObject::eventFilter(watched, event);
        event->accept();
        m_window->m_popupEsc = true;
        QTimer::singleShot(0, m_window, [w = m_window] { w->m_popupEsc = false; });
        return QObject::eventFilter(watched, event);
    }

private:
    TvkPencere *m_window;
};

TvkPencere::TvkPencere(QWidget *parent) : QDialog(parent)
{
    qApp->installEventFilter(new PopupEscFilter(this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_ustBar = new QWidget(this);
    m_ustBar->setObjectName(QStringLiteral("pnlUstBar"));
    m_ustBar->setAttribute(Qt::WA_StyledBackground);
    m_ustBar->setFixedHeight(40);
    m_ustButonlar = new QHBoxLayout(m_ustBar);
    m_ustButonlar->setContentsMargins(4, 0, 4, 0);
    m_ustButonlar->setSpacing(2);
    m_ustButonlar->addStretch(1);
    layout->addWidget(m_ustBar);

    m_icerik = new QWidget(this);
    m_icerik->setObjectName(QStringLiteral("pnlIcerik"));
    layout->addWidget(m_icerik, 1);

    auto *altBar = new QWidget(this);
    altBar->setObjectName(QStringLiteral("PnlAlt"));
    altBar->setAttribute(Qt::WA_StyledBackground);
    altBar->setFixedHeight(34);
    auto *alt = new QHBoxLayout(altBar);
    alt->setContentsMargins(4, 1, 4, 1);
    m_imgFormIcon = new QLabel(altBar);
    m_imgFormIcon->setObjectName(QStringLiteral("imgFormIcon"));
    m_imgFormIcon->setFixedSize(32, 32);
    m_lblFormIsmi = new QLabel(altBar);
    m_lblFormIsmi->setObjectName(QStringLiteral("lblFormIsmi"));
    m_kapat = new QAction(QStringLiteral("Kapat"), this);
    m_kapat->setObjectName(QStringLiteral("aaKapat"));
    m_kapat->setShortcut(QKeySequence(Qt::Key_Escape));
    m_kapat->setShortcutContext(Qt::WindowShortcut);
    if (vkImg32)
        m_kapat->setIcon(vkImg32->icon(7));
    addAction(m_kapat);
    connect(m_kapat, &QAction::triggered, this, &QWidget::close);
    m_btnKapat = new QToolButton(altBar);
    m_btnKapat->setObjectName(QStringLiteral("BtnKapat"));
    m_btnKapat->setDefaultAction(m_kapat);
    m_btnKapat->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_btnKapat->setAutoRaise(true);
    m_btnKapat->setFocusPolicy(Qt::NoFocus);
    alt->addWidget(m_imgFormIcon);
    alt->addWidget(m_lblFormIsmi, 1);
    alt->addWidget(m_btnKapat);
    layout->addWidget(altBar);
}

void TvkPencere::keyPressEvent(QKeyEvent *event)
{
    // The list closed by this Esc has done with it; QDialog would close the window.
    if (event->key() == Qt::Key_Escape && m_popupEsc) {
        m_popupEsc = false;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TvkPencere::acilisiCalistir(const std::function<void()> &step,
                                 const std::function<bool()> &okundu)
{
    if (runHandler(step) || (okundu && okundu()))
        return;
    m_acilamadi = true;
    // After the show that is under way.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

QToolButton *TvkPencere::ustButonEkle(QAction *action)
{
    auto *button = new QToolButton(m_ustBar);
    button->setObjectName(QStringLiteral("btn") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(24, 24));
    m_ustButonlar->insertWidget(m_ustButonlar->count() - 1, button);
    if (!actions().contains(action))
        addAction(action);
    return button;
}

void TvkPencere::ustBaraEkle(QWidget *widget, int stretch)
{
    widget->setParent(m_ustBar);
    m_ustButonlar->insertWidget(m_ustButonlar->count() - 1, widget, stretch);
}

void TvkPencere::setUstBarGorunur(bool visible)
{
    m_ustBar->setVisible(visible);
}

void TvkPencere::altBariGuncelle(int imageIndex)
{
    m_lblFormIsmi->setText(windowTitle());
    if (vkImg32)
        m_imgFormIcon->setPixmap(vkImg32->pixmap(imageIndex));
}

void vkStilSayfasiniYukle()
{
    QFile file(QStringLiteral(":/senet/senet.qss"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}
