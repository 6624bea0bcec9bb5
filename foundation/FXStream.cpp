#include "foundation/FXStream.h"

#include "foundation/FXHashProbe.h"
#include "foundation/fxreport.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// The stream form of an object reference: 0 for none, an index with the top
// bit set for an object saved before, or the length of the class name (at
// most 256 units with the terminator) before the object in full.
constexpr uint32_t REFERENCE_BIT = 0x80000000;
constexpr uint32_t LONGEST_CLASS_NAME = 256;

uintptr_t address_hash(const FXObject* object)
{
    return reinterpret_cast<uintptr_t>(object);
}

}

FXStream::FXStream(FXObject* container)
    : m_container(container)
{
}

bool FXStream::open(FXStreamDirection direction)
{
    if (m_direction != STREAM_CLOSED)
        fxreporterror(u"FXStream::open: stream is already open.\n");
    m_sizeHint = std::max(m_sizeHint, 32u);
    try {
        m_objects.assign(m_sizeHint, { EMPTY_ENTRY, nullptr });
    } catch (const std::bad_alloc&) {
        m_status = STREAM_NO_MEMORY;
        return false;
    }
    m_objectCount = 0;
    m_position = 0;
    m_direction = direction;
    m_status = STREAM_OK;
    if (m_container) {
        if (direction == STREAM_SAVING)
            enterSaved(m_container);
        else
            enterLoaded(m_container);
    }
    return true;
}

// The next open starts with a table that fits as many objects as this time.
bool FXStream::close()
{
    if (m_direction == STREAM_CLOSED)
        fxreporterror(u"FXStream::close: stream is not open.\n");
    uint32_t size = static_cast<uint32_t>(m_objects.size());
    while (size / 2 > m_objectCount)
        size /= 2;
    m_sizeHint = size;
    m_direction = STREAM_CLOSED;
    std::vector<ObjectEntry>().swap(m_objects);
    return m_status == STREAM_OK;
}

bool FXStream::position(uint64_t offset)
{
    if (m_direction == STREAM_CLOSED)
        fxreporterror(u"FXStream::position: stream is not open.\n");
    if (m_status != STREAM_OK)
        return false;
    m_position = offset;
    return true;
}

FXStream& FXStream::operator<<(uint8_t value)
{
    return saveValues(&value, 1);
}

FXStream& FXStream::operator<<(int8_t value)
{
    return saveValues(&value, 1);
}

FXStream& FXStream::operator>>(uint8_t& value)
{
    return loadValues(&value, 1);
}

FXStream& FXStream::operator>>(int8_t& value)
{
    return loadValues(&value, 1);
}

// A call on a stream that is not saving is reported and saves nothing.
void FXStream::saveObject(const FXObject* object)
{
    if (m_direction != STREAM_SAVING) {
        fxreporterror(u"FXStream::saveObject: wrong stream direction.\n");
        return;
    }
    if (m_status != STREAM_OK)
        return;
    if (!object) {
        *this << uint32_t(0);
        return;
    }
    uint32_t index = 0;
    if (findSaved(object, &index)) {
        *this << (index | REFERENCE_BIT);
        return;
    }
    enterSaved(object);
    saveObjectInFull(object);
}

void FXStream::saveObjectInFull(const FXObject* object)
{
    const FXClassRecord* record = object->classRecord();
    uint32_t units = record->nameUnits;
    if (units > LONGEST_CLASS_NAME) {
        m_status = STREAM_BAD_OBJECT;
        return;
    }
    *this << units << uint32_t(0);
    save(record->className, units);
    if (m_status == STREAM_OK)
        object->save(*this);
}

