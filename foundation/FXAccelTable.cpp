#include "foundation/FXAccelTable.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXHashProbe.h"
#include "foundation/FXStream.h"
#include "foundation/fxkeys.h"

#include <algorithm>

FX_IMPLEMENT(FXAccelTable,
    FX_MAPFUNC(MSG_KEYPRESS, 0, handleKeyDown),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, handleKeyUp))

namespace {

constexpr int32_t initial_size = 16;

// Whether a table of `used` entries, bound and removed, of `size` needs
// rebuilding: at 80 % or more.
bool crowded(int64_t used, int64_t size)
{
    return used * 100 >= size * 80;
}

uint32_t event_key(uint32_t state, uint32_t code)
{
    return (state & (STATE_SHIFT | STATE_CONTROL | STATE_ALT)) << 16 | (code & 0xFFFF);
}

// The event's key without its case: a letter comes as lower case while Alt
// is held and may come as upper case without it, with Caps Lock on.
uint32_t folded_code(const void* data)
{
    const uint32_t code = static_cast<const FXEventRecord*>(data)->code & 0xFFFF;
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

}

FXAccelTable::FXAccelTable()
    : m_entries(initial_size)
{
}

FXAccelTable::Search FXAccelTable::search(uint32_t key) const
{
    Search found;
    FXHashProbe<uint32_t> probe(key, m_entries.size());
    for (size_t visited = 0; visited < m_entries.size(); ++visited, probe.next()) {
        const Entry& entry = m_entries[probe.index()];
        int32_t index = static_cast<int32_t>(probe.index());
        if (entry.key == key) {
            found.own = index;
            return found;
        }
        if (entry.key == removed_key && found.free < 0)
            found.free = index;
        if (entry.key == empty_key) {
            if (found.free < 0)
                found.free = index;
            return found;
        }
    }
    return found;
}

void FXAccelTable::bind(uint32_t key, FXObject* target, FXSelector down, FXSelector up)
{
    if (key == 0)
        return;
    Search found = search(key);
    if (found.own >= 0) {
        m_entries[found.own] = { target, down, up, key };
        forgetPresses(key);
        return;
    }
    // Bound and removed entries together stay below 80 % (a loaded table
    // has no removed ones), so every path holds an empty entry.
    Entry& entry = m_entries[found.free];
    if (entry.key == removed_key)
        --m_removed;
    entry = { target, down, up, key };
    ++m_count;
    if (crowded(m_count, size()))
        rebuild(size() * 2);
    else if (crowded(m_count + m_removed, size()))
        rebuild(size());
}

void FXAccelTable::unbind(uint32_t key)
{
    if (key == 0)
        return;
    int32_t own = search(key).own;
    if (own < 0)
        return;
    m_entries[own] = { nullptr, 0, 0, removed_key };
    --m_count;
    ++m_removed;
    forgetPresses(key);
}

// A new array of `size` entries holding the bound ones, without the removed.
void FXAccelTable::rebuild(int32_t size)
{
    std::vector<Entry> entries(size);
    for (const Entry& entry : m_entries) {
        if (entry.key != empty_key && entry.key != removed_key)
            place(entries, entry);
    }
    m_entries = std::move(entries);
    m_removed = 0;
}

// Enters a bound entry into an array without removed entries; false when the
// key is there already.
bool FXAccelTable::place(std::vector<Entry>& entries, const Entry& entry)
{
    FXHashProbe<uint32_t> probe(entry.key, entries.size());
    while (entries[probe.index()].key != empty_key) {
        if (entries[probe.index()].key == entry.key)
            return false;
        probe.next();
    }
    entries[probe.index()] = entry;
    return true;
}

int32_t FXAccelTable::locateEvent(const void* data) const
{
    const FXEventRecord* event = static_cast<const FXEventRecord*>(data);
    int32_t found = search(event_key(event->state, event->code)).own;
    uint32_t code = event->code & 0xFFFF;
    // Labels bind the upper-case letter, and without Caps Lock the letter
    // pressed with Alt comes as lower case.
    if (found < 0 && code >= 'a' && code <= 'z' && (event->state & (STATE_ALT | STATE_CONTROL)))
        found = search(event_key(event->state, code - 'a' + 'A')).own;
    return found;
}

int32_t FXAccelTable::heldIndex(const void* data) const
{
    const uint32_t code = folded_code(data);
    for (size_t index = 0; index < m_held.size(); ++index) {
        if (m_held[index].code == code)
            return static_cast<int32_t>(index);
    }
    return -1;
}

// A key pressed again while held, by auto-repeat, stays one held press.
void FXAccelTable::holdPress(const void* data, uint32_t key)
{
    const int32_t index = heldIndex(data);
    if (index >= 0)
        m_held[index].key = key;
    else
        m_held.push_back({ folded_code(data), key });
}

// A binding that changes or goes owes its old target no release.
void FXAccelTable::forgetPresses(uint32_t key)
{
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(), [key](const HeldPress& held) { return held.key == key; }),
        m_held.end());
}

