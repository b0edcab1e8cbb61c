// The text rules a block at a time: sixteen bytes scanned at once, and where
// the machine can shuffle bytes (SSSE3), LFs spread out without a branch.
#include "runtime/crlf.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rt {

namespace {

// GCC's and Clang's vector types: SSE2 or NEON where the machine has them.
using Chunk = unsigned char __attribute__((vector_size(kChunk)));

// NUL, CR and Ctrl-Z, and LF where a line or a copy ends or spreads it.
bool special(char c, bool lf) {
    return c == '\0' || c == '\r' || c == kCtrlZ || (lf && c == '\n');
}

// Where the first special byte of the chunk at p is; kChunk when none is.
unsigned firstspecial(const char* p, bool lf) {
    Chunk v;
    std::memcpy(&v, p, sizeof v);
    auto hits = (v == 0) | (v == '\r') | (v == kCtrlZ);
    if (lf)
        hits |= v == '\n';
    std::uint64_t word[kChunk / 8];
    std::memcpy(word, &hits, sizeof word);
    for (unsigned w = 0; w < kChunk / 8; ++w) {
        if (word[w] == 0)
            continue;
        int zeros = std::endian::native == std::endian::little ? std::countr_zero(word[w])
                                                               : std::countl_zero(word[w]);
        return 8 * w + static_cast<unsigned>(zeros) / 8;
    }
    return kChunk;
}

} // namespace

std::size_t plainrun(const char* p, std::size_t n, bool lf) {
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk) {
        unsigned at = firstspecial(p + i, lf);
        if (at < kChunk)
            return i + at;
    }
    while (i < n && !special(p[i], lf))
        ++i;
    return i;
}

std::size_t translate(const char* p, std::size_t n, char* out, bool& ended) {
    std::size_t i = 0, o = 0;
    ended = false;
    while (i < n) {
        std::size_t run;
        if (i + kChunk <= n) {
            std::memcpy(out + o, p + i, kChunk);
            run = firstspecial(p + i, true);
        } else {
            run = plainrun(p + i, n - i, true);
            std::memcpy(out + o, p + i, run);
        }
        o += run;
        i += run;
        if (i == n || run == kChunk)
            continue;
        char c = p[i++];
        if (c == kCtrlZ) {
            ended = true;
            break;
        }
        if (c == '\n') {
            out[o++] = '\r';
            out[o++] = '\n';
        }
    }
    return o;
}

#if defined(__x86_64__)
// A chunk of plain text, LFs and CR LFs goes over as two halves, each
// spread out at once so that every lone LF gets its CR: no branch on where
// the LFs fall.

namespace {

// For each set of LFs in half a chunk (bit j for byte j), the lane each byte
// written comes from (lane 8 holds a CR), and how many bytes there are.
struct Spread {
    std::array<std::array<unsigned char, 16>, 256> lanes;
    std::array<unsigned char, 256> size;
};

constexpr Spread makespread() {
    Spread s{};
    for (unsigned lfs = 0; lfs < 256; ++lfs) {
        unsigned k = 0;
        for (unsigned j = 0; j < 8; ++j) {
            if (lfs >> j & 1)
                s.lanes[lfs][k++] = 8;
            s.lanes[lfs][k++] = static_cast<unsigned char>(j);
        }
        s.size[lfs] = static_cast<unsigned char>(k);
        while (k < 16)
            s.lanes[lfs][k++] = 0x80; // a zero: what follows overwrites it
    }
    return s;
}

constexpr Spread kSpread = makespread();

} // namespace

bool spreads() {
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    return ssse3;
}

