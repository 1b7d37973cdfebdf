#pragma once
// Drives a modal window from a test: the window's own event loop blocks the caller, so a
// timer looks for it and hands it over once it is up.
// Header only.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs f once the next visible modal top-level window of class T is up (its loop goes on).
template <class T> void modaldaCalistir(std::function<void(T *)> f)
{
    auto *zamanlayici = new QTimer;
    zamanlayici->setInterval(10);
    QObject::connect(zamanlayici, &QTimer::timeout, [zamanlayici, f] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible() && t->isModal()) {
                zamanlayici->stop();
                zamanlayici->deleteLater();
                f(t);
                return;
            }
        }
    });
    zamanlayici->start();
}