// The entry is a copy: the target may change the table, or delete it.
int FXAccelTable::send(const Entry& entry, FXObject* sender, void* data, bool down)
{
    FXSelector selector = down ? entry.down : entry.up;
    if (entry.target && selector)
        entry.target->handleMessage(sender, selector, data);
    return 1;
}

int FXAccelTable::handleKeyDown(FXObject* sender, FXSelector, void* data)
{
    const int32_t found = locateEvent(data);
    if (found < 0)
        return 0;
    const Entry entry = m_entries[found];
    holdPress(data, entry.key);
    return send(entry, sender, data, true);
}

// A held press is bound still: changing its binding forgets it. A release
// without a held press belongs to a press that went elsewhere, such as the
// letter of a menu button whose hot key posted the pane that now sees the
// release: it is left to the window that took the press.
int FXAccelTable::handleKeyUp(FXObject* sender, FXSelector, void* data)
{
    const int32_t held = heldIndex(data);
    if (held < 0)
        return 0;
    const int32_t found = search(m_held[held].key).own;
    m_held.erase(m_held.begin() + held);
    if (found < 0)
        return 0;
    const Entry entry = m_entries[found];
    return send(entry, sender, data, false);
}

void FXAccelTable::save(FXStream& stream) const
{
    FXObject::save(stream);
    stream << size() << m_count;
    for (const Entry& entry : m_entries) {
        stream.saveObject(entry.target);
        stream << entry.down << entry.up << entry.key;
    }
}

// A saved table is outside data. It is read whole before anything changes,
// one entry at a time, so a size beyond the data ends at the data's end; it
// is taken only when a table could have saved it (a power-of-two size of at
// least 2, below 80 % bound, the count matching, no key twice), else the
// stream's error 5 is set and the table stays as it was. The bound entries
// are placed afresh, without the removed ones.
void FXAccelTable::load(FXStream& stream)
{
    FXObject::load(stream);
    int32_t size = 0;
    int32_t count = 0;
    stream >> size >> count;
    if (stream.status() != STREAM_OK)
        return;
    if (size < 2 || (size & (size - 1)) != 0 || count < 0 || crowded(count, size)) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    std::vector<Entry> bound;
    for (int32_t index = 0; index < size && stream.status() == STREAM_OK; ++index) {
        Entry entry;
        stream.loadObject(entry.target);
        stream >> entry.down >> entry.up >> entry.key;
        if (stream.status() == STREAM_OK && entry.key != empty_key && entry.key != removed_key)
            bound.push_back(entry);
    }
    if (stream.status() != STREAM_OK)
        return;
    std::vector<Entry> entries(size);
    bool consistent = static_cast<int32_t>(bound.size()) == count;
    for (const Entry& entry : bound)
        consistent = consistent && entry.key != 0 && place(entries, entry);
    if (!consistent) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    m_entries = std::move(entries);
    m_count = count;
    m_removed = 0;
    m_held.clear();
}
