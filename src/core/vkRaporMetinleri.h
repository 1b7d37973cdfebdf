#pragma once
// The program's words for the report preview and designer, and the Turkish text of the
// report engine's errors.

#include "ReportTexts.h"

class ReportError;

const ReportTexts &vkRaporMetinleri();
// The error in Turkish, naming the file.
QString vkRaporHataMetni(const ReportError &hata);
