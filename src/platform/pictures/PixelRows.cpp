#include "platform/pictures/PixelRows.h"

#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#define BC_X86 1
#endif

namespace bc::platform {
namespace {

inline Pixel MakeBgr24Pixel(const std::uint8_t* bytes)
{
    return static_cast<Pixel>(bytes[0]) | (static_cast<Pixel>(bytes[1]) << 8) | (static_cast<Pixel>(bytes[2]) << 16);
}

// Any processor: one pixel at a time, written without branches so that the
// compiler can vectorise it.
void CopyKeyedPlain(Pixel* __restrict dest, const Pixel* __restrict source, std::size_t count, Pixel key)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel pixel = source[i];
        dest[i] = pixel == key ? dest[i] : pixel;
    }
}

#if BC_X86

// The vector versions look at a block of pixels at once: a block that is all
// key is skipped without touching the destination, a block without key is
// stored whole, and only a block that mixes both reads the destination to
// blend. Pictures are mostly long runs of one or the other.

// 4 pixels a vector, 16 a block: SSE2, which every x86-64 has.
inline __m128i MixSse2(__m128i pixels, __m128i under, __m128i isKey)
{
    return _mm_or_si128(_mm_and_si128(isKey, under), _mm_andnot_si128(isKey, pixels));
}

inline void BlendSse2(Pixel* dest, __m128i pixels, __m128i isKey)
{
    auto* at = reinterpret_cast<__m128i*>(dest);
    _mm_storeu_si128(at, MixSse2(pixels, _mm_loadu_si128(at), isKey));
}

void CopyKeyedSse2(Pixel* __restrict dest, const Pixel* __restrict source, std::size_t count, Pixel key)
{
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const auto* from = reinterpret_cast<const __m128i*>(source + i);
        const __m128i p0 = _mm_loadu_si128(from), p1 = _mm_loadu_si128(from + 1);
        const __m128i p2 = _mm_loadu_si128(from + 2), p3 = _mm_loadu_si128(from + 3);
        const __m128i k0 = _mm_cmpeq_epi32(p0, keys), k1 = _mm_cmpeq_epi32(p1, keys);
        const __m128i k2 = _mm_cmpeq_epi32(p2, keys), k3 = _mm_cmpeq_epi32(p3, keys);
        const __m128i all = _mm_and_si128(_mm_and_si128(k0, k1), _mm_and_si128(k2, k3));
        if (_mm_movemask_epi8(all) == 0xFFFF)
            continue;
        const __m128i any = _mm_or_si128(_mm_or_si128(k0, k1), _mm_or_si128(k2, k3));
        auto* to = reinterpret_cast<__m128i*>(dest + i);
        if (_mm_movemask_epi8(any) == 0) {
            _mm_storeu_si128(to, p0);
            _mm_storeu_si128(to + 1, p1);
            _mm_storeu_si128(to + 2, p2);
            _mm_storeu_si128(to + 3, p3);
            continue;
        }
        // Within a block that mixes both, which vector is which seldom
        // follows a pattern: blend all four without branching.
        _mm_storeu_si128(to, MixSse2(p0, _mm_loadu_si128(to), k0));
        _mm_storeu_si128(to + 1, MixSse2(p1, _mm_loadu_si128(to + 1), k1));
        _mm_storeu_si128(to + 2, MixSse2(p2, _mm_loadu_si128(to + 2), k2));
        _mm_storeu_si128(to + 3, MixSse2(p3, _mm_loadu_si128(to + 3), k3));
    }
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        BlendSse2(dest + i, pixels, _mm_cmpeq_epi32(pixels, keys));
    }
    CopyKeyedPlain(dest + i, source + i, count - i, key);
}

// 8 pixels a vector, 32 a block: AVX2, where the processor has it.
__attribute__((target("avx2"))) inline void BlendAvx2(Pixel* dest, __m256i pixels, __m256i isKey)
{
    auto* at = reinterpret_cast<__m256i*>(dest);
    _mm256_storeu_si256(at, _mm256_blendv_epi8(pixels, _mm256_loadu_si256(at), isKey));
}

