#include "windowing/alpha_blend.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

bool fxclipblendarea(blend_area& area, int32_t width, int32_t height)
{
    if (area.sx < 0) {
        area.x -= area.sx;
        area.w += area.sx;
        area.sx = 0;
    }
    if (area.sy < 0) {
        area.y -= area.sy;
        area.h += area.sy;
        area.sy = 0;
    }
    area.w = static_cast<int32_t>(std::min<int64_t>(area.w, int64_t(width) - area.sx));
    area.h = static_cast<int32_t>(std::min<int64_t>(area.h, int64_t(height) - area.sy));
    return area.w > 0 && area.h > 0;
}

namespace {

// Blue, green and red of a colour with red in its lowest byte, as the bytes
// of a 32-bit row pixel (the fourth byte 0).
uint32_t rowPixelOf(uint32_t colour)
{
    return ((colour >> 16) & 0xFF) | (colour & 0xFF00) | (colour & 0xFF) << 16;
}

// One pixel of the target from what lies over it and under it, at alpha a:
// 0 gives what lies under, 255 what lies over, others a mix of both. The
// fourth byte stays.
inline void blendPixel(uint8_t* out, const uint8_t* top, const uint8_t* under, uint32_t a)
{
    for (int c = 0; c < 3; ++c) {
        if (a == 255)
            out[c] = top[c];
        else if (a == 0)
            out[c] = under[c];
        else
            out[c] = uint8_t((top[c] * a + under[c] * (255 - a)) >> 8);
    }
}

// The fourth bytes of four row pixels.
inline __m128i fourthBytes()
{
    return _mm_set1_epi32(int(0xFF000000));
}

// Blue, green and red of `colours` with the fourth bytes of `kept`.
inline __m128i withFourthBytes(__m128i colours, __m128i kept)
{
    return _mm_or_si128(_mm_andnot_si128(fourthBytes(), colours), _mm_and_si128(fourthBytes(), kept));
}

// The same for four pixels at once, in 16-bit lanes: the products stay
// below 65536, and the two ends take their side whole. Four opaque pixels,
// what the pictures mostly hold, are only copied.
inline __m128i blendFour(__m128i top, __m128i alphas, __m128i under, __m128i kept)
{
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(alphas, _mm_set1_epi8(char(0xFF))));
    if ((opaque & 0x8888) == 0x8888)
        return withFourthBytes(top, kept);
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i halves[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i t = half ? _mm_unpackhi_epi8(top, zero) : _mm_unpacklo_epi8(top, zero);
        const __m128i u = half ? _mm_unpackhi_epi8(under, zero) : _mm_unpacklo_epi8(under, zero);
        __m128i a = half ? _mm_unpackhi_epi8(alphas, zero) : _mm_unpacklo_epi8(alphas, zero);
        a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i mixed = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(t, a), _mm_mullo_epi16(u, _mm_sub_epi16(full, a))), 8);
        const __m128i opaque = _mm_cmpeq_epi16(a, full);
        const __m128i clear = _mm_cmpeq_epi16(a, zero);
        mixed = _mm_or_si128(_mm_andnot_si128(opaque, mixed), _mm_and_si128(opaque, t));
        mixed = _mm_or_si128(_mm_andnot_si128(clear, mixed), _mm_and_si128(clear, u));
        halves[half] = mixed;
    }
    return withFourthBytes(_mm_packus_epi16(halves[0], halves[1]), kept);
}

// Every row of a blend, for one choice of where the colours, the alpha and
// what lies under come from, so that the pixel loop holds no choice.
template<bool OwnColours, bool OwnAlpha, bool Over>
void blendRows(uint8_t* target, int32_t w, int32_t h, const uint8_t* source, ptrdiff_t sourceStride,
               uint32_t plain, uint32_t back, uint32_t alpha)
{
    const __m128i plainFour = _mm_set1_epi32(int(plain));
    const __m128i backFour = _mm_set1_epi32(int(back));
    const __m128i constantFour = _mm_set1_epi32(int(alpha << 24));
    for (int32_t row = 0; row < h; ++row) {
        uint8_t* out = target + size_t(row) * w * 4;
        const uint8_t* in = source + row * sourceStride;
        int32_t x = 0;
        for (; x + 4 <= w; x += 4) {
            uint8_t* at = out + size_t(x) * 4;
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            __m128i picture = plainFour;
            if constexpr (OwnColours || OwnAlpha)
                picture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + size_t(x) * 4));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                             blendFour(OwnColours ? picture : plainFour, OwnAlpha ? picture : constantFour,
                                       Over ? here : backFour, here));
        }
        for (; x < w; ++x) {
            uint8_t* at = out + size_t(x) * 4;
            const uint8_t* pixel = in + size_t(x) * 4;
            uint8_t under[3];
            std::memcpy(under, Over ? at : reinterpret_cast<const uint8_t*>(&back), 3);
            blendPixel(at, OwnColours ? pixel : reinterpret_cast<const uint8_t*>(&plain), under,
                       OwnAlpha ? pixel[3] : alpha);
        }
    }
}

template<bool OwnColours, bool OwnAlpha>
void blendRowsOver(bool over, uint8_t* target, int32_t w, int32_t h, const uint8_t* source,
                   ptrdiff_t sourceStride, uint32_t plain, uint32_t back, uint32_t alpha)
{
    if (over)
        blendRows<OwnColours, OwnAlpha, true>(target, w, h, source, sourceStride, plain, back, alpha);
    else
        blendRows<OwnColours, OwnAlpha, false>(target, w, h, source, sourceStride, plain, back, alpha);
}

}

void fxblendpixels(uint8_t* target, int32_t w, int32_t h, const uint8_t* source,
                   ptrdiff_t sourceStride, bool sourceColours, uint32_t colour,
                   uint32_t background, const FXBlendParameters& parameters)
{
    const uint32_t plain = rowPixelOf(colour);
    const uint32_t back = rowPixelOf(background);
    const bool over = parameters.overDestination;
    const uint32_t alpha = parameters.alpha;
    // Without a picture nothing is read from the source: the target stands in.
    if (!source) {
        blendRowsOver<false, false>(over, target, w, h, target, 0, plain, back, alpha);
    } else if (parameters.constantAlpha) {
        if (sourceColours)
            blendRowsOver<true, false>(over, target, w, h, source, sourceStride, plain, back, alpha);
        else
            blendRowsOver<false, false>(over, target, w, h, source, sourceStride, plain, back, alpha);
    } else if (sourceColours) {
        blendRowsOver<true, true>(over, target, w, h, source, sourceStride, plain, back, alpha);
    } else {
        blendRowsOver<false, true>(over, target, w, h, source, sourceStride, plain, back, alpha);
    }
}
