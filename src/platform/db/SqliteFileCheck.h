#pragma once
// Whether a file is a sound SQLite database, at a cost that does not grow with the file: the
// header (the engine's magic text, a page size, and a file as long as the header says), and
// the schema read and parsed whole, as SQLite itself does before its first statement. Every
// page is checked (PRAGMA quick_check) only when the file was not closed cleanly: its
// write-ahead log or rollback journal is still beside it, as a killed run or a power cut
// leaves it (or another program that has it open now). A clean close removes both.

#include <QString>

namespace SqliteFileCheck {

// Whether the file's write-ahead log or rollback journal is beside it.
bool closedCleanly(const QString &path);

// What is wrong with the file's header (in the engine's or plain English words); empty for a
// sound header.
QString headerProblem(const QString &path);

struct Result
{
    QString problem;       // empty: sound
    bool timedOut = false; // another connection held the file past the time-out
    // The file could not be read for a fault of its surroundings (a full disk for the files
    // beside it, no permission): no judgement of the file; `problem` tells the fault.
    bool surroundings = false;
    bool fullCheck = false;
};

// The checks above through a read-only connection that waits at most timeoutMs for a lock.
Result check(const QString &path, int timeoutMs);

} // namespace SqliteFileCheck
