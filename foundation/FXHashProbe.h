#pragma once

#include <cstddef>

// The probe sequence that every hash table of the toolkit follows in its
// power-of-two array of n slots (n at least 2): it starts at (h * 13) mod n
// and steps by ((h * 17) mod (n - 1)) | 1. The step is odd, so the sequence
// visits every slot. The products wrap in the hash's own width.
template<class Hash>
class FXHashProbe {
public:
    FXHashProbe(Hash hash, size_t size)
        : m_index(static_cast<Hash>(hash * 13) % size)
        , m_step((static_cast<Hash>(hash * 17) % (size - 1)) | 1)
        , m_size(size)
    {
    }

    size_t index() const { return m_index; }
    void next() { m_index = (m_index + m_step) % m_size; }

private:
    size_t m_index;
    size_t m_step;
    size_t m_size;
};
