// The colour names are texts of the message catalogue: the table takes them
// from the loaded catalogue once the toolkit's modules start.
#include "foundation/colour_names.h"
#include "foundation/message_catalogue.h"
#include "foundation/startup.h"

void fxinitcolornames()
{
    fxbindcolornames(message_text);
}

ZN_STARTUP_STEP(STARTUP_MODULES, fxinitcolornames);
