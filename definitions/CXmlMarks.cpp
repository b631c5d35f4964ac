#include "definitions/CXmlMarks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The ways of x86 processors, chosen at run time by what the processor has.
#define BC_MARKS_X86 1
#endif

namespace
{

// Bytes marked per window: the list then takes at most 64 KB, whatever the text holds.
constexpr int kWindowBytes = 16 << 10;
// Room for the marks of a window plus the few written past the last one by a block's step.
constexpr int kMarkRoom = kWindowBytes + 64;

inline bool IsMarkByte(char c)
{
    return c == '<' || c == '>' || c == '\0';
}

// Writes the offsets nBase + i of the bits i set in nBits, the lowest first, and returns how
// many. Four offsets are written whatever the count, so that a block with the usual one or two
// marks takes no branch that depends on how many.
inline int WriteMarks(uint64_t nBits, int nBase, int* pOut)
{
    const int nCount = std::popcount(nBits);
    // The top bit keeps the count of trailing zeros defined (and branch-free) once the bits run
    // out; what is written then lies past the count and is written over by the next block.
    constexpr uint64_t kTop = uint64_t{1} << 63;
    for (int j = 0; j < 4; ++j)
    {
        pOut[j] = nBase + std::countr_zero(nBits | kTop);
        nBits &= nBits - 1;
    }
    for (int j = 4; j < nCount; ++j)
    {
        pOut[j] = nBase + std::countr_zero(nBits);
        nBits &= nBits - 1;
    }
    return nCount;
}

int MarkBytes(const char* pText, int nFrom, int nTo, int* pMarks)
{
    int nCount = 0;
    for (int n = nFrom; n < nTo; ++n)
        if (IsMarkByte(pText[n]))
            pMarks[nCount++] = n;
    return nCount;
}

#if defined(__SSE2__)
inline unsigned MarkMask16(const char* p)
{
    const __m128i vBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i vHits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(vBytes, _mm_set1_epi8('<')),
                                                    _mm_cmpeq_epi8(vBytes, _mm_set1_epi8('>'))),
                                       _mm_cmpeq_epi8(vBytes, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(vHits));
}

int MarkBytesSse2(const char* pText, int nFrom, int nTo, int* pMarks)
{
    int nCount = 0;
    int n = nFrom;
    for (; nTo - n >= 64; n += 64)
    {
        const char* p = pText + n;
        const uint64_t nBits = uint64_t{MarkMask16(p)} | uint64_t{MarkMask16(p + 16)} << 16 |
                               uint64_t{MarkMask16(p + 32)} << 32 |
                               uint64_t{MarkMask16(p + 48)} << 48;
        nCount += WriteMarks(nBits, n, pMarks + nCount);
    }
    return nCount + MarkBytes(pText, n, nTo, pMarks + nCount);
}
#endif

#if defined(BC_MARKS_X86)
__attribute__((target("avx2"))) inline uint32_t MarkMask32(const char* p)
{
    const __m256i vBytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i vHits =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(vBytes, _mm256_set1_epi8('<')),
                                        _mm256_cmpeq_epi8(vBytes, _mm256_set1_epi8('>'))),
                        _mm256_cmpeq_epi8(vBytes, _mm256_setzero_si256()));
    return static_cast<uint32_t>(_mm256_movemask_epi8(vHits));
}

__attribute__((target("avx2,bmi,popcnt"))) int MarkBytesAvx2(const char* pText, int nFrom, int nTo,
                                                             int* pMarks)
{
    int nCount = 0;
    int n = nFrom;
    for (; nTo - n >= 64; n += 64)
    {
        const char* p = pText + n;
        const uint64_t nBits = uint64_t{MarkMask32(p)} | uint64_t{MarkMask32(p + 32)} << 32;
        nCount += WriteMarks(nBits, n, pMarks + nCount);
    }
    return nCount + MarkBytes(pText, n, nTo, pMarks + nCount);
}
#endif

#if defined(BC_MARKS_X86)
// Sixteen offsets: the base plus each of sixteen packed byte indices. (The masked forms of the
// widening and the extraction, with every lane kept, leave no lane undefined for the compiler to
// warn about.)
__attribute__((target("avx512f"))) inline void StoreOffsets(int* pOut, __m128i vIndices,
                                                            __m512i vBase)
{
    _mm512_storeu_si512(pOut,
                        _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(0xFFFF, vIndices), vBase));
}

