#pragma once
// Whether a system error refused a write for want of room: a full disk, a quota or the file
// size limit. The user is told that as itself, not as a fault of the file.

#include <QString>

#include <cerrno>

inline constexpr int spaceFaultCodes[] = {ENOSPC, EFBIG, EDQUOT};

inline bool isSpaceFault(int systemError)
{
    for (const int code : spaceFaultCodes) {
        if (systemError == code)
            return true;
    }
    return false;
}

// Whether a text is the system's words for one of those errors (a fault told only as text).
inline bool isSpaceFaultText(const QString &systemText)
{
    for (const int code : spaceFaultCodes) {
        if (systemText == qt_error_string(code))
            return true;
    }
    return false;
}
