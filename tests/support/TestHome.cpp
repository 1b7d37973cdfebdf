#include "TestHome.h"

#include "vkIkon.h"
#include "vkYerel.h"

#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> home;
}

void setUpTestHome()
{
    home = std::make_unique<QTemporaryDir>();
    qputenv("SENET_HOME", home->path().toUtf8());
    vkYerelAyarla();
}

QString testHome()
{
    return home ? home->path() : QString();
}
