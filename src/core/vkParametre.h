#pragma once
// The settings table tblParametreler: settings rows (with a group) and per-screen state rows
// (group NULL). Errors of the database reach the caller.

#include <QString>
#include <QVariant>

// The current user; nothing changes it, so every row has KullaniciID 0.
extern int vkAktifKullaniciID;

// Per-screen state rows.
void vkParametreYaz(const QString &name, const QString &value);
QString vkParametreOku(const QString &name, const QString &defaultValue);

// Typed read of a settings row: class 0/1 text, 2 number, 3 date-time (Turkish locale; text
// that does not convert gives 0); wantItems gives the Items text. No row, or a class outside
// 0-3: an invalid QVariant (unassigned).
QVariant vkParametreDegeriAl(const QString &group, const QString &name, int valueClass,
                             bool wantItems);
// Declares (update false: creates a missing setting once) or writes (update true) a setting;
// returns its effective value.
QVariant vkParametreKaydet(const QString &group, const QString &name, const QVariant &defaultValue,
                           int valueClass, const QString &items, int inputKind, bool update);

// The stored InputType of an input kind (3 and 5 exchanged, outside 1-9 stored as 0).
int vkSaklananGirisTuru(int inputKind);
// The text a value is stored as in Degeri (numbers and dates in the Turkish locale).
QString vkParametreMetni(const QVariant &value);
