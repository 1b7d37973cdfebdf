#pragma once
// The Turkish words for a network fault that the platform's HTTP clients report by kind.

#include "NetFault.h"

#include <QString>
#include <QUrl>

// One sentence naming the kind of the fault, the server's status code where there is one, and
// the host (the caller names a refused address itself).
QString vkAgHatasiMetni(NetFault fault, int httpStatus, const QUrl &address);
