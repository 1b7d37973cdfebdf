#pragma once
// A throwaway program folder: SENET_HOME points at a temporary folder for the whole test
// executable, set before anything asks for the program folder, and the fixed Turkish
// locale and icon theme are installed as at program start.

#include <QApplication>
#include <QString>
#include <QtTest>

// Call first in main() (SENET_TEST_MAIN does).
void setUpTestHome();
QString testHome();

// QTEST_MAIN with the program's start set-up (test home, locale, icons).
#define SENET_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        setUpTestHome();                                                                           \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
