#pragma once
// A shown, active window holding the control under test and a second edit to move the
// focus to, so that focus-out handling runs as in a real form.

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

class EditTestWindow
{
public:
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *other = nullptr;

    template <class Control> Control *add(Control *control)
    {
        control->setParent(window.get());
        window->layout()->addWidget(control);
        return control;
    }

    EditTestWindow()
    {
        auto *layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(other);
    }

    bool show()
    {
        window->setGeometry(100, 100, 320, 160);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};
