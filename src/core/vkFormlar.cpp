#include "vkFormlar.h"

#include "Services.h"
#include "vkDurum.h"
#include "vkGenelFormU.h"
#include "vkMessages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QWindow>
#include <memory>

namespace {

QPointer<QWidget> anaPencere;

const char *const tagOzelligi = "Tag";

// Ends a local loop when its window is hidden or destroyed.
class GizlenmeIzleyici : public QObject
{
public:
    GizlenmeIzleyici(QWidget *form, QEventLoop *loop) : QObject(form), m_loop(loop)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

// A modal screen belongs to the main window but stands for the screen it was opened from:
// with that screen as its transient parent the window manager hands the focus back to it,
// and it is raised again afterwards, so the main window does not come up over it.
void modalCalistir(QWidget *form)
{
    QPointer<QWidget> acan = QApplication::activeWindow();
    if (acan && (acan == form || acan == form->parentWidget()))
        acan = nullptr;
    if (acan && acan->windowHandle()) {
        form->winId();
        form->windowHandle()->setTransientParent(acan->windowHandle());
    }
    const auto geriVer = qScopeGuard([acan] {
        if (acan && acan->isVisible()) {
            acan->raise();
            acan->activateWindow();
        }
    });
    if (auto *dialog = qobject_cast<QDialog *>(form)) {
        dialog->exec();
        return;
    }
    QEventLoop loop;
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    new GizlenmeIzleyici(form, &loop); // owned by the form
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    if (form->isVisible())
        loop.exec();
}

} // namespace

void vkAnaPencereAyarla(QWidget *pencere)
{
    anaPencere = pencere;
}

QWidget *vkAnaPencere()
{
    if (anaPencere)
        return anaPencere;
    const QWidgetList pencereler = QApplication::topLevelWidgets();
    for (QWidget *w : pencereler) {
        if (qobject_cast<QMainWindow *>(w))
            return w;
    }
    return nullptr;
}

int vkFormTag(const QWidget *form)
{
    return form ? form->property(tagOzelligi).toInt() : 0;
}

QWidget *vkFormAcIc(QWidget *form, int tag, bool modal, bool gosterme)
{
    // A screen is a window of its own even with the main window as its parent.
    if (!form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    QPalette palet = form->palette();
    palet.setColor(QPalette::Window, Qt::white);
    form->setPalette(palet);
    form->setAutoFillBackground(true);
    form->setProperty(tagOzelligi, tag);
    if (modal) {
        QPointer<QWidget> izle(form);
        modalCalistir(form);
        delete izle.data();
        return nullptr;
    }
    if (!gosterme)
        form->show();
    return form;
}

QWidget *vkAktifForm()
{
    QWidget *ana = vkAnaPencere();
    QWidget *aktif = QApplication::activeWindow();
    if (ana && aktif) {
        const QObjectList cocuklar = ana->children();
        for (QObject *o : cocuklar) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isWindow() && w == aktif)
                return w;
        }
    }
    return ana;
}

void vkFormlariKapat()
{
    if (!vkGenelForm)
        return;
    const QObjectList cocuklar = vkGenelForm->children();
    for (auto it = cocuklar.crbegin(); it != cocuklar.crend(); ++it) {
        auto *form = qobject_cast<QWidget *>(*it);
        if (!form || !form->isWindow() || form->objectName() == QLatin1String("KullaniciGirisi"))
            continue;
        // Hiding does not run the close handler; the window goes without its questions.
        form->hide();
        delete form;
    }
}

bool vkDosyaAc(const QString &dosya, const QString &parametreler)
{
    const QFileInfo bilgi(dosya);
    if (bilgi.isFile() && bilgi.isExecutable())
        return services().startProgram(dosya, QProcess::splitCommand(parametreler));
    return services().openFile(dosya);
}

void vkCiktiDosyasiniAc(const QString &dosya, QWidget *yer)
{
    if (vkDosyaAc(dosya))
        return;
    const QFileInfo bilgi(dosya);
    vkMsgBilgi(QStringLiteral("\"%1\" dosyası kaydedildi, ancak bilgisayarda bu tür dosyaları "
                              "açacak bir program bulunamadı.\r\nDosyanın klasörü: %2")
                   .arg(bilgi.fileName(), QDir::toNativeSeparators(bilgi.absolutePath())),
               QStringLiteral("Dosya Açılamadı"), yer, 7, 10000);
}
