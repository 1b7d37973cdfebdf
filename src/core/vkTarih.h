#pragma once
// Default dates of the screens (day, month and year bounds, an offset code kept in a
// control's hint), day bounds of date criteria, and numbers and amounts in Turkish words.

#include <QDateTime>
#include <QString>
#include <array>

// Number words: ones 1-9 (0-8), tens 10-90 (9-17), scale of the six three-digit groups
// from the left (18-23, the last one empty).
extern const std::array<QString, 24> vkSayiKelimeleri;

// A date derived from date (an invalid/null date means now, from services().now()):
//   0 date itself, 1 its day 00:00:00, 2 its day 23:59:59, 3 first day of its month,
//   4 1 January of (its year - n), 5 last day of its month, 6 31 December of its year,
//   7 last day of the month before, 8 date shifted by code (empty code: now).
// Code of mode 8, by position: sign, days (one digit), any, months (one digit), any,
// years to the end ('+7 0 0' a week later, '-0 0 1' a year earlier). A malformed code
// throws EHata. Modes 1-7 have no fraction of a second.
QDateTime vkTarihHesapla(int mode, int n, const QString &code, const QDateTime &date);

// The day of date at 00:00:00, or at 23:59:59 when endOfDay is not 0. An invalid date
// stands for the zero date (30.12.1899), as a day count of 0 does.
QDateTime vkGunSiniri(int endOfDay, const QDateTime &date);

// Appends the words of an 18-digit number (leading zeros) to out, run together in
// capitals: "000000000000001100" -> "BİNYÜZ". Anything else than 18 digits throws EHata.
void vkUcHaneYazi(const QString &digits18, QString &out);

// An amount in words, rounded half away from zero to cents. With units:
// 'BİNİKİYÜZOTUZDÖRT. TL , ELLİ. KR ' (an integer part of 0 is written "SIFIR");
// without units: 'ONİKİVİRGÜLELLİ', and 0 gives an empty text. Amounts of 10^18 or more
// and non-finite values throw EHata; a negative amount is written by its size.
void vkTutarYazi(bool withUnits, const QString &currency, QString &result, double amount);

// Day counts as stored by the old program: days since 30.12.1899, the fraction is the time
// of day (local, naive). Whole milliseconds.
double vkTarihGunSayisi(const QDateTime &dateTime);
QDateTime vkGunSayisiTarih(double days);
