#pragma once
// What the program installs into the data layer once: the upper-case mapping behind the SQL
// function vk_upper on SQLite, the texts of the layer's own errors (the layer ships
// English ones; the program installs its own language), and who hears of rows that could
// not be read where no exception may pass (a view asking for more rows).

#include <QString>
#include <functional>

class DbError;

struct DbMessages
{
    // %1: field name
    QString fieldNotFound = QStringLiteral("Field '%1' not found");
    // %1: parameter index (0-based), %2: parameter count
    QString parameterIndex = QStringLiteral("Parameter index %1 out of range (%2 parameters)");
    // %1: parameter name
    QString parameterNotFound = QStringLiteral("Parameter '%1' not found");
    QString notOpen = QStringLiteral("Dataset is not open");
    QString notConnected = QStringLiteral("Connection is not open");
    QString emptyStatement = QStringLiteral("The statement is empty");
    QString noResultSet = QStringLiteral("The statement returned no result set");
    QString notEditing = QStringLiteral("Dataset is not in edit or insert mode");
    QString emptyDataset = QStringLiteral("Dataset has no current row");
    QString readOnly = QStringLiteral("Dataset cannot be modified");
    // %1: statement error text
    QString statementFailed = QStringLiteral("%1");
    // %1: the connection's statement time limit in seconds
    QString statementTimedOut =
        QStringLiteral("The database did not answer within %1 seconds; nothing was done.");
    QString connectionLost = QStringLiteral("The connection to the database server was lost.");
    QString diskFull = QStringLiteral("There is not enough free space on the disk; nothing was "
                                      "done.");
    QString notWritable = QStringLiteral("The database cannot be written (read-only or no "
                                         "permission); nothing was done.");
    QString locked = QStringLiteral("The table is in use by another statement; nothing was done.");
};

namespace DbEnvironment {

using UpperFunction = std::function<QString(const QString &)>;

// The mapping of vk_upper on SQLite connections opened afterwards. Default: QString::toUpper.
void setUpperFunction(UpperFunction upper);
QString upper(const QString &text);

void setMessages(const DbMessages &messages);
const DbMessages &messages();

// Rows that could not be read from inside a view's request (fetchMore): the rows read so
// far stay, and the handler is told. Default: a warning on the standard error.
using ReadFailureHandler = std::function<void(const DbError &)>;
void setReadFailureHandler(ReadFailureHandler handler);
void reportReadFailure(const DbError &error);

} // namespace DbEnvironment
