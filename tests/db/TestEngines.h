#pragma once
// Both engines as rows of a data table, and a fresh connection for the engine of a row.

#include "Connection.h"
#include "PgTestServer.h"

#include <QTemporaryDir>
#include <QTest>

inline void addEngineRows()
{
    QTest::addColumn<int>("engine");
    QTest::newRow("sqlite") << int(DbEngine::SQLite);
    QTest::newRow("postgresql") << int(DbEngine::PostgreSQL);
}

// Opens a new empty database of the engine on the connection; skips when PostgreSQL is
// not available.
#define OPEN_TEST_DATABASE(connection, engine, folder)                                             \
    do {                                                                                           \
        if (DbEngine(engine) == DbEngine::PostgreSQL) {                                            \
            PG_TEST_SERVER_OR_SKIP();                                                              \
            const QString name_ = QStringLiteral("t_%1").arg(                                      \
                QString::fromLatin1(QTest::currentTestFunction()).toLower());                      \
            PgTestServer::instance().createDatabase(name_);                                        \
            (connection).open(PgTestServer::instance().settings(name_));                           \
        } else {                                                                                   \
            ConnectionSettings s_;                                                                 \
            s_.engine = DbEngine::SQLite;                                                          \
            s_.database =                                                                          \
                (folder).filePath(QStringLiteral("%1.sqlite")                                      \
                                      .arg(QString::fromLatin1(QTest::currentTestFunction())));    \
            s_.mustExist = false;                                                                  \
            QFile::remove(s_.database);                                                            \
            (connection).open(s_);                                                                 \
        }                                                                                          \
    } while (false)
