#include "SenetApplication.h"

#include "Dispatcher.h"

SenetApplication::SenetApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool SenetApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    runHandler([&] { result = QApplication::notify(receiver, event); });
    return result;
}
