#pragma once
// Numbers as the program writes them, whatever the system locale: "." groups thousands,
// "," separates decimals ("1.234,50"). Display patterns follow the grid's syntax: ",0.00"
// (grouping, at least one integer digit, two decimals), "0.##" (up to two decimals shown),
// with any other characters before or after kept as literal text.

#include <QString>

#include <optional>

namespace NumberText {

struct Pattern
{
    bool grouping = false;
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    QString prefix;
    QString suffix;

    static Pattern parse(const QString &pattern);
};

// Rounds half away from zero on the shortest decimal form of the value, so 1,005 with two
// decimals gives "1,01" (the binary double lies just below it).
QString format(double value, const Pattern &pattern);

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
