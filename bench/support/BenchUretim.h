#pragma once
// The generated data the benchmarks measure on: the options that choose it (size, engines,
// program folder, server) and the senet-gen run that makes it.

#include "Dialect.h"

#include <QCommandLineOption>
#include <QDir>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace bench {

inline QCommandLineOption hareketSecenegi()
{
    return {QStringLiteral("movements"), QStringLiteral("Hareket"), QStringLiteral("N"),
            QStringLiteral("1000000")};
}

inline QCommandLineOption musteriSecenegi()
{
    return {QStringLiteral("customers"), QStringLiteral("Müşteri"), QStringLiteral("N"),
            QStringLiteral("20000")};
}

// --home DIR: the program folder; by default the benchmark's own folder in the temporary
// folder ("senet-" + name), kept between runs.
inline QCommandLineOption klasorSecenegi(const QString &name)
{
    return {QStringLiteral("home"), QStringLiteral("Program klasörü"), QStringLiteral("DIR"),
            QDir::tempPath() + QStringLiteral("/senet-") + name};
}

// --kind: the engines measured on, read by motorlar().
inline QCommandLineOption motorSecenegi()
{
    return {QStringLiteral("kind"), QStringLiteral("sqlite | postgresql | both"),
            QStringLiteral("kind"), QStringLiteral("both")};
}

// The engines of a --kind value: "sqlite", "postgresql" or "both"; none for anything else.
inline QList<DbEngine> motorlar(const QString &kind)
{
    QList<DbEngine> engines;
    if (kind == QLatin1String("sqlite") || kind == QLatin1String("both"))
        engines << DbEngine::SQLite;
    if (kind == QLatin1String("postgresql") || kind == QLatin1String("both"))
        engines << DbEngine::PostgreSQL;
    return engines;
}

// --server S and --user U: a PostgreSQL server of one's own instead of a throwaway one.
inline QCommandLineOption sunucuSecenegi()
{
    return {
        QStringLiteral("server"),
        QStringLiteral("PostgreSQL sunucusu (host veya soket klasörü); yoksa geçici bir sunucu"),
        QStringLiteral("S")};
}

inline QCommandLineOption kullaniciSecenegi()
{
    return {QStringLiteral("user"), QStringLiteral("PostgreSQL kullanıcısı"), QStringLiteral("U")};
}

// senet-gen's arguments for a database of that size; seed 1, so every run makes the same
// rows. server and user only when given.
inline QStringList uretimArgumanlari(const QString &kind, const QString &database, int customers,
                                     qint64 movements, const QString &server = QString(),
                                     const QString &user = QString())
{
    QStringList args{QStringLiteral("--kind"),      kind,
                     QStringLiteral("--database"),  database,
                     QStringLiteral("--customers"), QString::number(customers),
                     QStringLiteral("--movements"), QString::number(movements),
                     QStringLiteral("--seed"),      QStringLiteral("1")};
    if (!server.isEmpty())
        args << QStringLiteral("--server") << server;
    if (!user.isEmpty())
        args << QStringLiteral("--user") << user;
    return args;
}

// Runs senet-gen (program) to its end with its output shown; home, when given, is the
// program folder an SQLite database is made in.
inline bool senetGen(const QString &program, const QStringList &args,
                     const QString &home = QString())
{
    QProcess gen;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SENET_HOME"), home);
        gen.setProcessEnvironment(env);
    }
    gen.setProcessChannelMode(QProcess::ForwardedChannels);
    gen.start(program, args);
    return gen.waitForFinished(-1) && gen.exitStatus() == QProcess::NormalExit &&
           gen.exitCode() == 0;
}

} // namespace bench