// Where the processor has them, each 64 bytes are marked with one compare into a mask and their
// offsets are packed by the processor, with no step per mark.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) int
MarkBytesAvx512(const char* pText, int nFrom, int nTo, int* pMarks)
{
    alignas(64) static constexpr unsigned char kIndices[64] = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
        44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
    const __m512i vIndices = _mm512_load_si512(kIndices);
    const __m512i vTwo = _mm512_set1_epi8(2);
    const __m512i vClose = _mm512_set1_epi8('>');
    int nCount = 0;
    int n = nFrom;
    for (; nTo - n >= 64; n += 64)
    {
        const __m512i vBytes = _mm512_loadu_si512(pText + n);
        // '<' and '>' are the two bytes that read as '>' with their second bit set.
        const __mmask64 nBits = _mm512_cmpeq_epi8_mask(_mm512_or_si512(vBytes, vTwo), vClose) |
                                _mm512_testn_epi8_mask(vBytes, vBytes);
        const __m512i vPacked = _mm512_maskz_compress_epi8(nBits, vIndices);
        const __m512i vBase = _mm512_set1_epi32(n);
        int* pOut = pMarks + nCount;
        StoreOffsets(pOut, _mm512_maskz_extracti32x4_epi32(0xF, vPacked, 0), vBase);
        const int nMarks = static_cast<int>(_mm_popcnt_u64(nBits));
        // More than sixteen marks in 64 bytes is rare (a run of tags or markup characters).
        if (nMarks > 16)
        {
            StoreOffsets(pOut + 16, _mm512_maskz_extracti32x4_epi32(0xF, vPacked, 1), vBase);
            if (nMarks > 32)
            {
                StoreOffsets(pOut + 32, _mm512_maskz_extracti32x4_epi32(0xF, vPacked, 2), vBase);
                if (nMarks > 48)
                    StoreOffsets(pOut + 48, _mm512_maskz_extracti32x4_epi32(0xF, vPacked, 3),
                                 vBase);
            }
        }
        nCount += nMarks;
    }
    return nCount + MarkBytes(pText, n, nTo, pMarks + nCount);
}
#endif

using MarkFunction = int (*)(const char*, int, int, int*);

// The ways this processor can mark a window, the fastest first; the last is the plain loop.
const std::vector<MarkFunction>& Ways()
{
    static const std::vector<MarkFunction> ways = []
    {
        std::vector<MarkFunction> found;
#if defined(BC_MARKS_X86)
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt"))
            found.push_back(MarkBytesAvx512);
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
            __builtin_cpu_supports("popcnt"))
            found.push_back(MarkBytesAvx2);
#endif
#if defined(__SSE2__)
        found.push_back(MarkBytesSse2);
#endif
        found.push_back(MarkBytes);
        return found;
    }();
    return ways;
}

} // namespace

CXmlMarks::CXmlMarks(int nWay)
{
    const auto& ways = Ways();
    m_markBytes = ways[std::min(static_cast<size_t>(std::max(nWay, 0)), ways.size() - 1)];
}

int CXmlMarks::WayCount()
{
    return static_cast<int>(Ways().size());
}

void CXmlMarks::Start(const char* pText, int nLength)
{
    m_pText = pText;
    m_nLength = nLength;
    if (!m_pMarks)
        m_pMarks = std::make_unique_for_overwrite<int[]>(kMarkRoom);
    m_nCount = m_nCursor = m_nFrom = m_nTo = 0;
}

void CXmlMarks::Stop()
{
    m_pMarks.reset();
    m_pText = "";
    m_nLength = 0;
    m_nCount = m_nCursor = m_nFrom = m_nTo = 0;
}

void CXmlMarks::MarkWindow(int nFrom)
{
    m_nFrom = nFrom;
    // The last window takes the terminating zero in.
    m_nTo =
        static_cast<int>(std::min<int64_t>(int64_t{nFrom} + kWindowBytes, int64_t{m_nLength} + 1));
    m_nCount = m_markBytes(m_pText, m_nFrom, m_nTo, m_pMarks.get());
    m_nCursor = 0;
}
