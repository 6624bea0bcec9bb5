#pragma once

#include "foundation/FXClassRecord.h"
#include "foundation/FXSelector.h"
#include "foundation/startup.h"

#include <cstdint>
#include <new>
#include <type_traits>

class FXStream;

// The root of every class that receives messages. Sending a message is a
// direct call of the receiver's handleMessage; it looks the selector up in
// its own class's map, then in its bases', and ends in defaultHandler.
class FXObject {
public:
    FXObject();
    FXObject(const FXObject&) = delete;
    FXObject& operator=(const FXObject&) = delete;

    virtual int handleMessage(FXObject* sender, FXSelector selector, void* data);
    virtual const FXClassRecord* classRecord() const;
    // What a message that no map takes ends in: 0, not handled.
    virtual int defaultHandler(FXObject* sender, FXSelector selector, void* data);
    virtual void save(FXStream& stream) const;
    virtual void load(FXStream& stream);
    virtual ~FXObject();

    // The name of the object's own class, for reports.
    const char16_t* className() const;
    bool isInstanceOf(const FXClassRecord* record) const;
    template<class C>
    bool isInstanceOf() const { return isInstanceOf(&C::staticClassRecord); }

    // Whether `object` exists now: constructed and not yet destroyed. It
    // answers from a record of the live objects, never reading through the
    // pointer, so a window can tell a deleted target from a live one.
    static bool isLive(const FXObject* object);

    static FXObject* createInstance();
    static const FXClassRecord staticClassRecord;
};

// The value of a pointer that is not set yet, or has been released: all ones.
template<class T>
T* fxnotset()
{
    return reinterpret_cast<T*>(~uintptr_t(0));
}

// Declaring a registered class takes two lines: FX_DECLARE_CLASS first in the
// class body, FX_IMPLEMENT in its source with the class's message map.
//
//     class FXLabel : public FXFrame {
//         FX_DECLARE_CLASS(FXLabel, FXFrame);
//     public:
//         int onPaint(FXObject* sender, FXSelector selector, void* data);
//         ...
//     };
//
//     FX_IMPLEMENT(FXLabel,
//         FX_MAPFUNC(MSG_PAINT, 0, onPaint),
//         FX_MAPFUNCS(MSG_COMMAND, CMD_SETVALUE, CMD_SETREALVALUE, onCmdSetValue))
//
// The base named must be the class's direct registered base. FX_IMPLEMENT
// defines the class's record (its name, the factory createInstance, the base's
// record and the rows, first matching row winning), classRecord and
// handleMessage, and registers the record at start-up. The factory gives none
// when memory runs out. A class that is never made by name uses
// FX_IMPLEMENT_ABSTRACT instead and has no factory; a class without rows
// names none. FX_MAPSELECTORS makes a row of any selector range. The
// declaration leaves the access private.
#define FX_DECLARE_CLASS(C, Base)                                                  \
public:                                                                            \
    using base_class = Base;                                                       \
    using self_class = C;                                                          \
    static const FXClassRecord staticClassRecord;                                  \
    static FXObject* createInstance();                                             \
    const FXClassRecord* classRecord() const override;                             \
    int handleMessage(FXObject* sender, FXSelector selector, void* data) override; \
                                                                                   \
private:                                                                           \
    [[maybe_unused]] static const FXMapEntry messageMap[]

// A row taking the one message of this type and id.
#define FX_MAPFUNC(type, id, handler) \
    fxmaprow<&self_class::handler>(fxmakeselector(type, id), fxmakeselector(type, id))
// A row taking the messages of this type with ids first to last.
#define FX_MAPFUNCS(type, first, last, handler) \
    fxmaprow<&self_class::handler>(fxmakeselector(type, first), fxmakeselector(type, last))
// A row taking the selectors first to last, whatever their types.
#define FX_MAPSELECTORS(first, last, handler) \
    fxmaprow<&self_class::handler>(first, last)

#define FX_IMPLEMENT(C, ...)                                       \
    FXObject* C::createInstance() { return new (std::nothrow) C; } \
    FX_IMPLEMENT_RECORD(C, &C::createInstance __VA_OPT__(, ) __VA_ARGS__)

#define FX_IMPLEMENT_ABSTRACT(C, ...) \
    FX_IMPLEMENT_RECORD(C, nullptr __VA_OPT__(, ) __VA_ARGS__)

// A class whose module registers its record itself, from a start-up step of
// its own (FXClassRecord::registerClass), instead of at the modules' step.
#define FX_IMPLEMENT_UNREGISTERED(C, ...)                          \
    FXObject* C::createInstance() { return new (std::nothrow) C; } \
    FX_DEFINE_RECORD(C, &C::createInstance __VA_OPT__(, ) __VA_ARGS__)

// What the forms share: the record, registered at the modules' step.
#define FX_IMPLEMENT_RECORD(C, factory, ...)                                               \
    FX_DEFINE_RECORD(C, factory __VA_OPT__(, ) __VA_ARGS__)                                \
    static void fx_register_##C() { FXClassRecord::registerClass(&C::staticClassRecord); } \
    ZN_STARTUP_STEP(STARTUP_MODULES, fx_register_##C);

// The record and the rows are constants made at compile time, so they are
// valid before any start-up step runs.
#define FX_DEFINE_RECORD(C, factory, ...)                                                     \
    __VA_OPT__(constinit const FXMapEntry C::messageMap[] = { __VA_ARGS__ };)                 \
    constinit const FXClassRecord C::staticClassRecord                                        \
        = fxmakeclassrecord(u"" #C, factory, &C::base_class::staticClassRecord,               \
            fxmaprows(__VA_OPT__(C::messageMap)));                                            \
    const FXClassRecord* C::classRecord() const { return &staticClassRecord; }                \
    int C::handleMessage(FXObject* sender, FXSelector selector, void* data)                   \
    {                                                                                         \
        static_assert(std::is_same_v<self_class, C>, "FX_DECLARE_CLASS of " #C " names another class"); \
        static_assert(std::is_base_of_v<base_class, C> && !std::is_same_v<base_class, C>,    \
            "the base in FX_DECLARE_CLASS of " #C " is not a base of it");                    \
        return fxdispatch(this, sender, selector, data);                                      \
    }

// The pieces the macros are made of.

struct FXMapRows {
    const FXMapEntry* rows;
    uint32_t count;
};

template<size_t N>
constexpr FXMapRows fxmaprows(const FXMapEntry (&rows)[N])
{
    return { rows, N };
}

constexpr FXMapRows fxmaprows()
{
    return { nullptr, 0 };
}

template<size_t N>
constexpr FXClassRecord fxmakeclassrecord(const char16_t (&name)[N], FXObject* (*factory)(),
    const FXClassRecord* base, FXMapRows map)
{
    return { name, factory, base, map.rows, map.count, sizeof(FXMapEntry), N };
}

// The handlers each class's dispatch has found.
template<class C>
constinit inline FXDispatchCache fxdispatchcache {};

// A class's own rows first; a message they do not take goes on to its base
// class's, and so on up the chain, as if each base's handleMessage were
// called in turn. Where the selector's row lies is looked up once per class
// and selector, so an inherited row costs what an own one does.
template<class C>
int fxdispatch(C* object, FXObject* sender, FXSelector selector, void* data)
{
    FXDispatchCache& cache = fxdispatchcache<C>;
    const FXDispatchCache::Slot& slot = cache.slot(selector);
    if (slot.selector == selector)
        return slot.handler(object, sender, selector, data);
    return cache.fillAndCall(&C::staticClassRecord, object, sender, selector, data);
}
