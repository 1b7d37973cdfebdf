#pragma once
// The schema the program knows: tables and their columns with canonical spelling, type and
// length. PostgreSQL folds unquoted names to lower case and QSQLITE reports no lengths, so
// datasets take a column's name, type and length from here, never from the driver.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

enum class FieldType
{
    Unknown,
    Integer,
    Float,
    Text,
    Memo,
    DateTime
};

struct ColumnDef
{
    QString name; // canonical spelling
    FieldType type = FieldType::Unknown;
    int size = 0; // characters for Text, 0 otherwise
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
};

class SchemaMap
{
public:
    void addTable(const TableDef &table);
    void clear();

    // Case-insensitive lookups; null when unknown.
    const TableDef *table(const QString &name) const;
    const ColumnDef *column(const QString &table, const QString &column) const;
    // A column by name alone: first in the preferred tables (in order), then in any table.
    const ColumnDef *findColumn(const QString &column, const QStringList &preferTables = {}) const;
    // The canonical spelling of any known column name, or the name itself.
    QString canonicalName(const QString &column) const;
    // The known tables named in an SQL text, in order of appearance.
    QStringList tablesIn(const QString &sql) const;
    QStringList tableNames() const;

    // The map the datasets use (set by the program at start).
    static const SchemaMap &current();
    static void setCurrent(const SchemaMap &map);

private:
    QList<TableDef> m_tables;
    QHash<QString, int> m_tableIndex;        // lower-case name -> index
    QHash<QString, QString> m_canonicalName; // lower-case column -> canonical
};