__attribute__((target("ssse3"))) std::size_t translatespread(const char* p, std::size_t n,
                                                             char* out, bool& ended) {
    const __m128i nul = _mm_setzero_si128(), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                  ctrlz = _mm_set1_epi8(kCtrlZ);
    std::size_t i = 0, o = 0;
    ended = false;
    for (; i + kChunk <= n; i += kChunk) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        auto bits = [&](__m128i hits) { return static_cast<unsigned>(_mm_movemask_epi8(hits)); };
        unsigned lfs = bits(_mm_cmpeq_epi8(v, lf)), crs = bits(_mm_cmpeq_epi8(v, cr));
        // A CR right before an LF stays where it is, and that LF needs no
        // other; a CR anywhere else is dropped, the slower way.
        unsigned others = bits(_mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, ctrlz)));
        if ((others | (crs & ~(lfs >> 1))) != 0) {
            o += translate(p + i, kChunk, out + o, ended);
            if (ended)
                return o;
            continue;
        }
        lfs &= ~(crs << 1);
        __m128i halves[2] = {_mm_unpacklo_epi64(v, cr), _mm_unpackhi_epi64(v, cr)};
        for (unsigned h = 0; h < 2; ++h) {
            unsigned half = lfs >> (8 * h) & 0xFF;
            __m128i lanes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSpread.lanes[half].data()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o),
                             _mm_shuffle_epi8(halves[h], lanes));
            o += kSpread.size[half];
        }
    }
    if (i < n && !ended)
        o += translate(p + i, n - i, out + o, ended);
    return o;
}
// Text of long lines, a wide chunk at a time: a chunk with at most one LF
// goes over whole, and that LF's CR is put in by writing the rest of the
// chunk again one byte further on. A chunk with more LFs, anything to drop
// or a CR that is not right before its LF takes the spread.

bool widens() {
    static const bool avx2 = __builtin_cpu_supports("avx2") && spreads();
    return avx2;
}

__attribute__((target("avx2,bmi,ssse3"))) std::size_t translatewide(const char* p, std::size_t n,
                                                                    char* out, bool& ended) {
    constexpr std::size_t kWide = 32;
    const __m256i nul = _mm256_setzero_si256(), cr = _mm256_set1_epi8('\r'),
                  lf = _mm256_set1_epi8('\n'), ctrlz = _mm256_set1_epi8(kCtrlZ);
    std::size_t i = 0, o = 0;
    ended = false;
    // The second write reads up to a whole chunk past this one.
    for (; i + 2 * kWide <= n; i += kWide) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        __m256i others = _mm256_or_si256(_mm256_cmpeq_epi8(v, nul), _mm256_cmpeq_epi8(v, ctrlz));
        auto lfs = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf)));
        auto crs = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, cr)));
        auto dropped = static_cast<unsigned>(_mm256_movemask_epi8(others));
        if ((dropped | crs | _blsr_u32(lfs)) != 0) {
            if ((dropped | _blsr_u32(lfs)) == 0 && crs == lfs >> 1) {
                // Its one LF has its CR already.
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o), v);
                o += kWide;
                continue;
            }
            o += translatespread(p + i, kWide, out + o, ended);
            if (ended)
                return o;
            continue;
        }
        unsigned at = _tzcnt_u32(lfs); // 32 when there is no LF
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o + at + 1),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + at)));
        out[o + at] = '\r';
        o += kWide + (lfs != 0);
    }
    if (i < n)
        o += translatespread(p + i, n - i, out + o, ended);
    return o;
}
#else
bool spreads() {
    return false;
}
bool widens() {
    return false;
}
std::size_t translatewide(const char* p, std::size_t n, char* out, bool& ended) {
    return translate(p, n, out, ended);
}

// Elsewhere the chunks' way is the only one.
std::size_t translatespread(const char* p, std::size_t n, char* out, bool& ended) {
    return translate(p, n, out, ended);
}
#endif

std::size_t translatetext(const char* p, std::size_t n, char* out, bool& ended) {
    if (widens())
        return translatewide(p, n, out, ended);
    return spreads() ? translatespread(p, n, out, ended) : translate(p, n, out, ended);
}

} // namespace rt
