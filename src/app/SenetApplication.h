#pragma once
// The program's application object: an exception that reaches the event loop is handed to
// the crash reporter (a silent abort is dropped) instead of ending the process.

#include <QApplication>

class SenetApplication : public QApplication
{
    Q_OBJECT
public:
    SenetApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
