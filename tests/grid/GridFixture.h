#pragma once
// A grid over a small table of people, cities, amounts, dates and phones, with the
// Turkish-like compare installed and a summed, averaged amount column.

#include "DataGrid.h"
#include "TableFixture.h"

#include <QDateTime>
#include <zip.h>

inline QStringList fields()
{
    return {"Adi", "Sehir", "Borc", "Tarih", "CepTelefonu1"};
}

inline QList<QVariantList> rows()
{
    const auto at = [](int d) { return QVariant(QDateTime(QDate(2024, 5, d), QTime(0, 0))); };
    return {
        {"Ali", "İstanbul", 1000.0, at(1), "5321112233"},
        {"Veli", "Istanbul", 250.5, at(2), "5332223344"},
        {"Ayşe", "Ankara", 1234.5, at(3), QVariant()},
        {"Işık", "İzmir", 10.0, at(4), "5443334455"},
        {"Can", "Ankara", 500.0, at(5), "5554445566"},
    };
}

struct Fixture
{
    TableFixture model{fields(), rows()};
    DataGrid grid;
    Fixture()
    {
        grid.setTextCompare(turkishCompare);
        grid.setUpperCase(turkishUpper);
        grid.setSourceModel(&model);
        grid.setDisplayFormat("Borc", ",0.00");
        grid.setSummaries("Borc", {{SummaryKind::Sum, {}}, {SummaryKind::Average, {}}});
    }
    QList<int> visibleSourceRows() const
    {
        QList<int> out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out << grid.sourceRowAt(r);
        return out;
    }
};

inline QByteArray readZipEntry(const QString &path, const char *name)
{
    int err = 0;
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &err);
    if (!archive)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) == 0) {
        zip_file_t *file = zip_fopen(archive, name, 0);
        out.resize(qsizetype(st.size));
        zip_fread(file, out.data(), st.size);
        zip_fclose(file);
    }
    zip_close(archive);
    return out;
}
