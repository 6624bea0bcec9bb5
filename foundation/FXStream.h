#pragma once

#include "foundation/FXObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What a stream's last transfer left. The status sticks until the next open,
// and every transfer with a status other than STREAM_OK does nothing.
enum FXStreamStatus : uint8_t {
    STREAM_OK = 0,
    STREAM_END = 1,            // a load past the end of the data
    STREAM_FULL = 2,           // a save past the end of the room, or a write error
    STREAM_BAD_OBJECT = 5,     // malformed object data
    STREAM_UNKNOWN_CLASS = 6,  // an object of a class that is not registered
    STREAM_NO_MEMORY = 7,      // out of memory, or an object that could not be made
};

enum FXStreamDirection : uint8_t {
    STREAM_CLOSED = 0,
    STREAM_SAVING = 1,
    STREAM_LOADING = 2,
};

// The value with its bytes in reverse order.
template<class T>
T fxswapbytes(T value)
{
    static_assert(sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    if constexpr (sizeof(T) == 2)
        return static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(value)));
    else if constexpr (sizeof(T) == 4)
        return static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(value)));
    else
        return static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(value)));
}

// A typed binary stream. Values are saved in the machine's byte order (least
// significant byte first); loads reverse each 16-, 32- and 64-bit value when
// swapping is on, to read data saved on the other order. Objects travel by
// reference: each is saved in full (class name, then its own save) the first
// time and by its index afterwards, and loading makes each object once.
//
// Subclasses move the bytes: saveItems and loadItems, and the position.
class FXStream {
public:
    // The container owns what the stream carries; it is reference 0.
    explicit FXStream(FXObject* container = nullptr);
    FXStream(const FXStream&) = delete;
    FXStream& operator=(const FXStream&) = delete;
    virtual ~FXStream() = default;

    bool open(FXStreamDirection direction);
    // True when the stream closes with status STREAM_OK.
    virtual bool close();

    FXStreamStatus status() const { return m_status; }
    // A loader that finds its data malformed says so here.
    void setStatus(FXStreamStatus status) { m_status = status; }
    FXStreamDirection direction() const { return m_direction; }
    FXObject* container() const { return m_container; }

    bool swapBytes() const { return m_swap; }
    void setSwapBytes(bool swap) { m_swap = swap; }

    // Bytes moved since open, or the position set last.
    uint64_t position() const { return m_position; }
    // Moves to a position from the start; false when the stream cannot.
    virtual bool position(uint64_t offset);

    virtual FXStream& operator<<(uint8_t value);
    virtual FXStream& operator<<(int8_t value);
    FXStream& operator<<(uint16_t value) { return saveValue(value); }
    FXStream& operator<<(int16_t value) { return saveValue(value); }
    FXStream& operator<<(uint32_t value) { return saveValue(value); }
    FXStream& operator<<(int32_t value) { return saveValue(value); }
    FXStream& operator<<(uint64_t value) { return saveValue(value); }
    FXStream& operator<<(int64_t value) { return saveValue(value); }

    virtual FXStream& operator>>(uint8_t& value);
    virtual FXStream& operator>>(int8_t& value);
    FXStream& operator>>(uint16_t& value) { return loadValues(&value, 1); }
    FXStream& operator>>(int16_t& value) { return loadValues(&value, 1); }
    FXStream& operator>>(uint32_t& value) { return loadValues(&value, 1); }
    FXStream& operator>>(int32_t& value) { return loadValues(&value, 1); }
    FXStream& operator>>(uint64_t& value) { return loadValues(&value, 1); }
    FXStream& operator>>(int64_t& value) { return loadValues(&value, 1); }

    // Arrays of n values.
    FXStream& save(const uint8_t* values, size_t n) { return saveValues(values, n); }
    FXStream& save(const uint16_t* values, size_t n) { return saveValues(values, n); }
    FXStream& save(const char16_t* values, size_t n) { return saveValues(values, n); }
    FXStream& save(const uint32_t* values, size_t n) { return saveValues(values, n); }
    FXStream& load(uint8_t* values, size_t n) { return loadValues(values, n); }
    FXStream& load(uint16_t* values, size_t n) { return loadValues(values, n); }
    FXStream& load(char16_t* values, size_t n) { return loadValues(values, n); }
    FXStream& load(uint32_t* values, size_t n) { return loadValues(values, n); }

    // An object reference: none, an index, or the object in full.
    void saveObject(const FXObject* object);
    // Sets `object` to what the reference names; on failure the status says
    // why and `object` is left as it was, unless the object was made and its
    // own load failed: then it is given all the same, for the caller to free.
    void loadObject(FXObject*& object);
    // The same, taking only objects of the class `required` or one derived
    // from it: another gives STREAM_BAD_OBJECT, and an object made for the
    // reference is then freed. With no required class, only a reference to
    // no object is taken.
    void loadObject(FXObject*& object, const FXClassRecord* required);
    template<class T>
    void loadObject(T*& object);

protected:
    // Move n bytes at the position and answer whether they did; when they
    // cannot, they set the status (or report a call in the wrong direction).
    // The callers advance the position.
    virtual bool saveItems(const void* bytes, size_t n) = 0;
    virtual bool loadItems(void* bytes, size_t n) = 0;

    void setPosition(uint64_t position) { m_position = position; }

private:
    // One entry of the object table: while saving a hash table keyed by the
    // object's address, while loading an array indexed by reference.
    struct ObjectEntry {
        uint32_t index;
        const FXObject* object;
    };
    static constexpr uint32_t EMPTY_ENTRY = ~uint32_t(0);

    template<class T>
    FXStream& saveValue(T value) { return saveValues(&value, 1); }
    template<class T>
    FXStream& saveValues(const T* values, size_t n);
    template<class T>
    FXStream& loadValues(T* values, size_t n);

    bool findSaved(const FXObject* object, uint32_t* index) const;
    void enterSaved(const FXObject* object);
    void enterLoaded(FXObject* object);
    void saveObjectInFull(const FXObject* object);
    void loadObjectInFull(FXObject*& object, uint32_t nameUnits);

    std::vector<ObjectEntry> m_objects;
    uint32_t m_sizeHint { 0 };
    uint32_t m_objectCount { 0 };
    bool m_swap { false };
    FXObject* m_container;
    FXStreamDirection m_direction { STREAM_CLOSED };
    FXStreamStatus m_status { STREAM_OK };
    uint64_t m_position { 0 };
};

template<class T>
FXStream& FXStream::saveValues(const T* values, size_t n)
{
    if (m_status != STREAM_OK)
        return *this;
    if (n > SIZE_MAX / sizeof(T)) {
        m_status = STREAM_FULL;
        return *this;
    }
    if (saveItems(values, n * sizeof(T)))
        m_position += n * sizeof(T);
    return *this;
}

template<class T>
FXStream& FXStream::loadValues(T* values, size_t n)
{
    if (m_status != STREAM_OK)
        return *this;
    if (n > SIZE_MAX / sizeof(T)) {
        m_status = STREAM_END;
        return *this;
    }
    if (!loadItems(values, n * sizeof(T)))
        return *this;
    m_position += n * sizeof(T);
    if constexpr (sizeof(T) > 1) {
        if (m_swap) {
            for (size_t i = 0; i < n; ++i)
                values[i] = fxswapbytes(values[i]);
        }
    }
    return *this;
}

template<class T>
void FXStream::loadObject(T*& object)
{
    FXObject* loaded = fxnotset<FXObject>();
    loadObject(loaded, &T::staticClassRecord);
    if (loaded != fxnotset<FXObject>())
        object = static_cast<T*>(loaded);
}
