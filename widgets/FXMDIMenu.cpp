/*
 * Hands the owner and options to the menu pane, stores the given objects, and deletes each
 * non-null, set one at destruction.
 */
#include "widgets/FXMDIMenu.h"

FX_IMPLEMENT(FXMDIMenu)

FXMDIMenu::FXMDIMenu(FXWindow* owner, uint32_t options, const std::array<FXObject*, owned_count>& owned)
    : FXMenuPane(owner, options)
    , m_owned(owned)
{
}

FXMDIMenu::~FXMDIMenu()
{
    for (FXObject*& object : m_owned) {
        if (object && object != fxnotset<FXObject>())
            delete object;
        object = fxnotset<FXObject>();
    }
}
