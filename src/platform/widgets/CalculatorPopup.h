#pragma once
// The number edit's calculator: a popup with a display and keys. Typing works as on the
// keys; Enter (or the tick key) evaluates and hands the result over, Escape closes it
// without a result.

#include "CalculatorEngine.h"

#include <QFrame>

class QLabel;

class CalculatorPopup : public QFrame
{
    Q_OBJECT
public:
    explicit CalculatorPopup(double start, QWidget *parent);

    const CalculatorEngine &engine() const { return m_engine; }
    void press(QChar key);
    void accept();

signals:
    void accepted(double value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CalculatorEngine m_engine;
    QLabel *m_display = nullptr;
};
