#include "TvkKayitPenceresi.h"

#include "Dispatcher.h"
#include "ImageList.h"
#include "vkDurum.h"
#include "vkForm.h"
#include "vkFormlar.h"
#include "vkMessages.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

TvkKayitPenceresi::TvkKayitPenceresi(const QString &table, QWidget *parent)
    : TvkPencere(parent), m_baglama(new TvkFormBaglama(table, this))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_baglama, &TvkFormBaglama::degisti, this, [this] { setDegisti(true); });
}

int TvkKayitPenceresi::kayitId() const
{
    return vkFormTag(this);
}

void TvkKayitPenceresi::setKayitId(int id)
{
    setProperty("Tag", id);
}

void TvkKayitPenceresi::kayitEylemleriniKur(QAction *aaYeni, QAction *aaKaydet)
{
    m_yeni = aaYeni;
    m_kaydet = aaKaydet;
    if (vkImg32) {
        aaYeni->setIcon(vkImg32->icon(3));
        aaKaydet->setIcon(vkImg32->icon(0));
    }
    for (QAction *a : {aaYeni, aaKaydet}) {
        a->setShortcutContext(Qt::WindowShortcut);
        ustButonEkle(a);
    }
    connectHandler(aaYeni, &QAction::triggered, this, [this](bool) { yeni(); });
    connectHandler(aaKaydet, &QAction::triggered, this, [this](bool) { kaydet(); });
}

void TvkKayitPenceresi::kisayoluKoru(QAction *action)
{
    m_korunanlar << action;
    const QList<QWidget *> inputs = findChildren<QWidget *>();
    for (QWidget *w : inputs) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
            w->installEventFilter(this);
    }
}

bool TvkKayitPenceresi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *a : std::as_const(m_korunanlar)) {
            if (a->isEnabled() && a->shortcut() == pressed) {
                event->ignore(); // the edit gives the key up; the window's shortcut runs
                return true;
            }
        }
    }
    return TvkPencere::eventFilter(watched, event);
}

void TvkKayitPenceresi::setDegisti(bool degisti)
{
    m_degisti = degisti;
    if (m_yeni)
        m_yeni->setEnabled(!degisti);
    if (m_kaydet)
        m_kaydet->setEnabled(degisti);
    durumGuncellendi();
}

bool TvkKayitPenceresi::kaydiYaz(const QStringList &extraNames, const QVariantList &extraValues)
{
    const int id = vkFormuKaydet(*m_baglama, kayitId(), extraNames, extraValues);
    if (id == -1) {
        // The database refused the row: say why; the user's input stays to be corrected.
        vkMsgBilgi(QStringLiteral("Kayıt yapılamadı.\n") + vkSonHata, windowTitle(), nullptr, 3, 0);
        return false;
    }
    setKayitId(id);
    setDegisti(false);
    return true;
}

bool TvkKayitPenceresi::kapatmayiDene()
{
    if (!m_degisti)
        return true;
    bool kapanabilir = false;
    runHandler([this, &kapanabilir] {
        if (vkMsgEvetHayirIptal(QStringLiteral("Kapatmadan önce kaydetmek ister misiniz?"), true,
                                6))
            kapanabilir = kaydet();
        else
            kapanabilir = true;
    });
    return kapanabilir;
}

void TvkKayitPenceresi::reject()
{
    // Esc, "Kapat" and the close box all end here.
    if (kapatmayiDene())
        TvkPencere::reject();
}
