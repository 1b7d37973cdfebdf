#include "vkRaporVerisi.h"

#include "Dataset.h"
#include "ReportTemplate.h"
#include "vkRapor.h"

TvkDatasetKaynagi::TvkDatasetKaynagi(QString takmaAdi, const Dataset *dataset)
    : m_takmaAdi(std::move(takmaAdi)), m_dataset(dataset)
{
}

QStringList TvkDatasetKaynagi::fieldNames() const
{
    return m_dataset ? m_dataset->fieldNames() : QStringList();
}

int TvkDatasetKaynagi::rowCount() const
{
    return m_dataset && m_dataset->isOpen() ? m_dataset->recordCount() : 0;
}

QVariant TvkDatasetKaynagi::value(int row, int field) const
{
    return m_dataset ? m_dataset->valueAt(row, field) : QVariant();
}

int TvkDatasetKaynagi::currentRow() const
{
    return m_dataset ? m_dataset->currentRow() : -1;
}

TvkRaporVerisi::TvkRaporVerisi(const QList<Dataset *> &veriler)
{
    for (Dataset *ds : veriler) {
        if (!ds || !ds->isOpen())
            continue;
        ds->fetchAll();
        const QString takmaAdi = vkRaporTakmaAdi(ds->objectName());
        m_veri.add(std::make_unique<TvkDatasetKaynagi>(takmaAdi, ds));
        m_datasetler.append({takmaAdi, ds});
    }
}

TvkRaporVerisi::~TvkRaporVerisi()
{
    // Back where the screen left them; the screen's own scroll handlers re-read its details,
    // and the controls that show them follow again, to the row they showed before the run.
    for (auto it = m_imlecler.crbegin(); it != m_imlecler.crend(); ++it) {
        Dataset *ds = it->first;
        if (!ds)
            continue;
        if (ds->isOpen() && ds->currentRow() != it->second && it->second >= 0)
            ds->setCurrentRow(it->second);
        ds->enableControls();
    }
}

QStringList TvkRaporVerisi::takmaAdlari() const
{
    QStringList adlar;
    for (const ReportDataSource *s : m_veri.sources())
        adlar.append(s->alias());
    return adlar;
}

Dataset *TvkRaporVerisi::dataset(const QString &takmaAdi) const
{
    // The engine's alias lookup is case-insensitive and keeps the last of equal aliases.
    Dataset *found = nullptr;
    for (const auto &[ad, ds] : m_datasetler) {
        if (ad.compare(takmaAdi, Qt::CaseInsensitive) == 0)
            found = ds;
    }
    return found;
}

void TvkRaporVerisi::detaylariBagla(const ReportTemplate &sablon)
{
    const ReportBand *anaBant = sablon.band(BandType::MasterData);
    if (!anaBant)
        return;
    Dataset *ana = dataset(anaBant->dataAlias);
    if (!ana)
        return;
    for (const ReportBand &bant : sablon.bands) {
        if (bant.type != BandType::DetailData || bant.dataAlias.isEmpty())
            continue;
        if (!bant.masterKey.isEmpty() && !bant.detailKey.isEmpty())
            continue; // the engine matches the rows by key
        Dataset *detay = dataset(bant.dataAlias);
        if (!detay || detay == ana || m_veri.detailProvider(bant.dataAlias))
            continue;
        if (m_imlecler.isEmpty() || m_imlecler.last().first != ana) {
            m_imlecler.append({ana, ana->currentRow()});
            // The walk is the run's own: a grid does not follow it row by row.
            ana->disableControls();
        }
        const QString takmaAdi = bant.dataAlias;
        QPointer<Dataset> anaPtr(ana);
        QPointer<Dataset> detayPtr(detay);
        m_veri.setDetailProvider(
            takmaAdi, [this, anaPtr, detayPtr, takmaAdi](int anaSatir) -> const ReportDataSource * {
                if (!anaPtr || !detayPtr || !anaPtr->setCurrentRow(anaSatir) || !detayPtr->isOpen())
                    return nullptr;
                detayPtr->fetchAll();
                // A copy per master row: the detail query is re-opened at the next move.
                QList<QVariantList> satirlar;
                satirlar.reserve(detayPtr->recordCount());
                for (int r = 0; r < detayPtr->recordCount(); ++r) {
                    QVariantList satir;
                    satir.reserve(detayPtr->fieldCount());
                    for (int c = 0; c < detayPtr->fieldCount(); ++c)
                        satir.append(detayPtr->valueAt(r, c));
                    satirlar.append(std::move(satir));
                }
                m_detaylar.push_back(std::make_unique<MemoryDataSource>(
                    takmaAdi, detayPtr->fieldNames(), std::move(satirlar)));
                return m_detaylar.back().get();
            });
    }
}
