// Every grid of the program speaks Turkish, searches by the Turkish I rule, sorts by the
// Turkish collation and draws odd rows in the data module's odd-row style.

#include "vkGrid.h"

#include "DMu.h"
#include "DataGrid.h"
#include "vkMetin.h"

#include <QCollator>
#include <QLocale>

namespace {

const int tekSatirStili = 12; // cxOddColor

QString metin(const char *name, const char *fallback)
{
    const QString own = QString::fromUtf8(fallback);
    return Dm ? Dm->gridMetni(QLatin1String(name), own) : own;
}

GridTexts turkceMetinler()
{
    GridTexts t;
    t.findPrompt = metin("scxGridFindPanelInfoText", "Aranacak Kelimeyi Giriniz");
    t.findButton = metin("scxGridFindPanelFindButtonCaption", "Kayıt Ara");
    t.clearButton = metin("scxGridFindPanelClearButtonCaption", "Temizle");
    t.groupByPrompt = metin("scxGridGroupByBoxCaption",
                            "Gruplamak istediğiniz kolonun başlığını buraya sürükleyiniz");
    t.filterAll = metin("cxSFilterBoxAllCaption", "(Tümü)");
    t.filterOk = metin("cxSFilterBoxOkCaption", "Tamam");
    t.filterCancel = metin("cxSFilterBoxCancelCaption", "İptal");
    t.chooserTitle = metin("scxGridCustomizationFormCaption", "Kolonları Gizle & Göster");
    t.chooserOk = metin("scxGridCustomizationFormOkCaption", "&Tamam");
    t.chooserNoneVisible =
        metin("scxGridCustomizationFormNoneVisible", "En az bir sütun görünür olmalı!");
    // A menu entry: "&&" shows one ampersand.
    t.chooserMenu = metin("scxGridCustomizationMenuCaption", "Kolonları Gizle && Göster");
    return t;
}

// The fold of the search compare, so that the find panel and incremental search agree.
QString aramaBuyukHarf(const QString &text)
{
    return vkTurkceIDuzelt(text).toUpper();
}

} // namespace

void vkGridHazirla(DataGrid *grid)
{
    if (!grid)
        return;
    grid->setTexts(turkceMetinler());
    grid->setTextCompare(&vkAramaMetniKarsilastir);
    grid->setUpperCase(&aramaBuyukHarf);
    grid->setCollator(QCollator(QLocale(QLocale::Turkish, QLocale::Turkey)));
    QColor odd(240, 251, 255);
    if (vkGridStilleri && vkGridStilleri->size() > tekSatirStili &&
        vkGridStilleri->at(tekSatirStili).background.isValid())
        odd = vkGridStilleri->at(tekSatirStili).background;
    grid->setOddRowColor(odd);
    if (!grid->property("vkGridHazir").toBool()) {
        grid->setProperty("vkGridHazir", true);
        QObject::connect(grid, &DataGrid::columnsRebuilt, grid,
                         [grid] { vkGridBicimleriniUygula(grid); });
    }
}
