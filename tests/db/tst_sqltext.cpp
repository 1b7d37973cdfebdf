// Named parameters found in SQL text.

#include "SqlParameters.h"

#include <QTest>

class TestSqlText : public QObject
{
    Q_OBJECT
private slots:
    void parameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "Select * from t Where Adi=:Adi And ID<>:ID"
                               << "Select * from t Where Adi=? And ID<>?"
                               << QStringList{"Adi", "ID"};
        QTest::newRow("repeated name") << "x=:a or y=:A or z=:b"
                                       << "x=? or y=? or z=?" << QStringList{"a", "b"};
        QTest::newRow("in literal") << "Adi = ':yok' and s=:var"
                                    << "Adi = ':yok' and s=?" << QStringList{"var"};
        QTest::newRow("doubled quote") << "'it''s :x' || :y"
                                       << "'it''s :x' || ?" << QStringList{"y"};
        QTest::newRow("quoted alias") << "Borc as \"Tu:tar\", :p"
                                      << "Borc as \"Tu:tar\", ?" << QStringList{"p"};
        QTest::newRow("cast") << "ID::text = :k"
                              << "ID::text = ?" << QStringList{"k"};
        QTest::newRow("comments") << "-- :a\n/* :b */ :c"
                                  << "-- :a\n/* :b */ ?" << QStringList{"c"};
        QTest::newRow("time text") << "'10:30'"
                                   << "'10:30'" << QStringList{};
        QTest::newRow("turkish name") << ":Açıklama"
                                      << "?" << QStringList{QString::fromUtf8("Açıklama")};
    }
    void parameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        const ParsedSql p = parseSqlParameters(sql);
        QCOMPARE(p.positional, positional);
        QCOMPARE(p.names, names);
    }
};

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
