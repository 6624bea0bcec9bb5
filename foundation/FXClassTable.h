#pragma once

#include <cstdint>
#include <vector>

struct FXClassRecord;

// A hash table of class records keyed by class name, with open addressing
// over a power-of-two number of slots. It starts empty, takes 8 slots at the
// first insertion and doubles whenever it is 80 % full. The process keeps one
// (behind FXClassRecord::registerClass and findByName).
class FXClassTable {
public:
    void insert(const FXClassRecord* record);
    const FXClassRecord* find(const char16_t* name) const;

    uint32_t size() const { return static_cast<uint32_t>(m_slots.size()); }
    uint32_t count() const { return m_count; }

private:
    void place(const FXClassRecord* record);
    void grow();

    std::vector<const FXClassRecord*> m_slots;
    uint32_t m_count { 0 };
};
