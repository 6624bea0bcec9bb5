#include "windowing/FXComposite.h"

FX_IMPLEMENT(FXComposite)

FXComposite::~FXComposite()
{
    while (FXWindow* child = firstChild())
        delete child;
}

bool FXComposite::isComposite() const
{
    return true;
}
