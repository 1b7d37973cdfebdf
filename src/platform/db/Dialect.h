#pragma once
// The only place where the SQL of the two engines differs. One object per engine.

#include <QString>

enum class FieldType;

enum class DbEngine
{
    SQLite,
    PostgreSQL
};

class Dialect
{
public:
    enum class DatePart
    {
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Second
    };

    static const Dialect &of(DbEngine engine);

    DbEngine engine() const { return m_engine; }

    // " LIMIT n", appended after ORDER BY (in place of "TOP n" after SELECT).
    QString limit(int rows) const;
    // " RETURNING <key>": the new key of an INSERT comes back as a one-row result.
    QString returning(const QString &keyColumn) const;
    // The function that replaces ISNULL(a, b).
    QString ifNull() const { return QStringLiteral("COALESCE"); }
    // Explicit null placement for ORDER BY (the engines disagree on the default).
    QString nullsFirst() const { return QStringLiteral(" NULLS FIRST"); }
    QString nullsLast() const { return QStringLiteral(" NULLS LAST"); }
    // The collation of the program's own text order and comparisons: " COLLATE TURKISH" on
    // SQLite (registered on every connection; the file itself names only built-in
    // collations), nothing on PostgreSQL (its databases are created with ICU tr-TR).
    QString textCollation() const;
    // One ORDER BY term with nulls lowest on both engines (first ascending, last
    // descending); text terms in the Turkish order.
    QString orderBy(const QString &expression, Qt::SortOrder order = Qt::AscendingOrder,
                    bool text = false) const;
    // Put after a LIKE pattern: no escape character, so a backslash is an ordinary character
    // and only "%" and "_" are wildcards on both engines (PostgreSQL's LIKE escapes with a
    // backslash unless told otherwise; SQLite's has no escape unless given one).
    QString likeWithoutEscape() const;
    // An expression as text for a LIKE comparison, in one form on both engines: text as it
    // is; whole numbers in digits and other numbers in up to 15 significant digits with a
    // point ("100", "-12.5"); date-times as "dd.MM.yyyy HH:mm:ss", as the program shows them
    // in its lists. An expression of unknown type is cast to text on PostgreSQL (whose text
    // functions take text only) and left to SQLite's own conversion.
    QString asText(const QString &expression, FieldType type) const;
    // The program's case-mapping SQL function, defined on both engines.
    QString upperFunction() const { return QStringLiteral("vk_upper"); }
    // The current local time, to the millisecond, as the engine stores date-times.
    QString now() const;
    // An integer date part of a date-time expression.
    QString datePart(DatePart part, const QString &expression) const;
    // A condition that few rows meet, marked so for the planner (SQLite cannot estimate a
    // condition on a function's result and would otherwise walk an ordering index).
    QString selective(const QString &condition) const;
    // The character length of a text expression.
    QString length(const QString &expression) const;
    // A quoted identifier (database, table, column or alias name).
    static QString quoteIdentifier(const QString &name);
    // A text literal for the few statements that take no parameters (COMMENT ON): quotes
    // doubled; on PostgreSQL a text with a backslash takes the E'' form, so the server's
    // standard_conforming_strings setting cannot change what it means.
    QString textLiteral(const QString &text) const;

private:
    explicit Dialect(DbEngine engine) : m_engine(engine) {}
    DbEngine m_engine;
};
