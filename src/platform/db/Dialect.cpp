/*
 * Builds the SQL fragments that differ between SQLite and PostgreSQL. Each method returns text for
 * the caller to splice into a statement, and nothing here runs SQL. There are two shared
 * instances, one per engine, handed out by of(), and each method branches only on the engine fixed
 * when its instance was built. Fragments that begin with a space (limit, returning, collation,
 * null placement) are meant to be appended straight after the clause before them.
 */
#include "Dialect.h"

#include "SchemaMap.h"

const Dialect &Dialect::of(DbEngine engine)
{
    // Function-local statics are built once, on first call, and that start-up is thread-safe. The
    // references returned therefore stay valid for the rest of the program.
    static const Dialect sqlite(DbEngine::SQLite);
    static const Dialect postgres(DbEngine::PostgreSQL);
    // Any engine other than SQLite gets the PostgreSQL dialect.
    return engine == DbEngine::SQLite ? sqlite : postgres;
}

QString Dialect::limit(int rows) const
{
    return QStringLiteral(" LIMIT %1").arg(rows);
}

QString Dialect::returning(const QString &keyColumn) const
{
    return QStringLiteral(" RETURNING ") + keyColumn;
}

QString Dialect::textCollation() const
{
    return m_engine == DbEngine::SQLite ? QStringLiteral(" COLLATE TURKISH") : QString();
}

QString Dialect::orderBy(const QString &expression, Qt::SortOrder order, bool text) const
{
    QString term = expression;
    // The collation goes before DESC because it binds to the expression. For example,
    // orderBy("name", Qt::DescendingOrder, true) on SQLite gives "name COLLATE TURKISH DESC NULLS
    // LAST".
    if (text)
        term += textCollation();
    if (order == Qt::DescendingOrder)
        return term + QStringLiteral(" DESC") + nullsLast();
    return term + nullsFirst();
}

QString Dialect::likeWithoutEscape() const
{
    return m_engine == DbEngine::PostgreSQL ? QStringLiteral(" ESCAPE ''") : QString();
}

QString Dialect::asText(const QString &expression, FieldType type) const
{
    const bool lite = m_engine == DbEngine::SQLite;
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return expression;
    case FieldType::Integer:
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
    // Example on SQLite: 3.0 equals CAST(3.0 AS INTEGER) = 3, so it gives "3" rather than "3.0".
    // For 2.5, CAST gives 2, which differs, so the plain cast gives "2.5".
    case FieldType::Float:
        // SQLite writes a whole REAL with ".0" and PostgreSQL a double in its shortest exact
        // form; both agree with 15 significant digits and no trailing zeros.
        if (lite)
            return QStringLiteral("CASE WHEN %1 = CAST(%1 AS INTEGER) THEN CAST(CAST(%1 AS "
                                  "INTEGER) AS TEXT) ELSE CAST(%1 AS TEXT) END")
                .arg(expression);
        return QStringLiteral("CAST(CAST(%1 AS NUMERIC) AS TEXT)").arg(expression);
    case FieldType::DateTime:
        // SQLite holds the stored text, PostgreSQL a timestamp; neither form is what a user
        // reads in a list.
        if (lite)
            return QStringLiteral("strftime('%d.%m.%Y %H:%M:%S', %1)").arg(expression);
        return QStringLiteral("to_char(%1, 'DD.MM.YYYY HH24:MI:SS')").arg(expression);
    case FieldType::Unknown:
        // Unknown falls out of the switch to the engine-specific default below.
        break;
    }
    return lite ? expression : QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
}

QString Dialect::now() const
{
    if (m_engine == DbEngine::SQLite)
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f','now','localtime')");
    return QStringLiteral("LOCALTIMESTAMP(3)");
}

QString Dialect::datePart(DatePart part, const QString &expression) const
{
    if (m_engine == DbEngine::SQLite) {
        // Both arrays are indexed by int(part), so their order must match the DatePart enum, from
        // Year to Second.
        static const char *const formats[] = {"%Y", "%m", "%d", "%H", "%M", "%S"};
        // The outer CAST turns strftime's zero-padded text, such as "07", into the integer 7.
        return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)")
            .arg(QLatin1String(formats[int(part)]), expression);
    }
    static const char *const fields[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    // EXTRACT yields a non-integer type on PostgreSQL, and the cast gives the caller an integer as
    // on SQLite.
    return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)")
        .arg(QLatin1String(fields[int(part)]), expression);
}

QString Dialect::selective(const QString &condition) const
{
    if (m_engine == DbEngine::SQLite)
        return QStringLiteral("likelihood(") + condition + QStringLiteral(", 0.01)");
    return condition;
}

QString Dialect::length(const QString &expression) const
{
    return QStringLiteral("LENGTH(") + expression + QLatin1Char(')');
}

QString Dialect::quoteIdentifier(const QString &name)
{
    QString quoted = name;
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Dialect::textLiteral(const QString &text) const
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Only PostgreSQL with a backslash takes this path. For example, C:\x becomes E'C:\\x'. Other
    // text stays in the plain quoted form.
    if (m_engine == DbEngine::PostgreSQL && quoted.contains(QLatin1Char('\\'))) {
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        return QStringLiteral("E'") + quoted + QLatin1Char('\'');
    }
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
