#pragma once
// The report runner: the one place where report templates are found, created, given their
// datasets and previewed, printed, designed or exported.
//
// A screen hands its datasets over as they are; each one is known inside the template by an
// alias made from its objectName (the component name):
//
//   vkRaporYazdir(QStringLiteral("Cari Listesi"), {qryCari, Dm->CdsParametreler}, vkPtOnizleme);
//   // the template Reports/Cari Listesi.rapor reads [Cari."Adi"] and
//   // [Parametreler."FirmaBilgileri_Unvani"]
//
// Only open datasets reach the report; their rows and cursors are read, never changed (a
// detail band walks its master dataset's cursor and puts it back at the end, see
// vkRaporVerisi.h).

#include <QList>
#include <QString>

class Dataset;

// How a report is run (the order is kept: callers store it as a number).
enum TvkPrintType
{
    vkPtOnizleme = 0, // modal preview window
    vkPtYazdir = 1,   // the default printer, no print dialog
    vkPtDizayn = 2,   // the report designer (modal)
    vkPtPDF = 3,      // Reports/<name>.pdf, then opened
    vkPtXLS = 4,      // _Takas/<name>.xlsx, then opened
};

// The extension of template files.
inline constexpr char vkRaporUzantisi[] = ".rapor";

// The alias of a dataset inside a template: "CdsParametreler" -> "Parametreler",
// "qryCari" -> "Cari", "qrListe" -> "Liste" (prefixes in any letter case, tried in that
// order), anything else "rpt" + the name.
QString vkRaporTakmaAdi(const QString &bilesenAdi);

// False for names that could reach outside the reports folder: empty, with a folder part
// ("/" or "\") or with "..".
bool vkRaporAdiGecerliMi(const QString &raporAdi);

// The base name of exported files: "/", "\" and "*" become "_"; a ".rapor" extension is
// dropped.
QString vkRaporDisaAktarmaAdi(const QString &raporAdi);

// Reports/<name>.rapor (no second extension when the name already ends in ".rapor").
// Empty for a name that vkRaporAdiGecerliMi refuses.
QString vkRaporSablonYolu(const QString &raporAdi);
QString vkRaporPdfYolu(const QString &raporAdi); // Reports/<export name>.pdf
QString vkRaporXlsYolu(const QString &raporAdi); // _Takas/<export name>.xlsx

// Runs a report. A refused name is a warning window and the silent abort. A missing template
// is first looked for among the shipped ones, else created as an empty A4 page with 10 mm
// margins; the preview and the designer then open it, while printing and exports stop with
// a message that the template was created (nothing empty is printed or written as if it
// were the report). Printing without a default printer is a warning window and the silent
// abort. Any other engine fault (a template that cannot be read, a file that cannot be
// written) is thrown as EHata with a Turkish message naming the file.
void vkRaporYazdir(const QString &raporAdi, const QList<Dataset *> &veriler, TvkPrintType tur);

// Copies every shipped template into Reports when no file of its name is there (the user's
// edited templates are kept). Returns the names copied. Called once at start.
QStringList vkRaporlariKur();
// The names of the shipped templates, without extension.
QStringList vkHazirRaporlar();
