#include "FieldTree.h"

#include "ReportDataSource.h"
#include "ReportExpression.h"

#include <QMimeData>

FieldTree::FieldTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FieldTree::fill(const ReportData *data, const QString &variablesHeading)
{
    clear();
    if (data) {
        for (const ReportDataSource *source : data->sources()) {
            auto *top = new QTreeWidgetItem(this, {source->alias()});
            top->setFlags(Qt::ItemIsEnabled);
            for (const QString &field : source->fieldNames()) {
                auto *item = new QTreeWidgetItem(top, {field});
                item->setData(0, Qt::UserRole,
                              ReportExpressions::fieldReference(source->alias(), field));
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            }
        }
    }
    auto *variables = new QTreeWidgetItem(this, {variablesHeading});
    variables->setFlags(Qt::ItemIsEnabled);
    for (const char *name : {"Page#", "TotalPages#", "Date", "Time", "Line#"}) {
        auto *item = new QTreeWidgetItem(variables, {QString::fromLatin1(name)});
        item->setData(0, Qt::UserRole,
                      QLatin1Char('[') + QString::fromLatin1(name) + QLatin1Char(']'));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    expandAll();
}

QStringList FieldTree::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData *FieldTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    if (items.isEmpty() || !items.first()->data(0, Qt::UserRole).isValid())
        return nullptr;
    auto *mime = new QMimeData;
    mime->setText(items.first()->data(0, Qt::UserRole).toString());
    return mime;
}
