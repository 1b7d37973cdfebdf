#pragma once
// A fault the user can act on (no space, no permission, a file that cannot be replaced): no
// fault of the program. The dispatcher shows its Turkish text as it stands in a plain message
// window; the crash frame and the crash log are kept for program faults.

#include "Dispatcher.h"

class EBeklenenHata : public EHata
{
public:
    using EHata::EHata;
};
