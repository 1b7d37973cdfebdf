#include "CheckComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr int ValueRole = Qt::UserRole; // where QComboBox::addItem puts its user data

} // namespace

CheckComboBox::CheckComboBox(QWidget *parent) : QComboBox(parent)
{
    m_model = new QStandardItemModel(this);
    setModel(m_model);
    // Plain check boxes in the list, whatever delegate the style would pick for popups.
    view()->setItemDelegate(new QStyledItemDelegate(this));
    // Filters run last-installed first, so these see the events before the popup's own.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(m_model, &QStandardItemModel::dataChanged, this, &CheckComboBox::refresh);
    connect(m_model, &QStandardItemModel::rowsRemoved, this, &CheckComboBox::refresh);
    connect(m_model, &QStandardItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { makeCheckable(first, last); });
}

void CheckComboBox::makeCheckable(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        QStandardItem *item = m_model->item(i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        if (!item->data(Qt::CheckStateRole).isValid())
            item->setCheckState(Qt::Unchecked);
    }
}

void CheckComboBox::setSeparator(const QString &separator)
{
    m_separator = separator;
    refresh();
}

bool CheckComboBox::isChecked(int index) const
{
    const QStandardItem *item = m_model->item(index);
    return item && item->checkState() == Qt::Checked;
}

void CheckComboBox::setChecked(int index, bool checked)
{
    if (QStandardItem *item = m_model->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckComboBox::setAllChecked(bool checked)
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        setChecked(i, checked);
}

QString CheckComboBox::valueAt(int index) const
{
    const QStandardItem *item = m_model->item(index);
    const QVariant value = item->data(ValueRole);
    return value.isValid() ? value.toString() : item->text();
}

QStringList CheckComboBox::itemTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_model->rowCount(); ++i)
        texts << m_model->item(i)->text();
    return texts;
}

QStringList CheckComboBox::checkedTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (isChecked(i))
            texts << m_model->item(i)->text();
    }
    return texts;
}

QStringList CheckComboBox::checkedValues() const
{
    QStringList values;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (isChecked(i))
            values << valueAt(i);
    }
    return values;
}

void CheckComboBox::setCheckedValues(const QStringList &values)
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        setChecked(i, values.contains(valueAt(i)));
}

QString CheckComboBox::checkedText() const
{
    return checkedTexts().join(m_separator);
}

QString CheckComboBox::shownText() const
{
    return m_textCleared ? QString() : checkedText();
}

void CheckComboBox::clearShownText()
{
    m_textCleared = true;
    update();
}

void CheckComboBox::toggle(int index)
{
    if (index < 0 || index >= m_model->rowCount())
        return;
    setChecked(index, !isChecked(index));
    emit edited();
}

void CheckComboBox::refresh()
{
    m_textCleared = false;
    setToolTip(checkedText());
    update();
}

bool CheckComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = view()->indexAt(mouse->position().toPoint());
            if (index.isValid() && mouse->button() == Qt::LeftButton) {
                toggle(index.row());
                return true; // the list stays open: its own handler would close it
            }
        }
    } else if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space) {
            toggle(view()->currentIndex().row());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = shownText();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
