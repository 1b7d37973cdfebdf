#include "TvkPencere.h"

#include "Dispatcher.h"
#include "ImageList.h"
#include "PopupEscapeGuard.h"
#include "vkDurum.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TvkPencere::TvkPencere(QWidget *parent) : QDialog(parent)
{
    new PopupEscapeGuard(this);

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
