#pragma once
// What the benchmark measures: the payment list statement as the list screen builds it,
// the program's grid over it; process memory from /proc.

#include <QString>

class DataGrid;
class Dataset;

// The payment report's statement as the list screen builds it (ListeEkrani.h): every
// movement with its customer, newest first. Set once per connection.
void odemeListesiniAyarla(const QString &sql);
QString odemeListesiSql();

// Opens the statement into a grid the way the list screen does (formats, columns with
// rebuild); the grid must already show the dataset.
void listeyiAc(Dataset &query, DataGrid &grid);

// Resident and peak resident memory of this process, in KiB; the peak can be reset.
qint64 bellekKb();
qint64 tepeBellekKb();
void tepeBellegiSifirla();
