#pragma once

#include "foundation/FXObject.h"
#include "foundation/FXWString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FXStream;

// The toolkit's hash table from UTF-16 keys to data pointers: open addressing
// with double hashing (foundation/FXHashProbe.h) over a power-of-two table of
// at least 4 entries, kept below 80 % full. Each entry carries a one-byte
// priority; `replace` only replaces data of a priority no higher than its own.
// Subclasses decide what is stored through createData and deleteData.
class FXDict : public FXObject {
    FX_DECLARE_CLASS(FXDict, FXObject);
public:
    FXDict();
    ~FXDict() override;
    FXDict(const FXDict&) = delete;
    FXDict& operator=(const FXDict&) = delete;

    // The stored data of the key; when the key is absent, first stores
    // createData(data) with the priority.
    void* insert(const FXWString& key, void* data, uint8_t priority = 0);
    // As insert, but a present key takes createData(data) and the priority
    // when the priority is at least the stored one. The data now stored.
    void* replace(const FXWString& key, void* data, uint8_t priority = 0);
    // The stored data of the key, or none.
    void* find(const FXWString& key) const;

    // Entries by index: first() and next() give the index of the next entry
    // in use, or size() when there is none.
    int32_t first() const;
    int32_t next(int32_t index) const;
    int32_t size() const { return static_cast<int32_t>(m_entries.size()); }
    int32_t count() const { return m_count; }
    const char16_t* key(int32_t index) const { return m_entries[index].key.c_str(); }
    void* data(int32_t index) const { return m_entries[index].data; }
    uint8_t priority(int32_t index) const { return m_entries[index].priority; }

    // The table's layout: size, count, then per entry its hash and, for an
    // entry in use, its key and priority. Data is not saved; a loaded
    // dictionary has its keys and priorities with no data.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

protected:
    virtual void* createData(void* data);
    virtual void deleteData(void* data);

    // Releases every entry's data through deleteData. A destructor cannot
    // reach a subclass's deleteData, so each subclass that owns its data
    // calls this from its own destructor.
    void releaseData();

private:
    struct Entry {
        std::u16string key;
        void* data { nullptr };
        int32_t hash { -1 };
        uint8_t priority { 0 };
    };

    // Where the key lies, or the empty entry where it would go; index -1
    // when the search visited every entry without meeting either.
    struct Place {
        int32_t index;
        bool found;
    };

    Place locate(std::u16string_view key, int32_t hash) const;
    static Place locateIn(const std::vector<Entry>& entries, std::u16string_view key, int32_t hash);
    static bool loadKey(FXStream& stream, Entry& entry);
    static bool reachable(const std::vector<Entry>& entries);
    void* add(Place place, std::u16string_view key, int32_t hash, void* data, uint8_t priority);
    void resize(int32_t wanted);
    static void place(std::vector<Entry>& entries, Entry&& entry);

    std::vector<Entry> m_entries;
    int32_t m_count { 0 };
};
