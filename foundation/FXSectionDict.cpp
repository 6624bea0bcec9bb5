/*
 * Owns one FXStringDict per section, made in createData and freed in deleteData.
 */
#include "foundation/FXSectionDict.h"

FX_IMPLEMENT(FXSectionDict)

FXSectionDict::~FXSectionDict()
{
    // Has to run here, because virtual calls from the base destructor no longer reach this class's
    // deleteData.
    releaseData();
}

FXStringDict* FXSectionDict::insert(const FXWString& name, uint8_t priority)
{
    return static_cast<FXStringDict*>(FXDict::insert(name, nullptr, priority));
}

FXStringDict* FXSectionDict::find(const FXWString& name) const
{
    return static_cast<FXStringDict*>(FXDict::find(name));
}

void* FXSectionDict::createData(void*)
{
    return new FXStringDict;
}

void FXSectionDict::deleteData(void* data)
{
    delete static_cast<FXStringDict*>(data);
}
