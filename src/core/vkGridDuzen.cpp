// The grid layout (row height, column order and widths) as a per-screen state row.

#include "vkGrid.h"

#include "Connection.h"
#include "DataGrid.h"
#include "vkBaglanti.h"
#include "vkParametre.h"

namespace {

bool bagli()
{
    return vkAnaBaglanti && vkAnaBaglanti->isOpen();
}

} // namespace

QString vkGridDuzenAdi(const DataGrid *grid)
{
    return grid->window()->windowTitle() + QLatin1Char('_') + grid->objectName();
}

void vkGridDuzenKaydet(DataGrid *grid)
{
    if (!bagli() || !grid)
        return;
    vkParametreYaz(vkGridDuzenAdi(grid), grid->layoutText());
}

void vkGridDuzenYukle(DataGrid *grid)
{
    if (!bagli() || !grid)
        return;
    // A missing row is created with the current layout, which then changes nothing.
    grid->applyLayoutText(vkParametreOku(vkGridDuzenAdi(grid), grid->layoutText()));
}
