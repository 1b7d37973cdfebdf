#pragma once
// An edit for a number that may be empty (no value, stored as NULL). Without the focus it
// shows the value in its display pattern (",0.00" gives "1.234,50"); with the focus it shows
// the value without grouping for typing. "," is the decimal separator; "." from the keypad
// types one too. Text that is not a number when the edit loses the focus goes back to the
// last value. Entered by Tab, by the mouse or by the program, the edit selects its text, so
// that what is typed replaces the value shown (a caret before or after "0,00" would make
// "1200" into 12.000 or lose it against the decimals' limit); a drag keeps its selection.
//
// edited() is emitted only when the user changes the value (typing, pasting, the
// calculator); setValue() never emits it, so loading a record does not mark a form changed.

#include <QLineEdit>
#include <QPointer>

#include <optional>

class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberEdit(QWidget *parent = nullptr);
    ~NumberEdit() override;

    // Pattern as in NumberText; also limits the decimals that can be typed.
    void setDisplayFormat(const QString &pattern);
    QString displayFormat() const { return m_pattern; }

    std::optional<double> value() const { return m_value; }
    double valueOr(double fallback) const { return m_value.value_or(fallback); }
    // The value is kept exactly; only its display is rounded.
    void setValue(std::optional<double> value);

    // A button in the edit (and F4 / Alt+Down) opens a small calculator on the value; its
    // result becomes the value as a user edit. Off by default.
    void setCalculatorEnabled(bool on);
    bool isCalculatorEnabled() const { return m_calculatorAction != nullptr; }
    void showCalculator();
    QWidget *calculator() const; // while shown, else null

signals:
    void edited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showValue();
    void userText(const QString &text);
    void userValue(std::optional<double> value);

    QString m_pattern;
    std::optional<double> m_value;
    QValidator *m_validator = nullptr;
    QAction *m_calculatorAction = nullptr;
    QPointer<QWidget> m_calculator;
    bool m_selectOnRelease = false; // entered by a click: select once the click is done
    bool m_leftWithWindow = false;  // the focus went with its window, to come back with it
};
