#include "NumberEdit.h"
#include "CalculatorPopup.h"
#include "NumberText.h"
#include "PopupPlacement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QValidator>

#include <cmath>
#include <utility>

namespace {

// Lets through what can become a number of the pattern: digits, "." groups, one "," with
// no more decimals than the pattern shows, a leading "-".
class NumberValidator : public QValidator
{
public:
    explicit NumberValidator(QObject *parent) : QValidator(parent) {}
    int maxDecimals = 2;

    State validate(QString &input, int &) const override
    {
        const QString t = input.trimmed();
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u',' &&
                !(c == u'-' && i == 0))
                return Invalid;
        }
        const qsizetype comma = t.indexOf(u',');
        if (comma >= 0 && (maxDecimals == 0 || t.indexOf(u',', comma + 1) >= 0 ||
                           t.size() - comma - 1 > maxDecimals || t.indexOf(u'.', comma) >= 0))
            return Invalid;
        const NumberText::ParseStatus status = NumberText::parse(t).status;
        return status == NumberText::ParseStatus::Invalid ? Intermediate : Acceptable;
    }
};

NumberText::Pattern editPattern(const NumberText::Pattern &display)
{
    NumberText::Pattern p = display;
    p.grouping = false;
    p.prefix.clear();
    p.suffix.clear();
    return p;
}

} // namespace

NumberEdit::NumberEdit(QWidget *parent) : QLineEdit(parent)
{
    m_validator = new NumberValidator(this);
    setValidator(m_validator);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDisplayFormat(QStringLiteral(",0.00"));
    connect(this, &QLineEdit::textEdited, this, &NumberEdit::userText);
}

NumberEdit::~NumberEdit() = default;

void NumberEdit::setDisplayFormat(const QString &pattern)
{
    m_pattern = pattern;
    static_cast<NumberValidator *>(m_validator)->maxDecimals =
        NumberText::Pattern::parse(pattern).maxDecimals;
    showValue();
}

void NumberEdit::setValue(std::optional<double> value)
{
    m_value = value && std::isfinite(*value) ? value : std::nullopt;
    showValue();
}

void NumberEdit::showValue()
{
    if (!m_value) {
        setText(QString());
        return;
    }
    const NumberText::Pattern pattern = NumberText::Pattern::parse(m_pattern);
    setText(NumberText::format(*m_value, hasFocus() ? editPattern(pattern) : pattern));
}

void NumberEdit::userText(const QString &text)
{
    const NumberText::ParseResult parsed = NumberText::parse(text);
    if (parsed.status == NumberText::ParseStatus::Invalid)
        return; // not yet a number ("-", "1.2"): the value stays until it is one
    userValue(parsed.status == NumberText::ParseStatus::Empty ? std::nullopt
                                                              : std::optional(parsed.value));
}

void NumberEdit::userValue(std::optional<double> value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit edited();
}

void NumberEdit::focusInEvent(QFocusEvent *event)
{
    showValue(); // before the base class, which selects the text for a tab focus
    QLineEdit::focusInEvent(event);
    const bool wasLeft = std::exchange(m_leftWithWindow, false);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        m_selectOnRelease = true; // the press places the caret after this
        break;
    case Qt::PopupFocusReason:
        break; // back from a menu of its own
    case Qt::ActiveWindowFocusReason:
        if (wasLeft)
            break;   // the user comes back to the caret they left
        selectAll(); // the field a window opens with
        break;
    default:
        selectAll();
    }
}

void NumberEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(m_selectOnRelease, false) && !hasSelectedText())
        selectAll();
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    m_leftWithWindow = event->reason() == Qt::ActiveWindowFocusReason;
    QLineEdit::focusOutEvent(event);
    // A popup (context menu) takes the focus for a moment; keep the typed text then.
    if (event->reason() != Qt::PopupFocusReason)
        showValue();
}

void NumberEdit::setCalculatorEnabled(bool on)
{
    if (on == isCalculatorEnabled())
        return;
    if (!on) {
        delete m_calculatorAction;
        m_calculatorAction = nullptr;
        return;
    }
    QIcon icon = QIcon::fromTheme(QStringLiteral("accessories-calculator"));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ArrowDown);
    m_calculatorAction = addAction(icon, QLineEdit::TrailingPosition);
    m_calculatorAction->setObjectName(QStringLiteral("calculator"));
    m_calculatorAction->setVisible(!isReadOnly());
    connect(m_calculatorAction, &QAction::triggered, this, &NumberEdit::showCalculator);
}

QWidget *NumberEdit::calculator() const
{
    return m_calculator;
}

void NumberEdit::showCalculator()
{
    if (m_calculator || isReadOnly())
        return;
    auto *popup = new CalculatorPopup(m_value.value_or(0), this);
    connect(popup, &CalculatorPopup::accepted, this, [this](double result) {
        userValue(result);
        showValue();
    });
    m_calculator = popup;
    placePopupBelow(popup, this);
    popup->show();
    popup->setFocus();
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (isCalculatorEnabled() &&
        (event->key() == Qt::Key_F4 ||
         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)))) {
        showCalculator();
        return;
    }
    if (event->key() == Qt::Key_Period && (event->modifiers() & Qt::KeypadModifier)) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","),
                        event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A read-only edit offers no popup.
    if (event->type() == QEvent::ReadOnlyChange && m_calculatorAction)
        m_calculatorAction->setVisible(!isReadOnly());
}
