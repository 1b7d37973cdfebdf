#pragma once
// Small value types shared by the grid's parts: styles, summaries, texts and the hooks a
// caller installs (text compare, upper case, row colours).

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Font weight and colours of a header or of a column's cells; unset parts keep the default.
struct CellStyle
{
    std::optional<bool> bold;
    QColor text;
    QColor background;

    bool isEmpty() const { return !bold && !text.isValid() && !background.isValid(); }
};

// Colours a caller gives one data row (for example by a status column).
struct RowColors
{
    std::optional<QColor> text;
    std::optional<QColor> background;
};

enum class SummaryKind
{
    Sum,
    Average,
    Count,
    Min,
    Max
};

// One footer (and group) summary of a column. An empty format falls back to the column's
// display format.
struct SummaryItem
{
    SummaryKind kind = SummaryKind::Sum;
    QString format;

    friend bool operator==(const SummaryItem &, const SummaryItem &) = default;
};

// Every text the grid shows; the caller passes them in its own language.
struct GridTexts
{
    QString findPrompt = QStringLiteral("Search...");
    QString findButton = QStringLiteral("Find");
    QString clearButton = QStringLiteral("Clear");
    QString groupByPrompt = QStringLiteral("Drag a column header here to group by that column");
    QString filterAll = QStringLiteral("(All)");
    QString filterOk = QStringLiteral("OK");
    QString filterCancel = QStringLiteral("Cancel");
    QString chooserTitle = QStringLiteral("Show / Hide Columns");
    QString chooserOk = QStringLiteral("&OK");
    QString chooserNoneVisible = QStringLiteral("At least one column must be visible!");
    QString chooserMenu = QStringLiteral("Columns...");
    // Tooltip of the column headers (Ctrl+click there restores the original order).
    QString headerHint;
};

// text, pattern, partial (prefix) -> match. Used by incremental search.
using TextCompare = std::function<bool(const QString &, const QString &, bool)>;
// Case folding for the find panel's substring search; must agree with TextCompare.
using UpperCase = std::function<QString(const QString &)>;
// Source row -> colours of the whole row.
using RowColorHook = std::function<RowColors(int sourceRow)>;
// Collation of texts for sorting: <0, 0, >0.
using TextCollation = std::function<int(const QString &, const QString &)>;
