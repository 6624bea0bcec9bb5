#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

// Memory helpers that report success. Each takes the address of the caller's
// pointer and sets it; the blocks are released with fxrelease.

// A new block of n bytes, its content undefined.
template <typename T>
bool fxallocate(T** pointer, size_t n)
{
    // A block of 0 bytes is still a block of its own.
    *pointer = static_cast<T*>(std::malloc(n ? n : 1));
    return *pointer != nullptr;
}

// A new block of n bytes, all 0.
template <typename T>
bool fxallocatezeroed(T** pointer, size_t n)
{
    *pointer = static_cast<T*>(std::calloc(n ? n : 1, 1));
    return *pointer != nullptr;
}

// Resizes the block to n bytes, keeping its content up to the smaller size.
// A size of 0 releases the block and leaves the pointer null. When a nonzero
// size cannot be obtained the old block stays and the result is false.
template <typename T>
bool fxreallocate(T** pointer, size_t n)
{
    if (n == 0) {
        std::free(*pointer);
        *pointer = nullptr;
        return true;
    }
    void* resized = std::realloc(*pointer, n);
    if (!resized)
        return false;
    *pointer = static_cast<T*>(resized);
    return true;
}

// A new copy of n bytes of source; null, and false, when source is null or no
// block was obtained.
template <typename T>
bool fxduplicatememory(T** pointer, size_t n, const void* source)
{
    *pointer = nullptr;
    if (!source || !fxallocate(pointer, n))
        return false;
    std::memcpy(*pointer, source, n);
    return true;
}

// Releases the block, if any, and leaves the pointer null.
template <typename T>
void fxrelease(T** pointer)
{
    std::free(*pointer);
    *pointer = nullptr;
}

// A new copy of a NUL-terminated UTF-16 text, terminator included; null when
// the text is null or no block was obtained.
char16_t* fxduplicatewide(const char16_t* text);
