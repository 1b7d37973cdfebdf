#pragma once
// The datasets of one report run as the engine's data sources.
//
// Each open dataset becomes a source under its alias (vkRaporTakmaAdi of its objectName), in
// the given order; closed ones are skipped. A dataset fetched on demand is read to its end
// first, so the report sees every row.
//
// Detail bands: when a template's detail band reads a dataset with no key link to its master
// (the detail query of a list screen is re-opened by the screen whenever the master's cursor
// moves), the master dataset's cursor is moved to each master row (its controls do not follow
// meanwhile), the detail rows are read, and the cursor is put back where it was when the run
// ends.

#include "ReportDataSource.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <vector>

class Dataset;
struct ReportTemplate;

// A dataset read through the engine's source interface (rows as they are, never changed).
class TvkDatasetKaynagi : public ReportDataSource
{
public:
    TvkDatasetKaynagi(QString takmaAdi, const Dataset *dataset);

    QString alias() const override { return m_takmaAdi; }
    QStringList fieldNames() const override;
    int rowCount() const override;
    QVariant value(int row, int field) const override;
    int currentRow() const override;

private:
    QString m_takmaAdi;
    QPointer<const Dataset> m_dataset;
};

class TvkRaporVerisi
{
public:
    explicit TvkRaporVerisi(const QList<Dataset *> &veriler);
    ~TvkRaporVerisi();
    TvkRaporVerisi(const TvkRaporVerisi &) = delete;
    TvkRaporVerisi &operator=(const TvkRaporVerisi &) = delete;

    const ReportData &veri() const { return m_veri; }
    // The aliases that reach the report, in order.
    QStringList takmaAdlari() const;
    // Installs the master-walking detail readers the template's detail bands need.
    void detaylariBagla(const ReportTemplate &sablon);

private:
    Dataset *dataset(const QString &takmaAdi) const;

    ReportData m_veri;
    QList<QPair<QString, QPointer<Dataset>>> m_datasetler;
    // Master datasets whose cursor the run moves, with the row to go back to.
    QList<QPair<QPointer<Dataset>, int>> m_imlecler;
    std::vector<std::unique_ptr<ReportDataSource>> m_detaylar;
};
