#pragma once
// Expressions inside the text of report objects, each between square brackets:
//   [Alias."Field name"]  [Alias.Field]     a field of a data source ("<" ">" around allowed)
//   [Page#] [TotalPages#] [Line#]           page number, page count, row number in its band
//   [Date] [Time]                           the run's date and time
//   [SUM(Alias."Field")] [AVG(Alias."Field")] [MIN(...)] [MAX(...)]
//   [COUNT(Alias)] [COUNT(Alias."Field")]   rows, or rows where the field is not empty
// Aggregates run over the rows of the band walking the alias, within the scope of the band
// they are printed in: group header/footer = the group, detail header/footer = the detail rows
// of the master row, page header/footer = the page, data bands = running total, title and
// summary = the whole report. An alias walked by no band is aggregated over all its rows.
// Text that does not parse stays as it is written, brackets included.

#include <QList>
#include <QString>

struct ReportExpression
{
    enum class Kind
    {
        Literal,
        Field,
        Page,
        TotalPages,
        Line,
        Date,
        Time,
        Aggregate
    };
    enum class Function
    {
        Sum,
        Count,
        Avg,
        Min,
        Max
    };

    Kind kind = Kind::Literal;
    QString text;  // the literal text
    QString alias; // field and aggregate
    QString field; // empty for COUNT(Alias)
    Function function = Function::Sum;
};

namespace ReportExpressions {

// One expression without its brackets; false when it is not one.
bool parse(const QString &inner, ReportExpression *out);
// Object text as literal parts and expressions.
QList<ReportExpression> parseText(const QString &text);
// A field reference as written in text: [Alias."Field"].
QString fieldReference(const QString &alias, const QString &field);

} // namespace ReportExpressions
