#include "widgets/FXTextBuffer.h"

#include "foundation/FXWString.h"
#include "foundation/fxmemory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The block for `units` units, or false when the count cannot be had.
bool resizeBlock(char16_t** block, int64_t units)
{
    if (units > std::numeric_limits<int32_t>::max())
        return false;
    return fxreallocate(block, static_cast<size_t>(units) * sizeof(char16_t));
}

} // namespace

FXTextBuffer::FXTextBuffer()
{
    if (!resizeBlock(&m_units, gap_slack))
        m_gapEnd = 0;
}

FXTextBuffer::~FXTextBuffer()
{
    std::free(m_units);
}

bool FXTextBuffer::assign(const char16_t* text, int32_t n)
{
    if (!resizeBlock(&m_units, int64_t { n } + gap_slack))
        return false;
    std::memcpy(m_units, text, static_cast<size_t>(n) * sizeof(char16_t));
    m_length = n;
    m_gapStart = n;
    m_gapEnd = n + gap_slack;
    return true;
}

bool FXTextBuffer::replace(int32_t p, int32_t m, const char16_t* text, int32_t n)
{
    if (!sizeGap(n - m))
        return false;
    moveGap(p);
    std::memcpy(m_units + p, text, static_cast<size_t>(n) * sizeof(char16_t));
    m_gapStart += n;
    m_gapEnd += m;
    m_length += n - m;
    return true;
}

void FXTextBuffer::moveGap(int32_t p)
{
    const int32_t gap = gapSize();
    if (p > m_gapStart)
        std::memmove(m_units + m_gapStart, m_units + m_gapEnd, static_cast<size_t>(p - m_gapStart) * sizeof(char16_t));
    else if (p < m_gapStart)
        std::memmove(m_units + p + gap, m_units + p, static_cast<size_t>(m_gapStart - p) * sizeof(char16_t));
    m_gapStart = p;
    m_gapEnd = p + gap;
}

bool FXTextBuffer::sizeGap(int32_t n)
{
    if (n < gapSize())
        return true;
    const int64_t units = int64_t { m_length } + n + gap_slack;
    if (!resizeBlock(&m_units, units))
        return false;
    const int32_t after = m_length - m_gapStart;
    const int32_t newEnd = m_gapStart + n + gap_slack;
    std::memmove(m_units + newEnd, m_units + m_gapEnd, static_cast<size_t>(after) * sizeof(char16_t));
    m_gapEnd = newEnd;
    return true;
}

const char16_t* FXTextBuffer::contiguous()
{
    closeGap();
    return m_units;
}

void FXTextBuffer::extract(char16_t* out, int32_t p, int32_t n) const
{
    const int32_t end = p + n;
    const int32_t before = std::clamp(m_gapStart - p, 0, n);
    std::memcpy(out, m_units + p, static_cast<size_t>(before) * sizeof(char16_t));
    const int32_t from = std::max(p, m_gapStart);
    if (end > from)
        std::memcpy(out + before, m_units + from + gapSize(), static_cast<size_t>(end - from) * sizeof(char16_t));
}

void FXTextBuffer::extract(FXWString& out, int32_t p, int32_t n) const
{
    out.remove();
    if (n <= 0)
        return;
    char16_t* units = out.getBuffer(n);
    if (!units)
        return;
    extract(units, p, n);
    out.releaseBuffer(n);
}
