#include "foundation/message_catalogue.h"
#include "foundation/text_services.h"
#include "windowing/FXApp.h"
#include "windowing/placement.h"
#include "wizard/builder_pictures.h"
#include "wizard/fx_builder_wizard.h"

// The whole program once start-up has read the catalogue and the pictures:
// the wizard is shown and runs until it ends the application, whatever it
// did; every such run exits with 0.
int main(int argc, char** argv)
{
    exteriorPageColor = exterior_page_colour;
    // The text services live for the whole run, in the locale text 748 names.
    fxinittextservices(message_text_8bit(748));
    auto* application = new FXApp(u"Application", u"FXDefault");
    application->init(argc, argv);
    auto* wizard = new fx_builder_wizard(application);
    application->create();
    wizard->show(PLACE_ON_SCREEN);
    application->runModalLoop(wizard);
    // The application destroys its windows, the wizard among them.
    delete application;
    fxdonetextservices();
    return 0;
}
