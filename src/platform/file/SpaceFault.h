#pragma once
// Whether a system error refused a write for want of room: a full disk, a quota or the file
// size limit. The user is told that as itself, not as a fault of the file.

#include <cerrno>

inline bool isSpaceFault(int systemError)
{
    return systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT;
}
