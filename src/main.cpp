// Tenvar Senet: start sequence. The data module first, then the main window; the main
// window is shown, then the login on top of it; then the message loop runs until the main
// window closes. Windows are freed in the reverse order of their creation, the data
// module last.

#include "AnaFormU.h"
#include "DMu.h"
#include "GirisFormU.h"
#include "SenetApplication.h"
#include "TvkPencere.h"
#include "WheelFocusGuard.h"
#include "vkArtiklar.h"
#include "vkDurum.h"
#include "vkIkon.h"
#include "vkRapor.h"
#include "vkYerel.h"

int main(int argc, char *argv[])
{
    SenetApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Tenvar"));
    app.setApplicationName(QStringLiteral("tenvar-senet"));
    vkYerelAyarla();
    vkIkonTemasiniKur();
    app.setWindowIcon(vkProgramIkonu());
    vkStilSayfasiniYukle();
    // In every window a control takes the wheel only while it has the focus.
    installWheelFocusGuard();

    vkRaporlariKur();
    // Files in the making are noted from here on, so that a killed run's can be found.
    vkCalismaKaydiniKur();

    TDm dm;
    TAnaForm anaForm;
    anaForm.show();
    TGirisForm girisForm;
    girisForm.exec();
    if (vkUygulamaSonlaniyor)
        return 0;
    return app.exec();
}
