// Tenvar Senet: start sequence. The data module first, then the main window; the main
// window is shown, then the message loop runs until it closes. Windows are freed in the
// reverse order of their creation, the data module last.

#include "AnaFormU.h"
#include "DMu.h"
#include "SenetApplication.h"
#include "vkIkon.h"
#include "vkYerel.h"

int main(int argc, char *argv[])
{
    SenetApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Tenvar"));
    app.setApplicationName(QStringLiteral("tenvar-senet"));
    app.setQuitOnLastWindowClosed(true);
    vkYerelAyarla();
    vkIkonTemasiniKur();
    app.setWindowIcon(vkProgramIkonu());

    TDm dm;
    TAnaForm anaForm;
    anaForm.show();
    return app.exec();
}
