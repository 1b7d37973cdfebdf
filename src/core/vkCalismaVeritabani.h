#pragma once
// The databases a PostgreSQL restore works in: "vk_geriyukle_<pid>_<yyyyMMddHHmmss>" takes the
// backup, "vk_eski_<pid>_<yyyyMMddHHmmss>" holds the replaced database until it is dropped.
// Each carries a comment that names the program, the machine and the process, and the
// sign-in's clean-up drops only databases that prove they are the program's this way: a
// database that merely has such a name is never touched.
//
// CREATE DATABASE cannot share a transaction with its comment. A note in the Database folder,
// written before the creation and removed once the mark is set, proves the database that a
// run killed in between made but could not mark.

#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

// This machine, as the marks name it: a keyed hash of its id, never the id itself.
QString vkBuMakine();
// The mark of a work database of the process on the machine.
QString vkCalismaIsareti(const QString &makine, qint64 pid);

// The names of this process's work databases at the time.
QString vkGeriYuklemeVeritabaniAdi(const QDateTime &time);
QString vkEskiVeritabaniAdi(const QDateTime &time);

// Creates the work database with the mark (one of the same name is dropped first), with the
// creation statement given. On failure nothing is left behind; throws DbError.
void vkCalismaVeritabaniOlustur(Connection &server, const QString &name,
                                const QString &createStatement);
// The statement that marks an existing database of the server as this process's work
// database (inside the transaction that renames it), or with an empty mark removes a mark.
QString vkIsaretKomutu(const Connection &server, const QString &name, const QString &mark);

// The clean-up's verdict on a database of the server: a restore's name, older than ten
// minutes at now, made by the program (its mark, or a note of a creation on this server), and
// its run is over (its process gone from this machine; on another machine the age alone).
// notes: vkOlusturmaNotlari of the server.
bool vkCalismaArtigi(const QString &name, const QString &comment, const QStringList &notes,
                     const QDateTime &now);
// The databases that notes of ended processes of this machine name for the server.
QStringList vkOlusturmaNotlari(const Connection &server);
// Removes the note of the database (once it is gone from the server).
void vkOlusturmaNotunuSil(const QString &name);