__attribute__((target("avx2"))) void CopyKeyedAvx2(
    Pixel* __restrict dest, const Pixel* __restrict source, std::size_t count, Pixel key)
{
    const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
    const __m256i ones = _mm256_set1_epi32(-1);
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const auto* from = reinterpret_cast<const __m256i*>(source + i);
        const __m256i p0 = _mm256_loadu_si256(from), p1 = _mm256_loadu_si256(from + 1);
        const __m256i p2 = _mm256_loadu_si256(from + 2), p3 = _mm256_loadu_si256(from + 3);
        const __m256i k0 = _mm256_cmpeq_epi32(p0, keys), k1 = _mm256_cmpeq_epi32(p1, keys);
        const __m256i k2 = _mm256_cmpeq_epi32(p2, keys), k3 = _mm256_cmpeq_epi32(p3, keys);
        const __m256i all = _mm256_and_si256(_mm256_and_si256(k0, k1), _mm256_and_si256(k2, k3));
        if (_mm256_testc_si256(all, ones))
            continue;
        const __m256i any = _mm256_or_si256(_mm256_or_si256(k0, k1), _mm256_or_si256(k2, k3));
        auto* to = reinterpret_cast<__m256i*>(dest + i);
        if (_mm256_testz_si256(any, any)) {
            _mm256_storeu_si256(to, p0);
            _mm256_storeu_si256(to + 1, p1);
            _mm256_storeu_si256(to + 2, p2);
            _mm256_storeu_si256(to + 3, p3);
            continue;
        }
        BlendAvx2(dest + i, p0, k0);
        BlendAvx2(dest + i + 8, p1, k1);
        BlendAvx2(dest + i + 16, p2, k2);
        BlendAvx2(dest + i + 24, p3, k3);
    }
    for (; i + 8 <= count; i += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        BlendAvx2(dest + i, pixels, _mm256_cmpeq_epi32(pixels, keys));
    }
    CopyKeyedSse2(dest + i, source + i, count - i, key);
}

// 16 pixels a vector: AVX-512 stores the pixels that are not key under a
// mask, so it neither branches nor reads the destination.
__attribute__((target("avx512f"))) void CopyKeyedAvx512(
    Pixel* __restrict dest, const Pixel* __restrict source, std::size_t count, Pixel key)
{
    const __m512i keys = _mm512_set1_epi32(static_cast<int>(key));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i pixels = _mm512_loadu_si512(source + i);
        _mm512_mask_storeu_epi32(dest + i, _mm512_cmpneq_epi32_mask(pixels, keys), pixels);
    }
    if (i < count) {
        const __mmask16 inside = static_cast<__mmask16>((1u << (count - i)) - 1);
        const __m512i pixels = _mm512_maskz_loadu_epi32(inside, source + i);
        _mm512_mask_storeu_epi32(dest + i, _mm512_mask_cmpneq_epi32_mask(inside, pixels, keys), pixels);
    }
}

// SSSE3 shuffles four pixels at once out of 16 bytes, of which it uses 12.
__attribute__((target("ssse3"))) void ConvertBgr24Ssse3(Pixel* dest, const std::uint8_t* source, std::size_t count)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    std::size_t x = 0;
    // The 16 bytes read for four pixels stay inside the row's count * 3.
    for (; x + 6 <= count; x += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x * 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + x), _mm_shuffle_epi8(bytes, spread));
    }
    for (; x < count; ++x)
        dest[x] = MakeBgr24Pixel(source + x * 3);
}

#endif

void ConvertBgr24Plain(Pixel* dest, const std::uint8_t* source, std::size_t count)
{
    for (std::size_t x = 0; x < count; ++x)
        dest[x] = MakeBgr24Pixel(source + x * 3);
}

using Bgr24RowConvert = void (*)(Pixel*, const std::uint8_t*, std::size_t);

Bgr24RowConvert BestBgr24RowConvert()
{
#if BC_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("ssse3"))
        return &ConvertBgr24Ssse3;
#endif
    return &ConvertBgr24Plain;
}

std::vector<KeyedRowCopyVersion> RunnableVersions()
{
    std::vector<KeyedRowCopyVersion> versions;
#if BC_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        versions.push_back({ "avx512", &CopyKeyedAvx512 });
    if (__builtin_cpu_supports("avx2"))
        versions.push_back({ "avx2", &CopyKeyedAvx2 });
    versions.push_back({ "sse2", &CopyKeyedSse2 });
#endif
    versions.push_back({ "plain", &CopyKeyedPlain });
    return versions;
}

const std::vector<KeyedRowCopyVersion>& Versions()
{
    static const std::vector<KeyedRowCopyVersion> versions = RunnableVersions();
    return versions;
}

} // namespace

void ConvertBgr24Row(Pixel* dest, const std::uint8_t* source, std::size_t count)
{
    static const Bgr24RowConvert convert = BestBgr24RowConvert();
    convert(dest, source, count);
}

KeyedRowCopy BestKeyedRowCopy()
{
    static const KeyedRowCopy best = Versions().front().copy;
    return best;
}

std::span<const KeyedRowCopyVersion> KeyedRowCopyVersions()
{
    return Versions();
}

} // namespace bc::platform
