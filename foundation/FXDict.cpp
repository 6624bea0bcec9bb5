#include "foundation/FXDict.h"

#include "foundation/FXHashProbe.h"
#include "foundation/FXStream.h"
#include "foundation/fxhash.h"
#include "foundation/fxreport.h"

#include <algorithm>

FX_IMPLEMENT(FXDict)

namespace {

constexpr int32_t empty_hash = -1;
constexpr int32_t smallest_size = 4;

// The units of a key as the table sees it: up to its first 0, as the key's
// NUL-terminated copy holds it.
std::u16string_view key_units(const FXWString& key)
{
    std::u16string_view units(reinterpret_cast<const char16_t*>(key.getBuffer()), key.length());
    return units.substr(0, units.find(u'\0'));
}

int32_t hash_of(std::u16string_view key)
{
    return static_cast<int32_t>(fxhashwide(std::u16string(key).c_str()));
}

// Whether a dictionary could have saved a table of this size and count: a
// power of two of at least 4, kept below 80 % full.
bool consistent_shape(int32_t size, int32_t count)
{
    return size >= smallest_size && (size & (size - 1)) == 0 && count >= 0
        && static_cast<int64_t>(count) * 100 < static_cast<int64_t>(size) * 80;
}

}

FXDict::FXDict()
    : m_entries(smallest_size)
{
}

FXDict::~FXDict() = default;

void* FXDict::createData(void* data)
{
    return data;
}

void FXDict::deleteData(void*)
{
}

void FXDict::releaseData()
{
    for (Entry& entry : m_entries) {
        if (entry.hash != empty_hash) {
            deleteData(entry.data);
            entry.data = nullptr;
        }
    }
}

FXDict::Place FXDict::locate(std::u16string_view key, int32_t hash) const
{
    return locateIn(m_entries, key, hash);
}

FXDict::Place FXDict::locateIn(const std::vector<Entry>& entries, std::u16string_view key, int32_t hash)
{
    FXHashProbe<uint32_t> probe(static_cast<uint32_t>(hash), entries.size());
    for (size_t visited = 0; visited < entries.size(); ++visited, probe.next()) {
        const Entry& entry = entries[probe.index()];
        if (entry.hash == empty_hash)
            return { static_cast<int32_t>(probe.index()), false };
        if (entry.hash == hash && entry.key == key)
            return { static_cast<int32_t>(probe.index()), true };
    }
    return { -1, false };
}

void* FXDict::insert(const FXWString& key, void* data, uint8_t priority)
{
    if (key.isEmpty())
        fxreporterror(u"FXDict::insert: NULL key argument.\n");
    std::u16string_view units = key_units(key);
    int32_t hash = hash_of(units);
    Place place = locate(units, hash);
    if (place.found)
        return m_entries[place.index].data;
    return add(place, units, hash, createData(data), priority);
}

void* FXDict::replace(const FXWString& key, void* data, uint8_t priority)
{
    if (key.isEmpty())
        fxreporterror(u"FXDict::replace: NULL key argument.\n");
    std::u16string_view units = key_units(key);
    int32_t hash = hash_of(units);
    Place place = locate(units, hash);
    if (!place.found)
        return add(place, units, hash, createData(data), priority);
    Entry& entry = m_entries[place.index];
    if (priority >= entry.priority) {
        // The new data is made before the old is released: it may be made
        // from the old (a text replaced by its own stored copy).
        void* old = entry.data;
        entry.data = createData(data);
        entry.priority = priority;
        deleteData(old);
    }
    return entry.data;
}

void* FXDict::find(const FXWString& key) const
{
    if (key.isEmpty())
        fxreporterror(u"FXDict::find: NULL key argument.\n");
    if (m_count == 0)
        return nullptr;
    std::u16string_view units = key_units(key);
    Place place = locate(units, hash_of(units));
    return place.found ? m_entries[place.index].data : nullptr;
}

void* FXDict::add(Place place, std::u16string_view key, int32_t hash, void* data, uint8_t priority)
{
    // The table is kept below 80 % full (a loaded one too), and a probe
    // sequence visits every entry, so the search always ends at an empty one.
    Entry& entry = m_entries[place.index];
    entry.key = key;
    entry.data = data;
    entry.hash = hash;
    entry.priority = priority;
    ++m_count;
    if (static_cast<int64_t>(m_count) * 100 >= static_cast<int64_t>(size()) * 80)
        resize(m_count);
    return data;
}

