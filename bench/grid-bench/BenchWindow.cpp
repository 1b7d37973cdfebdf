#include "BenchWindow.h"

#include "BenchQuery.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "vkGrid.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QVBoxLayout>

BenchWindow::BenchWindow(Connection *connection, const QString &findText, QWidget *parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)), m_fastRows(new Dataset(connection, this)),
      m_fullRows(new Dataset(connection, this)), m_fast(new DataGrid), m_full(new DataGrid),
      m_findText(findText)
{
    setWindowTitle(QStringLiteral("Ödeme Raporu"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    m_tabs->addTab(m_fast, QStringLiteral("Hızlı Listeleme"));
    m_tabs->addTab(m_full, QStringLiteral("Tam Liste"));
    for (DataGrid *grid : {m_fast, m_full}) {
        grid->setObjectName(QStringLiteral("GrdViewListe"));
        vkGridHazirla(grid);
        grid->setMultiSelect(true);
        grid->setRowIndicatorVisible(true);
    }
    m_fast->setFastMode(true);
    m_fastRows->setFetchOnDemand(true);
    m_fast->setSourceModel(m_fastRows);
    m_full->setSourceModel(m_fullRows);
    resize(1280, 800);
}

void BenchWindow::showFast()
{
    m_tabs->setCurrentWidget(m_fast);
    if (!m_fastRows->isOpen())
        listeyiAc(*m_fastRows, *m_fast);
}

void BenchWindow::showFull()
{
    m_tabs->setCurrentWidget(m_full);
    if (m_fullRows->isOpen())
        return;
    listeyiAc(*m_fullRows, *m_full);
    m_full->groupBy({QStringLiteral("Odendi")});
    if (!m_findText.isEmpty())
        m_full->setFindText(m_findText);
    m_full->expandAll();
}

bool BenchWindow::grabTabs(const QString &folder)
{
    QDir().mkpath(folder);
    bool ok = true;
    showFast();
    QApplication::processEvents();
    ok = grab().save(QDir(folder).filePath(QStringLiteral("grid-fast.png"))) && ok;
    showFull();
    QApplication::processEvents();
    ok = grab().save(QDir(folder).filePath(QStringLiteral("grid-full.png"))) && ok;
    return ok;
}
