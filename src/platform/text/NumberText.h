#pragma once
// Numbers as the program writes them, whatever the system locale: "." groups thousands,
// "," separates decimals ("1.234,50"). The grid, the edits and the printed reports all format
// through here, so one amount never shows two ways.
//
// Display patterns: ",0.00" (grouping, at least one integer digit, two decimals), "0.##" (up
// to two decimals shown), "#,##0"; any other characters before or after the digits are
// literal text (double quotes around them are dropped: "%,0.00", ",0.00 TL").

#include <QString>

namespace NumberText {

struct Pattern
{
    bool grouping = false;
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    QString prefix;
    QString suffix;

    // One section: the text up to the first ";" is all that is read.
    static Pattern parse(const QString &pattern);
};

// Rounds half away from zero on the shortest decimal form of the value, so 1,005 with two
// decimals gives "1,01" (the binary double lies just below it). No "-0,00".
QString format(double value, const Pattern &pattern);

// A number without pattern: shortest exact form, "," as decimal separator, no grouping.
QString plain(double value);

// The number a text of format() or plain() shows: rounded the same way, so a value handed on
// as a number (a spreadsheet cell) carries no digits the screen does not show.
double rounded(double value, const Pattern &pattern);
double plainRounded(double value);

// The same pattern in spreadsheet number-format syntax ("#,##0.00").
QString spreadsheetFormat(const Pattern &pattern);

enum class ParseStatus
{
    Empty,
    Valid,
    Invalid
};
struct ParseResult
{
    ParseStatus status = ParseStatus::Empty;
    double value = 0;
};

// Reads "-1.234,5", "1234,5", "0,5", ",5". Spaces around are ignored; "." is accepted only
// as a thousands separator in its right places (so "1.5" is not a number); an optional
// prefix and suffix of the pattern are stripped first.
ParseResult parse(const QString &text, const Pattern &pattern = {});

} // namespace NumberText
