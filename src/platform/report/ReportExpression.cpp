#include "ReportExpression.h"

namespace ReportExpressions {

namespace {

QString stripAngles(QString s)
{
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>')))
        s = s.mid(1, s.size() - 2).trimmed();
    return s;
}

bool isPlainName(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

// Alias."Field" / Alias.Field / Alias (when a bare alias is allowed).
bool parseReference(const QString &text, bool aliasOnlyAllowed, QString *alias, QString *field)
{
    const QString s = stripAngles(text);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (!aliasOnlyAllowed || !isPlainName(s))
            return false;
        *alias = s;
        field->clear();
        return true;
    }
    const QString a = s.left(dot).trimmed();
    QString f = s.mid(dot + 1).trimmed();
    if (!isPlainName(a))
        return false;
    if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"'))) {
        f = f.mid(1, f.size() - 2);
        if (f.isEmpty() || f.contains(QLatin1Char('"')))
            return false;
    } else if (!isPlainName(f)) {
        return false;
    }
    *alias = a;
    *field = f;
    return true;
}

} // namespace

bool parse(const QString &inner, ReportExpression *out)
{
    const QString s = inner.trimmed();
    const auto is = [&s](const char *word) {
        return s.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    ReportExpression e;
    if (is("Page#")) {
        e.kind = ReportExpression::Kind::Page;
    } else if (is("TotalPages#")) {
        e.kind = ReportExpression::Kind::TotalPages;
    } else if (is("Line#")) {
        e.kind = ReportExpression::Kind::Line;
    } else if (is("Date")) {
        e.kind = ReportExpression::Kind::Date;
    } else if (is("Time")) {
        e.kind = ReportExpression::Kind::Time;
    } else {
        const qsizetype open = s.indexOf(QLatin1Char('('));
        if (open > 0 && s.endsWith(QLatin1Char(')')) && !s.left(open).contains(QLatin1Char('.'))) {
            static const struct
            {
                const char *name;
                ReportExpression::Function function;
            } functions[] = {{"SUM", ReportExpression::Function::Sum},
                             {"COUNT", ReportExpression::Function::Count},
                             {"AVG", ReportExpression::Function::Avg},
                             {"MIN", ReportExpression::Function::Min},
                             {"MAX", ReportExpression::Function::Max}};
            const QString name = s.left(open).trimmed();
            bool known = false;
            for (const auto &f : functions) {
                if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
                    e.function = f.function;
                    known = true;
                }
            }
            if (!known)
                return false;
            QString argument = s.mid(open + 1, s.size() - open - 2);
            // A band name after a comma (as other report tools write it) is not needed here.
            const qsizetype lastQuote = argument.lastIndexOf(QLatin1Char('"'));
            const qsizetype comma =
                argument.indexOf(QLatin1Char(','), qMax<qsizetype>(0, lastQuote));
            if (comma >= 0)
                argument.truncate(comma);
            e.kind = ReportExpression::Kind::Aggregate;
            if (!parseReference(argument, e.function == ReportExpression::Function::Count, &e.alias,
                                &e.field))
                return false;
        } else {
            e.kind = ReportExpression::Kind::Field;
            if (!parseReference(s, false, &e.alias, &e.field))
                return false;
        }
    }
    e.text = QLatin1Char('[') + inner + QLatin1Char(']');
    *out = e;
    return true;
}

QList<ReportExpression> parseText(const QString &text)
{
    QList<ReportExpression> parts;
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty()) {
            ReportExpression e;
            e.text = literal;
            parts.append(e);
            literal.clear();
        }
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // Find the closing bracket outside quotes.
        qsizetype j = i + 1;
        bool quoted = false;
        while (j < n && (quoted || text.at(j) != QLatin1Char(']'))) {
            if (text.at(j) == QLatin1Char('"'))
                quoted = !quoted;
            ++j;
        }
        ReportExpression e;
        if (j < n && parse(text.mid(i + 1, j - i - 1), &e)) {
            flush();
            parts.append(e);
            i = j + 1;
        } else {
            literal += c;
            ++i;
        }
    }
    flush();
    return parts;
}

QString fieldReference(const QString &alias, const QString &field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(alias, field);
}

} // namespace ReportExpressions
