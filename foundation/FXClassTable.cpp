#include "foundation/FXClassTable.h"

#include "foundation/FXClassRecord.h"
#include "foundation/FXHashProbe.h"
#include "foundation/fxhash.h"

namespace {

bool same_name(const char16_t* a, const char16_t* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

}

void FXClassTable::insert(const FXClassRecord* record)
{
    if (m_slots.empty())
        m_slots.assign(8, nullptr);
    place(record);
    ++m_count;
    if (uint64_t(m_count) * 100 >= uint64_t(m_slots.size()) * 80)
        grow();
}

const FXClassRecord* FXClassTable::find(const char16_t* name) const
{
    if (m_slots.empty())
        return nullptr;
    for (FXHashProbe<uint32_t> probe(fxhashwide(name), m_slots.size());; probe.next()) {
        const FXClassRecord* record = m_slots[probe.index()];
        if (!record || same_name(record->className, name))
            return record;
    }
}

// Puts a record into the first empty slot of its probe sequence; the table
// always has one, as it never fills beyond 80 %.
void FXClassTable::place(const FXClassRecord* record)
{
    FXHashProbe<uint32_t> probe(fxhashwide(record->className), m_slots.size());
    while (m_slots[probe.index()])
        probe.next();
    m_slots[probe.index()] = record;
}

// Doubles the slots and re-enters the records, taking the old slots in
// index order.
void FXClassTable::grow()
{
    std::vector<const FXClassRecord*> old(m_slots.size() * 2, nullptr);
    old.swap(m_slots);
    for (const FXClassRecord* record : old) {
        if (record)
            place(record);
    }
}
