/*
 * Passes the title and the starting size straight to the top-level window.
 */
#include "wizard/fx_dialog.h"

FX_IMPLEMENT(fx_dialog)

fx_dialog::fx_dialog(FXWindow* owner, const FXWString& title)
    : FXTopWindow(owner, title, nullptr, nullptr, TOPWIN_TITLE | TOPWIN_BORDER, 0, 0, starting_width,
        starting_height, 20, 20, 10, 10, 0, 0)
{
}
