#include "BackupPostgres.h"

#include "BackupError.h"
#include "LocalServer.h"
#include "NativeHandles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Variables that would send a tool elsewhere than the settings say.
const char *const redirecting[] = {
    "PGHOST",     "PGHOSTADDR", "PGPORT",        "PGDATABASE", "PGUSER",    "PGPASSWORD",
    "PGPASSFILE", "PGSERVICE",  "PGSERVICEFILE", "PGOPTIONS",  "PGSSLMODE", "PGTARGETSESSIONATTRS"};

QProcessEnvironment toolEnvironment(const ConnectionSettings *server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : redirecting)
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    if (server) {
        if (!server->password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), server->password);
        env.insert(QStringLiteral("PGSSLMODE"),
                   server->sslPrefer ? QStringLiteral("prefer") : QStringLiteral("disable"));
        if (server->connectTimeoutSeconds > 0)
            env.insert(QStringLiteral("PGCONNECT_TIMEOUT"),
                       QString::number(server->connectTimeoutSeconds));
    }
    return env;
}

void requireAbsoluteFile(const QString &file)
{
    // A positional file argument that starts with "/" can never be read as an option.
    if (file.isEmpty() || !QDir::isAbsolutePath(file))
        throw BackupError(BackupError::Kind::RelativePath, file);
}

QStringList connectionArguments(const ConnectionSettings &server)
{
    const QString &name = server.database;
    // --dbname takes a text with "=" or a URI prefix as a whole connection string.
    const bool uri = name.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) &&
                     name.contains(QLatin1String("://"));
    if (name.isEmpty() || name.contains(QLatin1Char('=')) || uri)
        throw BackupError(BackupError::Kind::NameRefused, name);
    QStringList args;
    if (!server.host.isEmpty())
        args << QStringLiteral("--host=") + server.host;
    if (server.port > 0)
        args << QStringLiteral("--port=") + QString::number(server.port);
    if (!server.user.isEmpty())
        args << QStringLiteral("--username=") + server.user;
    args << QStringLiteral("--no-password") << QStringLiteral("--dbname=") + name;
    return args;
}

bool plainIdentifier(const QString &name)
{
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return rule.match(name).hasMatch();
}

// One field of COPY text format: backslash escapes, \N for null.
QString copyField(const QString &raw)
{
    if (raw == QLatin1String("\\N"))
        return QString();
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const QChar e = raw.at(++i);
        switch (e.unicode()) {
        case 'b':
            out += QLatin1Char('\b');
            break;
        case 'f':
            out += QLatin1Char('\f');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'v':
            out += QLatin1Char('\v');
            break;
        default:
            out += e;
            break;
        }
    }
    return out.isNull() ? QStringLiteral("") : out;
}

QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name.toLower();
}

} // namespace

