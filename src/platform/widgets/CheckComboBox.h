#pragma once
// A combo box whose list has a check box on every item; several items can be ticked. Items
// are added with QComboBox's addItem(text, value) / addItems(texts): the value (user data)
// is optional, an item without one stands for its own text. The box shows the ticked items' texts
// joined with the separator given by the caller (a caller may clear that text until the ticks
// change). Clicking an item (or Space on it) ticks
// or clears it and keeps the list open.
//
// edited() is emitted only when the user ticks or clears an item; the setters never emit it.

#include <QComboBox>

class QStandardItemModel;

class CheckComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CheckComboBox(QWidget *parent = nullptr);

    QString separator() const { return m_separator; }
    void setSeparator(const QString &separator);

    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    void setAllChecked(bool checked);

    QStringList itemTexts() const;
    QStringList checkedTexts() const;
    // Values of the ticked items in item order (the text for an item without value).
    QStringList checkedValues() const;
    // Ticks exactly the items whose value (or text, for items without value) is listed.
    void setCheckedValues(const QStringList &values);

    // The ticked texts joined with the separator.
    QString checkedText() const;
    // What the box shows: the ticked texts, or nothing after clearShownText() until the ticks
    // change again.
    QString shownText() const;
    void clearShownText();

signals:
    void edited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString valueAt(int index) const;
    void toggle(int index);
    void refresh();
    void makeCheckable(int first, int last);

    QStandardItemModel *m_model = nullptr;
    QString m_separator = QStringLiteral(",");
    bool m_textCleared = false;
};