// A call on a stream that is not loading is reported and loads nothing.
void FXStream::loadObject(FXObject*& object)
{
    if (m_direction != STREAM_LOADING) {
        fxreporterror(u"FXStream::loadObject: wrong stream direction.\n");
        return;
    }
    if (m_status != STREAM_OK)
        return;
    uint32_t tag = 0;
    *this >> tag;
    if (m_status != STREAM_OK)
        return;
    if (tag == 0) {
        object = nullptr;
        return;
    }
    if (tag & REFERENCE_BIT) {
        uint32_t index = tag & ~REFERENCE_BIT;
        if (index < m_objectCount && m_objects[index].index == index)
            object = const_cast<FXObject*>(m_objects[index].object);
        else
            m_status = STREAM_BAD_OBJECT;
        return;
    }
    if (tag > LONGEST_CLASS_NAME) {
        m_status = STREAM_BAD_OBJECT;
        return;
    }
    loadObjectInFull(object, tag);
}

void FXStream::loadObject(FXObject*& object, const FXClassRecord* required)
{
    uint32_t first_made = m_objectCount;
    FXObject* loaded = nullptr;
    loadObject(loaded);
    if (loaded && !loaded->isInstanceOf(required)) {
        m_status = STREAM_BAD_OBJECT;
        if (first_made < m_objectCount && m_objects[first_made].object == loaded) {
            m_objects[first_made].object = nullptr;
            delete loaded;
        }
        return;
    }
    if (loaded || m_status == STREAM_OK)
        object = loaded;
}

// The class name must end in its terminator within the units the stream
// gives for it. Once the object is made it is the caller's, even when its
// own load fails.
void FXStream::loadObjectInFull(FXObject*& object, uint32_t nameUnits)
{
    uint32_t reserved = 0;
    char16_t name[LONGEST_CLASS_NAME];
    *this >> reserved;
    load(name, nameUnits);
    if (m_status != STREAM_OK)
        return;
    if (name[nameUnits - 1] != 0) {
        m_status = STREAM_BAD_OBJECT;
        return;
    }
    const FXClassRecord* record = FXClassRecord::findByName(name);
    if (!record) {
        m_status = STREAM_UNKNOWN_CLASS;
        return;
    }
    FXObject* made = FXClassRecord::instantiate(record);
    if (!made) {
        m_status = STREAM_NO_MEMORY;
        return;
    }
    enterLoaded(made);
    if (m_status != STREAM_OK) {
        delete made;
        return;
    }
    object = made;
    made->load(*this);
}

bool FXStream::findSaved(const FXObject* object, uint32_t* index) const
{
    for (FXHashProbe<uintptr_t> probe(address_hash(object), m_objects.size());; probe.next()) {
        const ObjectEntry& entry = m_objects[probe.index()];
        if (entry.index == EMPTY_ENTRY)
            return false;
        if (entry.object == object) {
            *index = entry.index;
            return true;
        }
    }
}

// Enters the object with the next index, then doubles the table when it is
// 80 % full, so that a probe always ends on an empty entry.
void FXStream::enterSaved(const FXObject* object)
{
    for (FXHashProbe<uintptr_t> probe(address_hash(object), m_objects.size());; probe.next()) {
        ObjectEntry& entry = m_objects[probe.index()];
        if (entry.index == EMPTY_ENTRY) {
            entry = { m_objectCount++, object };
            break;
        }
    }
    if (uint64_t(m_objectCount) * 100 < uint64_t(m_objects.size()) * 80)
        return;
    std::vector<ObjectEntry> grown;
    try {
        grown.assign(m_objects.size() * 2, { EMPTY_ENTRY, nullptr });
    } catch (const std::bad_alloc&) {
        m_status = STREAM_NO_MEMORY;
        return;
    }
    grown.swap(m_objects);
    for (const ObjectEntry& entry : grown) {
        if (entry.index == EMPTY_ENTRY)
            continue;
        FXHashProbe<uintptr_t> probe(address_hash(entry.object), m_objects.size());
        while (m_objects[probe.index()].index != EMPTY_ENTRY)
            probe.next();
        m_objects[probe.index()] = entry;
    }
}

void FXStream::enterLoaded(FXObject* object)
{
    if (m_objectCount == m_objects.size()) {
        try {
            m_objects.resize(m_objects.size() * 2, { EMPTY_ENTRY, nullptr });
        } catch (const std::bad_alloc&) {
            m_status = STREAM_NO_MEMORY;
            return;
        }
    }
    m_objects[m_objectCount] = { m_objectCount, object };
    ++m_objectCount;
}