void FXDict::resize(int32_t wanted)
{
    int32_t n = std::max(wanted, smallest_size);
    int32_t s = size();
    while (s / 4 > n)
        s /= 2;
    while (s / 2 < n)
        s *= 2;
    if (s == size())
        return;
    std::vector<Entry> entries(s);
    for (Entry& entry : m_entries) {
        if (entry.hash != empty_hash)
            place(entries, std::move(entry));
    }
    m_entries = std::move(entries);
}

void FXDict::place(std::vector<Entry>& entries, Entry&& entry)
{
    FXHashProbe<uint32_t> probe(static_cast<uint32_t>(entry.hash), entries.size());
    while (entries[probe.index()].hash != empty_hash)
        probe.next();
    entries[probe.index()] = std::move(entry);
}

int32_t FXDict::first() const
{
    return next(-1);
}

int32_t FXDict::next(int32_t index) const
{
    int32_t at = index + 1;
    while (at < size() && m_entries[at].hash == empty_hash)
        ++at;
    return at;
}

void FXDict::save(FXStream& stream) const
{
    FXObject::save(stream);
    stream << size() << m_count;
    for (const Entry& entry : m_entries) {
        stream << entry.hash;
        if (entry.hash == empty_hash)
            continue;
        int32_t units = static_cast<int32_t>(entry.key.size()) + 1;
        stream << units << entry.priority;
        stream.save(reinterpret_cast<const uint16_t*>(entry.key.c_str()), units);
    }
}

// A saved table is outside data: it is read whole before anything changes,
// one entry at a time (so a size beyond the data ends at the data's end), and
// taken only when a dictionary could have saved it: its size and count, every
// key not empty and ending in its 0, hashing to the hash saved with it, and found by its
// probe sequence where it lies, which also rules out a key saved twice.
// Anything else sets the stream's error and leaves the dictionary as it was.
void FXDict::load(FXStream& stream)
{
    FXObject::load(stream);
    int32_t size = 0;
    int32_t count = 0;
    stream >> size >> count;
    if (stream.status() != STREAM_OK)
        return;
    if (!consistent_shape(size, count)) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return;
    }
    std::vector<Entry> entries;
    int32_t used = 0;
    for (int32_t index = 0; index < size && stream.status() == STREAM_OK; ++index) {
        Entry& entry = entries.emplace_back();
        stream >> entry.hash;
        if (stream.status() != STREAM_OK || entry.hash == empty_hash)
            continue;
        if (entry.hash < 0 || ++used > count) {
            stream.setStatus(STREAM_BAD_OBJECT);
            break;
        }
        if (!loadKey(stream, entry))
            break;
    }
    if (stream.status() == STREAM_OK && (used != count || !reachable(entries)))
        stream.setStatus(STREAM_BAD_OBJECT);
    if (stream.status() != STREAM_OK)
        return;
    releaseData();
    m_entries = std::move(entries);
    m_count = count;
}

// The key and priority of an entry in use, checked against its hash.
bool FXDict::loadKey(FXStream& stream, Entry& entry)
{
    int32_t units = 0;
    stream >> units >> entry.priority;
    if (stream.status() != STREAM_OK)
        return false;
    // An empty key is only ever a programming error's.
    if (units < 2) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return false;
    }
    // Read in pieces, so that a length beyond the data ends at the data's
    // end rather than in one huge allocation.
    while (static_cast<int32_t>(entry.key.size()) < units && stream.status() == STREAM_OK) {
        size_t at = entry.key.size();
        size_t piece = std::min<size_t>(units - at, 1024);
        entry.key.resize(at + piece);
        stream.load(entry.key.data() + at, piece);
    }
    if (stream.status() != STREAM_OK)
        return false;
    if (entry.key.find(u'\0') != entry.key.size() - 1) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return false;
    }
    entry.key.pop_back();
    if (hash_of(entry.key) != entry.hash) {
        stream.setStatus(STREAM_BAD_OBJECT);
        return false;
    }
    return true;
}

bool FXDict::reachable(const std::vector<Entry>& entries)
{
    for (size_t index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        if (entry.hash == empty_hash)
            continue;
        Place place = locateIn(entries, entry.key, entry.hash);
        if (!place.found || place.index != static_cast<int32_t>(index))
            return false;
    }
    return true;
}
