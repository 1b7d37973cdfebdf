#pragma once
// Typed values between the database and the edit controls. Numbers and dates travel as
// numbers and dates; text is made only for controls that show text, in the program's
// Turkish locale.

#include "SchemaMap.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// The text a text control shows for a value: empty for Null, numbers and dates as the
// Turkish locale writes them ("1.234,5", "31.12.2026 14:05:00").
QString vkDegerMetni(const QVariant &value);

// A number of a value: none for Null and for text that is empty or no number (Turkish form
// first, then the plain "1234.5" form).
std::optional<double> vkSayiDegeri(const QVariant &value);

// A date-time of a value: none for Null and for text that is no date ("dd.MM.yyyy
// HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy" or the stored form).
std::optional<QDateTime> vkTarihDegeri(const QVariant &value);

// The value to write for the text of a text control into a column of the type: the text
// itself for text columns; a number or date-time (Null when the text is empty) for the
// others. Text that does not convert throws EHata naming the caption.
QVariant vkMetindenDeger(const QString &text, FieldType type, const QString &caption);
