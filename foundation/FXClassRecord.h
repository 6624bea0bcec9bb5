#pragma once

#include "foundation/FXSelector.h"

#include <cstddef>
#include <cstdint>

class FXObject;

// A message handler as the dispatch calls it: a function that calls one
// member function of the receiving class (or of one of its bases) on the
// receiver. A nonzero result means the message was taken.
using FXHandler = int (*)(FXObject* receiver, FXObject* sender, FXSelector selector, void* data);

// One row of a class's message map: the inclusive selector range it covers
// and the handler it names. Rows are made at compile time (FX_MAPFUNC and
// FX_MAPFUNCS in FXObject.h).
struct FXMapEntry {
    FXSelector first;
    FXSelector last;
    FXHandler handler;
};

// The class whose member a handler is; only members of the handler form are
// accepted.
template<class Member>
struct FXHandlerClass;
template<class C>
struct FXHandlerClass<int (C::*)(FXObject*, FXSelector, void*)> {
    using type = C;
};

// Calls the member function Handler on the receiver, which dispatch only
// gives to rows of its own class's map or its bases', so the receiver is of
// the member's class.
template<auto Handler>
int fxcallhandler(FXObject* receiver, FXObject* sender, FXSelector selector, void* data)
{
    using C = typename FXHandlerClass<decltype(Handler)>::type;
    return (static_cast<C*>(receiver)->*Handler)(sender, selector, data);
}

template<auto Handler>
constexpr FXMapEntry fxmaprow(FXSelector first, FXSelector last)
{
    return { first, last, &fxcallhandler<Handler> };
}

// The constant description of one registered class. Every record is made at
// compile time (FX_IMPLEMENT in FXObject.h) and entered in the process-wide
// class table at start-up; records are never removed or changed.
struct FXClassRecord {
    const char16_t* className;
    FXObject* (*factory)();         // none for classes never made by name
    const FXClassRecord* base;      // none for FXObject
    const FXMapEntry* messageMap;   // the class's own rows; none when it has none
    uint32_t rowCount;
    uint32_t rowSize;               // distance from one row to the next; 0 for FXObject
    uint32_t nameUnits;             // UTF-16 units of className with its terminator

    // Enters a record in the process-wide class table. Names are not
    // compared: a second record of the same name is entered again.
    static void registerClass(const FXClassRecord* record);
    // The registered record of exactly this name (case-sensitive), or none.
    static const FXClassRecord* findByName(const char16_t* name);
    // True when `record` is `base` or has it on its chain of bases.
    static bool derivesFrom(const FXClassRecord* record, const FXClassRecord* base);
    // A new default object of the class, or none for a class without factory.
    static FXObject* instantiate(const FXClassRecord* record);

    // The first row of the class's own map (not its bases') that covers the
    // selector, or none. A linear scan of a short table, inline so that
    // dispatch makes no call before the handler's.
    static const FXMapEntry* findMessageEntry(const FXClassRecord* record, FXSelector selector)
    {
        const FXMapEntry* rows = record->messageMap;
        for (uint32_t i = 0; i < record->rowCount; ++i) {
            if (rows[i].first <= selector && selector <= rows[i].last)
                return &rows[i];
        }
        return nullptr;
    }
    // The row that dispatch to an object of the class ends in: the first row
    // covering the selector in the class's own map, else in its base's, and
    // so on up the chain; when none does, a row whose handler hands the
    // message to the object's defaultHandler.
    static const FXMapEntry* findChainEntry(const FXClassRecord* record, FXSelector selector);
};

// The handlers that dispatch has found, remembered by selector for one
// class. Records never change after start-up, so what was found stays right;
// a selector whose slot another one took is found again the next time.
class FXDispatchCache {
public:
    struct Slot {
        FXSelector selector;
        FXHandler handler;
    };

    // Every slot starts with a selector that its index cannot take, so a
    // slot holding the selector is one filled for it.
    constexpr FXDispatchCache() { m_slots[0].selector = 1; }

    // The one slot where the selector's handler may be remembered.
    const Slot& slot(FXSelector selector) const { return m_slots[index(selector)]; }
    // Finds the selector's row along the chain of `record`, remembers its
    // handler and calls it: the whole of a dispatch that found nothing
    // remembered, so that the remembered path needs no call of its own.
    int fillAndCall(const FXClassRecord* record, FXObject* receiver, FXObject* sender, FXSelector selector,
        void* data);

private:
    static constexpr uint32_t slot_bits = 6;

    // Selectors of one class differ in their type as well as their id: a
    // multiplicative hash spreads both halves over the slots.
    static constexpr uint32_t index(FXSelector selector) { return (selector * 0x9E3779B1u) >> (32 - slot_bits); }

    Slot m_slots[1u << slot_bits] {};
};

static_assert((1u * 0x9E3779B1u) >> (32 - 6) != 0, "the first slot's starting selector is one its index cannot take");
