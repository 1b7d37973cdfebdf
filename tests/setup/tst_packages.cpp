// Every program that the program, a test or a benchmark starts comes from a Debian package
// that scripts/common.sh installs (or that one of those pulls in, or that every Debian system
// has): a fresh machine set up by the scripts runs them all.

#include "LocalServer.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString sourceDir = QStringLiteral(SENET_SOURCE_DIR);

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The names in the PACKAGES=( ... ) list of the setup script.
QSet<QString> scriptPackages()
{
    const QString script = readText(sourceDir + QStringLiteral("/scripts/common.sh"));
    const qsizetype start = script.indexOf(QStringLiteral("PACKAGES=("));
    QSet<QString> names;
    if (start < 0)
        return names;
    // Line by line, comments left out, up to the closing parenthesis.
    for (QString line : script.mid(start + 10).split(QLatin1Char('\n'))) {
        line = line.section(QLatin1Char('#'), 0, 0);
        const bool last = line.contains(QLatin1Char(')'));
        line = line.section(QLatin1Char(')'), 0, 0);
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            names.insert(word);
        if (last)
            break;
    }
    return names;
}

// The programs the sources start by name: run/start/runTool(QStringLiteral("zip"), ...),
// findExecutable(...), the PostgreSQL tools by toolPath/pgTool or the server's bin folder.
QStringList startedPrograms()
{
    static const QRegularExpression call(
        QStringLiteral("\\b(?:run|start|runTool|startDetached|findExecutable|toolPath|pgTool)"
                       "\\(\\s*QStringLiteral\\(\"([A-Za-z0-9_.+-]+)\"\\)"
                       "|findBinaries\\(\\)\\s*\\+\\s*QStringLiteral\\(\"/([A-Za-z0-9_.+-]+)\""));
    QSet<QString> found;
    for (const char *folder : {"src", "tests", "bench"}) {
        QDirIterator it(sourceDir + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            auto matches = call.globalMatch(readText(it.next()));
            while (matches.hasNext()) {
                const QRegularExpressionMatch m = matches.next();
                found.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
            }
        }
    }
    QStringList programs(found.begin(), found.end());
    programs.sort();
    return programs;
}

QString output(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString locate(const QString &program)
{
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (path.isEmpty() && !LocalServer::findBinaries().isEmpty())
        path = QStandardPaths::findExecutable(program, {LocalServer::findBinaries()});
    return path;
}

// The package that installed the file; empty when none did. With /usr merged, dpkg may
// know the file by its path under /bin or by where a link points.
QString owner(const QString &path)
{
    QStringList candidates{path, QFileInfo(path).canonicalFilePath()};
    for (const QString &p : QStringList(candidates))
        if (p.startsWith(QLatin1String("/usr/")))
            candidates << p.mid(4);
    for (const QString &p : std::as_const(candidates)) {
        for (const QString &line : output(QStringLiteral("dpkg"), {QStringLiteral("-S"), p})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("diversion")) ||
                !line.endsWith(QStringLiteral(": ") + p))
                continue;
            return line.section(QStringLiteral(": "), 0, 0)
                .section(QStringLiteral(", "), 0, 0)
                .section(QLatin1Char(':'), 0, 0);
        }
    }
    return {};
}

struct Installed
{
    bool essential = false;
    QStringList needs; // Depends and Pre-Depends, every alternative
};

// The installed packages, and the names each one provides.
void installedPackages(QHash<QString, Installed> &packages, QHash<QString, QStringList> &providers)
{
    const QString table = output(
        QStringLiteral("dpkg-query"),
        {QStringLiteral("-W"), QStringLiteral("-f=${db:Status-Abbrev}\t${Package}\t${Essential}\t"
                                              "${Depends}, ${Pre-Depends}\t${Provides}\n")});
    static const QRegularExpression version(QStringLiteral("\\(.*?\\)|:[a-z0-9]+"));
    const auto names = [](const QString &field) {
        QStringList out;
        for (QString n :
             field.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts)) {
            n = n.remove(version).trimmed();
            if (!n.isEmpty())
                out << n;
        }
        return out;
    };
    for (const QString &line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 5 || !f.at(0).startsWith(QLatin1String("ii")))
            continue;
        packages[f.at(1)] = {f.at(2) == QLatin1String("yes"), names(f.at(3))};
        for (const QString &p : names(f.at(4)))
            providers[p] << f.at(1);
    }
}

// The packages installing the list brings: the list and what it depends on, recursively
// (the scripts install without recommended packages).
QSet<QString> pulledIn(const QSet<QString> &list, const QHash<QString, Installed> &packages,
                       const QHash<QString, QStringList> &providers)
{
    QSet<QString> seen;
    QStringList todo(list.begin(), list.end());
    while (!todo.isEmpty()) {
        const QString name = todo.takeLast();
        const QStringList real =
            packages.contains(name) ? QStringList{name} : providers.value(name);
        for (const QString &r : real) {
            if (seen.contains(r))
                continue;
            seen.insert(r);
            todo << packages.value(r).needs;
        }
    }
    return seen;
}

} // namespace

class TestSetupPackages : public QObject
{
    Q_OBJECT

private:
    QHash<QString, Installed> m_packages;
    QSet<QString> m_pulledIn;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
            QSKIP("not a Debian system");
        QHash<QString, QStringList> providers;
        installedPackages(m_packages, providers);
        const QSet<QString> listed = scriptPackages();
        // The first and the last of the list: the parse read it whole.
        QVERIFY(listed.contains(QStringLiteral("build-essential")));
        QVERIFY(listed.contains(QStringLiteral("xauth")));
        m_pulledIn = pulledIn(listed, m_packages, providers);
    }

    // The scan finds the programs it must: a change of the call forms would empty it.
    void scanFindsKnownPrograms()
    {
        const QStringList programs = startedPrograms();
        for (const char *known : {"pdftotext", "sqlite3", "unzip", "initdb", "pg_dump"})
            QVERIFY2(programs.contains(QLatin1String(known)), known);
    }

    void programComesFromSetup_data()
    {
        QTest::addColumn<QString>("program");
        for (const QString &p : startedPrograms())
            QTest::newRow(p.toUtf8().constData()) << p;
    }

    void programComesFromSetup()
    {
        QFETCH(QString, program);
        const QString path = locate(program);
        QVERIFY2(!path.isEmpty(), "not installed");
        const QString package = owner(path);
        QVERIFY2(!package.isEmpty(), qPrintable(path + QStringLiteral(": no package")));
        QVERIFY2(m_pulledIn.contains(package) || m_packages.value(package).essential,
                 qPrintable(path + QStringLiteral(" comes from ") + package +
                            QStringLiteral(", which the setup script does not install")));
    }
};

QTEST_GUILESS_MAIN(TestSetupPackages)
#include "tst_packages.moc"
