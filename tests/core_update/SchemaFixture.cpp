/*
 * Builds a new, empty database of the given kind for each test, named after the running test, and
 * connects the program's main connection to it. It also reads schema facts and query rows back
 * through that connection. bosVeritabani sets the global database kind, queues the answer to the
 * preparation's question, prepares the database and connects. It then keeps the connection
 * settings, which yenidenBaglan reuses to reopen after the main connection was closed.
 */
#include "SchemaFixture.h"

#include "Dataset.h"
#include "PgTestServer.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkSema.h"

QString Ortam::testAdi()
{
    // The name is built from the test function and the data row, then lowercased. Every character
    // other than a letter, a digit or '-' becomes '_', and the result is cut to 50 characters. For
    // example, row "sqlite-evet" of yedekAlinamadi gives "t_yedekalinamadi_sqlite-evet".
    QString name = QStringLiteral("t_") + QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag())
        name += QLatin1Char('_') + QString::fromLatin1(tag);
    name = name.toLower();
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return name.left(50);
}

int Ortam::bosVeritabani(TvkKeyDB kind, const QString &name, TestServices &ts, QString *why)
{
    // Returns 1, the skip case, only when the PostgreSQL server cannot be started; start fills why
    // with the reason.
    if (kind == dbPostgreSQL && !PgTestServer::instance().start(why))
        return 1;
    vkVeritabaniTuru = kind;
    sil(kind, name);
    // The answer is queued before the preparation, because the preparation asks its question while
    // it runs.
    ts.answer({vkMrOk});
    QString error;
    vkVeritabaniHazirla(&master, sunucu(kind), name, QString(), QString(), true, false, kind,
                        error);
    if (!error.isEmpty()) {
        *why = QStringLiteral("preparation: ") + error;
        return 2;
    }
    if (!vkBaglan(&ana, sunucu(kind), name, QString(), QString(), true, false, kind)) {
        *why = QStringLiteral("connection: ") + vkSonHata;
        return 2;
    }
    // Kept so that yenidenBaglan can reopen the same database.
    m_settings = ana.settings();
    // Clears what the preparation recorded, so the test sees only its own messages.
    ts.clear();
    return 0;
}

void Ortam::yenidenBaglan()
{
    ana.open(m_settings);
}

QList<int> surumSatirlari()
{
    return versionRows();
}

QStringList ilkMaddeler(TvkKeyDB kind, int count)
{
    return vkGuncellemeScriptleri(kind).mid(0, count);
}

bool tabloVar(const QString &table)
{
    // SQLite matches the name case-insensitively. The other engine looks in the public schema for
    // the lower-cased name, matching how PostgreSQL stores unquoted names. A non-null scalar means
    // that a row was found.
    const QString sql =
        vkAnaBaglanti->engine() == DbEngine::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                             "lower(name) = lower(?)")
            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                             "table_schema = 'public' AND table_name = lower(?)");
    return !vkAnaBaglanti->scalar(sql, {table}).isNull();
}

QStringList satirlarMetni(Connection &connection, const QString &sql)
{
    QStringList rows;
    Dataset ds(&connection);
    ds.setSql(sql);
    ds.open();
    // Rows come in the order the query returns them, and a query without rows yields an empty
    // list.
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList fields;
        for (int i = 0; i < ds.fieldCount(); ++i)
            fields << ds.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}
