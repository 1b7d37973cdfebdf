#pragma once
// PDF page counts for the benchmark.

#include <QString>

namespace olcum {

// The page count of a PDF that QPdfWriter wrote, read without loading the file whole.
int pdfSayfaSayisi(const QString &path);

} // namespace olcum
