#include "SqliteFileCheck.h"

#include "Connection.h"
#include "DbError.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// The header's fields (https://www.sqlite.org/fileformat.html, "The Database Header").
constexpr int headerSize = 100;
constexpr int pageSizeAt = 16;
constexpr int changeCounterAt = 24;
constexpr int pageCountAt = 28;
constexpr int validForAt = 92;

quint32 bigEndian32(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

} // namespace

namespace SqliteFileCheck {

bool closedCleanly(const QString &path)
{
    return !QFileInfo::exists(path + QStringLiteral("-wal")) &&
           !QFileInfo::exists(path + QStringLiteral("-journal"));
}

QString headerProblem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray header = file.read(headerSize);
    if (header.size() < headerSize || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("not an SQLite database");
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + pageSizeAt);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("page size %1 in the header").arg(pageSize);
    // The page count is valid when written with the change counter it was written with.
    const quint32 pages = bigEndian32(header, pageCountAt);
    if (pages > 0 && bigEndian32(header, changeCounterAt) == bigEndian32(header, validForAt) &&
        file.size() < qint64(pages) * pageSize)
        return QStringLiteral("the file has %1 bytes, its header counts %2 pages of %3 bytes")
            .arg(file.size())
            .arg(pages)
            .arg(pageSize);
    return {};
}

Result check(const QString &path, int timeoutMs)
{
    Result result;
    // Asked before the connection opens: opening and closing it may tidy the log away.
    result.fullCheck = !closedCleanly(path);
    if (!result.fullCheck) {
        result.problem = headerProblem(path);
        if (!result.problem.isEmpty())
            return result;
    }
    try {
        ConnectionSettings s;
        s.engine = DbEngine::SQLite;
        s.database = path;
        s.readOnly = true;
        s.statementTimeoutMs = timeoutMs;
        Connection c;
        c.open(s);
        // The statement's preparation reads and parses the whole schema first.
        const QString outcome =
            result.fullCheck
                ? c.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString()
                : (c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema")).isValid()
                       ? QStringLiteral("ok")
                       : QStringLiteral("no schema"));
        if (outcome != QLatin1String("ok"))
            result.problem = outcome;
    } catch (const DbError &e) {
        result.timedOut = e.timedOut();
        result.surroundings = e.expected() && !e.timedOut();
        result.problem = e.message();
    }
    return result;
}

} // namespace SqliteFileCheck
