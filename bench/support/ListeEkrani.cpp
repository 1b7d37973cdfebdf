#include "ListeEkrani.h"

#include "BenchSql.h"

#include "AnaFormU.h"
#include "Dataset.h"
#include "GenelListeKriter.h"
#include "GenelListeU.h"

#include <QCheckBox>
#include <algorithm>

namespace {

using bench::literalli;

} // namespace

QString ekranSorgusu(TAnaForm &ana)
{
    ana.aOdemeRaporuExecute();
    const QList<TGenelListe *> listeler = ana.findChildren<TGenelListe *>();
    if (listeler.isEmpty())
        return {};
    TGenelListe *liste = listeler.last();
    // Fast listing: the search reads only its first rows.
    liste->CbxGridMode->setChecked(true);
    liste->CbxGridModeClick(liste);
    for (QWidget *w : liste->kriterler())
        if (auto *t = qobject_cast<TFltDateTimePicker *>(w))
            t->setDateTime(t->HelpContext == 0 ? QDateTime(QDate(1900, 1, 1), QTime(0, 0))
                                               : QDateTime(QDate(2100, 12, 31), QTime(0, 0)));
    liste->aaAra->trigger();
    QList<QPair<QString, QVariant>> params;
    for (const QString &n : liste->qrListe->parameterNames())
        params.append({n, liste->qrListe->parameter(n)});
    const QString sql = literalli(liste->qrListe->sql(), params);
    liste->close();
    delete liste;
    return sql;
}