namespace PgBackup {

ConnectionSettings resolvedSettings(const Connection &connection)
{
    ConnectionSettings s = connection.settings();
    PGconn *session =
        connection.isOpen() ? NativeHandles::postgres(connection.database()) : nullptr;
    if (!session || PQstatus(session) != CONNECTION_OK)
        return s;
    const auto text = [](const char *value) {
        return value ? QString::fromUtf8(value) : QString();
    };
    if (const QString host = text(PQhost(session)); !host.isEmpty())
        s.host = host;
    bool ok = false;
    if (const int port = text(PQport(session)).toInt(&ok); ok && port > 0)
        s.port = port;
    if (const QString user = text(PQuser(session)); !user.isEmpty())
        s.user = user;
    if (const QString database = text(PQdb(session)); !database.isEmpty())
        s.database = database;
    return s;
}

QString toolPath(const QString &tool)
{
    const QString folder = LocalServer::findBinaries();
    if (!folder.isEmpty()) {
        const QString path = QDir(folder).filePath(tool);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return tool;
}

PgToolCall dump(const ConnectionSettings &server, const QString &file)
{
    requireAbsoluteFile(file);
    PgToolCall call;
    call.program = toolPath(QStringLiteral("pg_dump"));
    call.arguments << QStringLiteral("--format=custom") << QStringLiteral("--file=") + file
                   << connectionArguments(server);
    call.environment = toolEnvironment(&server);
    return call;
}

PgToolCall list(const QString &file)
{
    requireAbsoluteFile(file);
    PgToolCall call;
    call.program = toolPath(QStringLiteral("pg_restore"));
    call.arguments << QStringLiteral("--list") << file;
    call.environment = toolEnvironment(nullptr);
    return call;
}

PgToolCall schema(const QString &file)
{
    requireAbsoluteFile(file);
    PgToolCall call;
    call.program = toolPath(QStringLiteral("pg_restore"));
    call.arguments << QStringLiteral("--schema-only") << QStringLiteral("--file=-") << file;
    call.environment = toolEnvironment(nullptr);
    return call;
}

PgToolCall tableData(const QString &file, const QString &table)
{
    requireAbsoluteFile(file);
    if (!plainIdentifier(table))
        throw BackupError(BackupError::Kind::NameRefused, table);
    PgToolCall call;
    call.program = toolPath(QStringLiteral("pg_restore"));
    call.arguments << QStringLiteral("--data-only") << QStringLiteral("--table=") + table.toLower()
                   << QStringLiteral("--file=-") << file;
    call.environment = toolEnvironment(nullptr);
    return call;
}

PgToolCall restore(const ConnectionSettings &server, const QString &file, int jobs)
{
    requireAbsoluteFile(file);
    PgToolCall call;
    call.program = toolPath(QStringLiteral("pg_restore"));
    call.arguments << QStringLiteral("--exit-on-error")
                   << (jobs > 1 ? QStringLiteral("--jobs=%1").arg(jobs)
                                : QStringLiteral("--single-transaction"))
                   << QStringLiteral("--no-owner") << QStringLiteral("--no-privileges")
                   << connectionArguments(server) << file;
    call.environment = toolEnvironment(&server);
    return call;
}

bool listingHasTable(const QByteArray &listing, const QString &table)
{
    // "215; 1259 16390 TABLE public tblvkupdates owner"
    static const QRegularExpression entry(
        QStringLiteral("^\\d+;\\s+\\d+\\s+\\d+\\s+TABLE\\s+\\S+\\s+(\\S+)\\s"),
        QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(listing);
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        if (it.next().captured(1).compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QHash<QString, QStringList> tableColumns(const QByteArray &sql)
{
    // CREATE TABLE public.tblcari (
    //     id integer NOT NULL,
    //     "Adi" character varying(50),
    //     CONSTRAINT ... CHECK (...)
    // );
    static const QRegularExpression header(
        QStringLiteral("^CREATE\\s+(?:UNLOGGED\\s+)?TABLE\\s+(?:(?:\"[^\"]+\"|\\w+)\\.)?(\"[^\"]+"
                       "\"|\\w+)\\s*\\($"));
    static const QRegularExpression column(QStringLiteral("^\\s+(\"(?:[^\"]|\"\")+\"|\\w+)\\s"));
    QHash<QString, QStringList> tables;
    QString current;
    bool inTable = false;
    for (QString line : QString::fromUtf8(sql).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!inTable) {
            const QRegularExpressionMatch m = header.match(line);
            if (m.hasMatch()) {
                current = unquoted(m.captured(1));
                tables.insert(current, {});
                inTable = true;
            }
            continue;
        }
        if (line.startsWith(QLatin1Char(')'))) {
            inTable = false;
            continue;
        }
        const QRegularExpressionMatch m = column.match(line + QLatin1Char(' '));
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        if (name.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
            continue;
        tables[current] << unquoted(name);
    }
    return tables;
}

QList<QHash<QString, QString>> copyRows(const QByteArray &sql, const QString &table)
{
    static const QRegularExpression header(
        QStringLiteral("^COPY\\s+(?:(?:\"[^\"]+\"|\\w+)\\.)?(\"[^\"]+\"|\\w+)\\s*\\(([^)]*)\\)\\s+"
                       "FROM\\s+stdin;$"));
    QList<QHash<QString, QString>> rows;
    const QStringList lines = QString::fromUtf8(sql).split(QLatin1Char('\n'));
    QStringList columns;
    bool inBlock = false;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!inBlock) {
            const QRegularExpressionMatch m = header.match(line);
            if (m.hasMatch() && unquoted(m.captured(1)).compare(table, Qt::CaseInsensitive) == 0) {
                columns.clear();
                for (const QString &c : m.captured(2).split(QLatin1Char(',')))
                    columns << unquoted(c);
                inBlock = true;
            }
            continue;
        }
        if (line == QLatin1String("\\.")) {
            inBlock = false;
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        QHash<QString, QString> row;
        for (qsizetype i = 0; i < columns.size() && i < fields.size(); ++i)
            row.insert(columns.at(i), copyField(fields.at(i)));
        rows << row;
    }
    return rows;
}

} // namespace PgBackup
