#include "SchemaMap.h"

#include <QRegularExpression>
#include <algorithm>

void SchemaMap::addTable(const TableDef &table)
{
    const QString key = table.name.toLower();
    if (const auto it = m_tableIndex.constFind(key); it != m_tableIndex.constEnd())
        m_tables[*it] = table;
    else {
        m_tableIndex.insert(key, int(m_tables.size()));
        m_tables.append(table);
    }
    for (const ColumnDef &c : table.columns) {
        if (!m_canonicalName.contains(c.name.toLower()))
            m_canonicalName.insert(c.name.toLower(), c.name);
    }
}

void SchemaMap::clear()
{
    m_tables.clear();
    m_tableIndex.clear();
    m_canonicalName.clear();
}

const TableDef *SchemaMap::table(const QString &name) const
{
    const auto it = m_tableIndex.constFind(name.toLower());
    return it == m_tableIndex.constEnd() ? nullptr : &m_tables.at(*it);
}

const ColumnDef *SchemaMap::column(const QString &tableName, const QString &columnName) const
{
    const TableDef *t = table(tableName);
    if (!t)
        return nullptr;
    for (const ColumnDef &c : t->columns) {
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const ColumnDef *SchemaMap::findColumn(const QString &columnName,
                                       const QStringList &preferTables) const
{
    for (const QString &t : preferTables) {
        if (const ColumnDef *c = column(t, columnName))
            return c;
    }
    for (const TableDef &t : m_tables) {
        if (const ColumnDef *c = column(t.name, columnName))
            return c;
    }
    return nullptr;
}

QString SchemaMap::canonicalName(const QString &columnName) const
{
    return m_canonicalName.value(columnName.toLower(), columnName);
}

QStringList SchemaMap::tablesIn(const QString &sql) const
{
    QList<std::pair<qsizetype, QString>> found;
    for (const TableDef &t : m_tables) {
        const QRegularExpression word(
            QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(t.name)),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = word.match(sql);
        if (m.hasMatch())
            found.append({m.capturedStart(), t.name});
    }
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto &f : found)
        names.append(f.second);
    return names;
}

QStringList SchemaMap::tableNames() const
{
    QStringList names;
    for (const TableDef &t : m_tables)
        names.append(t.name);
    return names;
}

namespace {
SchemaMap &currentMap()
{
    static SchemaMap map;
    return map;
}
} // namespace

const SchemaMap &SchemaMap::current()
{
    return currentMap();
}

void SchemaMap::setCurrent(const SchemaMap &map)
{
    currentMap() = map;
}
