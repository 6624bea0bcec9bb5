#pragma once

#include "foundation/FXObject.h"

#include <cstdint>
#include <vector>

// A top-level window's key bindings: each hot key (modifiers in bits 16 and
// up, the key code in bits 0 to 15, foundation/fxkeys.h) names a target and
// the selectors it is sent when the key goes down and up. Key events that
// the window does not use otherwise come here; a bound key answers 1.
//
// An open-addressing table like the dictionaries', of at least 16 entries.
// Unbinding leaves a removed entry on the probe paths; removed entries count
// toward the 80 % load, so the table is rebuilt before they can fill it.
class FXAccelTable : public FXObject {
    FX_DECLARE_CLASS(FXAccelTable, FXObject);
public:
    FXAccelTable();

    // Binds the key (0 is ignored), or rebinds it to the new target and
    // selectors; a selector of 0 sends nothing.
    void bind(uint32_t key, FXObject* target, FXSelector down, FXSelector up);
    // Removes the key's binding (0 and an unbound key do nothing).
    void unbind(uint32_t key);
    bool isBound(uint32_t key) const { return search(key).own >= 0; }

    int32_t size() const { return static_cast<int32_t>(m_entries.size()); }
    int32_t count() const { return m_count; }

    // MSG_KEYPRESS and MSG_KEYRELEASE with id 0, the data an FXEventRecord:
    // only Shift, Control and Alt of its state count. A lower-case letter
    // held with Alt or Control also finds the binding of its upper-case
    // form, which labels bind, so that a hot key works without Caps Lock.
    // A press the table dispatched is held until its key's release, which
    // then goes to the same binding whatever modifiers are still down: Alt
    // may be let go before the letter. Only a held press is released: the
    // release of a press the table did not see answers 0.
    int handleKeyDown(FXObject* sender, FXSelector selector, void* data);
    int handleKeyUp(FXObject* sender, FXSelector selector, void* data);

    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

private:
    static constexpr uint32_t empty_key = 0xFFFFFFFF;
    static constexpr uint32_t removed_key = 0xFFFFFFFE;

    struct Entry {
        FXObject* target { nullptr };
        FXSelector down { 0 };
        FXSelector up { 0 };
        uint32_t key { empty_key };
    };

    // Along the key's probe path, visiting each entry at most once: the
    // key's own entry, and where it would go (the first removed entry, else
    // the empty one that ends the path); -1 for none.
    struct Search {
        int32_t own { -1 };
        int32_t free { -1 };
    };
    Search search(uint32_t key) const;
    // The entry of the event's key, or -1.
    int32_t locateEvent(const void* event) const;
    // The held press of the event's key, or -1.
    int32_t heldIndex(const void* event) const;
    void holdPress(const void* event, uint32_t key);
    void forgetPresses(uint32_t key);
    static int send(const Entry& entry, FXObject* sender, void* event, bool down);
    void rebuild(int32_t size);
    static bool place(std::vector<Entry>& entries, const Entry& entry);

    // A dispatched press: the key as the event gave it, case folded, and
    // the binding it found.
    struct HeldPress {
        uint32_t code;
        uint32_t key;
    };

    std::vector<Entry> m_entries;
    int32_t m_count { 0 };
    int32_t m_removed { 0 };
    std::vector<HeldPress> m_held;
};
