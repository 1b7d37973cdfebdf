#pragma once
// The designer's list of data sources and their fields; items drag as [Alias."Field"] text.

#include <QTreeWidget>

class ReportData;

class FieldTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FieldTree(QWidget *parent = nullptr);
    // Sources with their fields, then the variables under their own heading.
    void fill(const ReportData *data, const QString &variablesHeading);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
};
