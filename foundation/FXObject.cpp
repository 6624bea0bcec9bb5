#include "foundation/FXObject.h"

// FXObject ends every chain of bases: it has no rows and no base, so its
// record is written out here rather than made by FX_IMPLEMENT.
constinit const FXClassRecord FXObject::staticClassRecord
    = { u"FXObject", &FXObject::createInstance, nullptr, nullptr, 0, 0, sizeof u"FXObject" / sizeof(char16_t) };

namespace {

void fx_register_FXObject()
{
    FXClassRecord::registerClass(&FXObject::staticClassRecord);
}

}

ZN_STARTUP_STEP(STARTUP_MODULES, fx_register_FXObject);

FXObject* FXObject::createInstance()
{
    return new (std::nothrow) FXObject;
}

int FXObject::handleMessage(FXObject* sender, FXSelector selector, void* data)
{
    return defaultHandler(sender, selector, data);
}

const FXClassRecord* FXObject::classRecord() const
{
    return &staticClassRecord;
}

int FXObject::defaultHandler(FXObject* sender, FXSelector selector, void* data)
{
    return 0;
}

void FXObject::save(FXStream& stream) const
{
}

void FXObject::load(FXStream& stream)
{
}

const char16_t* FXObject::className() const
{
    return classRecord()->className;
}

bool FXObject::isInstanceOf(const FXClassRecord* record) const
{
    return FXClassRecord::derivesFrom(classRecord(), record);
}
