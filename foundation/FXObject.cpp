#include "foundation/FXObject.h"

#include <unordered_set>

// FXObject ends every chain of bases: it has no rows and no base, so its
// record is written out here rather than made by FX_IMPLEMENT.
constinit const FXClassRecord FXObject::staticClassRecord
    = { u"FXObject", &FXObject::createInstance, nullptr, nullptr, 0, 0, sizeof u"FXObject" / sizeof(char16_t) };

namespace {

// Made on first use and never destroyed, so that objects made by start-up
// steps and objects outliving the static destructors are recorded as well.
std::unordered_set<const FXObject*>& liveObjects()
{
    static auto* objects = new std::unordered_set<const FXObject*>;
    return *objects;
}

void fx_register_FXObject()
{
    FXClassRecord::registerClass(&FXObject::staticClassRecord);
}

}

ZN_STARTUP_STEP(STARTUP_MODULES, fx_register_FXObject);

FXObject::FXObject()
{
    liveObjects().insert(this);
}

FXObject::~FXObject()
{
    liveObjects().erase(this);
}

bool FXObject::isLive(const FXObject* object)
{
    return object && liveObjects().contains(object);
}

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
