/*
 * Stores texts by value behind FXDict's untyped interface. The typed calls only cast, while
 * createData and deleteData supply the copying and the releasing.
 */
#include "foundation/FXStringDict.h"

#include "foundation/fxmemory.h"

FX_IMPLEMENT(FXStringDict)

FXStringDict::~FXStringDict()
{
    // A virtual call from the base destructor would no longer reach this class's deleteData, so
    // the data is released while this class is still whole.
    releaseData();
}

const char16_t* FXStringDict::insert(const FXWString& key, const char16_t* text, uint8_t priority)
{
    return static_cast<const char16_t*>(FXDict::insert(key, const_cast<char16_t*>(text), priority));
}

const char16_t* FXStringDict::replace(const FXWString& key, const char16_t* text, uint8_t priority)
{
    return static_cast<const char16_t*>(FXDict::replace(key, const_cast<char16_t*>(text), priority));
}

const char16_t* FXStringDict::find(const FXWString& key) const
{
    return static_cast<const char16_t*>(FXDict::find(key));
}

void* FXStringDict::createData(void* data)
{
    return fxduplicatewide(static_cast<const char16_t*>(data));
}

void FXStringDict::deleteData(void* data)
{
    char16_t* text = static_cast<char16_t*>(data);
    fxrelease(&text);
}
