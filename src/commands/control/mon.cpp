// mon: the memory layout of the shell as a small-model DOS program would
// see it. The host has no 64 KB segments, so the figures are modelled on the
// real image: the code, initialised and zero-filled data sizes come from the
// linker's section bounds, the segments from the real load addresses, and
// the heap from the texts the innermost loop holds. Everything is shown in
// 16 bits, as DOS would.
#include <algorithm>
#include <cstdint>

#include "core/builtins.h"
#include "core/loop.h"
#include "core/util.h"
#include "expand/history.h"
#include "runtime/runtime.h"

// Section bounds every GNU-compatible linker defines.
extern "C" char __executable_start, etext, __data_start, edata, end;

namespace shell::cmd {

namespace {

constexpr unsigned kStackParas = 256; // 4096 bytes of stack
constexpr unsigned kHeapParas = 64;   // 1024 bytes kept above it for the heap
constexpr unsigned kHeapStep = 1024;  // the block grows in these steps
constexpr unsigned kTailCopy = 128;   // the command tail start-up keeps
constexpr unsigned kLineBuffer = 128;
constexpr unsigned kSegmentTop = 0xFFFF;

unsigned clamp16(std::uintptr_t v) {
    return static_cast<unsigned>(std::min<std::uintptr_t>(v, kSegmentTop));
}
unsigned paragraph(const void* p) {
    return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(p) >> 4) & 0xFFFF);
}

// What the innermost loop keeps on the heap: its ring, its history lines
// and its line buffer.
unsigned heapinuse() {
    unsigned used = kLineBuffer;
    if (const HistoryRing* ring = currenthistory()) {
        used += sizeof(HistoryRing) + ring->size * 2;
        for (const auto& line : ring->lines)
            if (line)
                used += static_cast<unsigned>(line->size()) + 1;
    }
    return used;
}

} // namespace

int mon(int, char**) {
    int marker = 0; // its address stands for SP
    unsigned memry = 0;
    unsigned cs = paragraph(reinterpret_cast<const void*>(&mon));
    unsigned ds = paragraph(&__data_start);

    unsigned corg = 0;
    unsigned cend = clamp16(static_cast<std::uintptr_t>(&etext - &__executable_start));
    unsigned dorg = 0;
    unsigned dend = clamp16(static_cast<std::uintptr_t>(&edata - &__data_start));
    unsigned uorg = dend;
    unsigned uend = clamp16(uorg + static_cast<std::uintptr_t>(&end - &edata));
    unsigned stacktop = clamp16(uend + kStackParas * 16);
    unsigned mbot = clamp16((stacktop + kTailCopy + 1) & ~1u);
    memry = clamp16(mbot + heapinuse());
    unsigned mtop = clamp16((memry + kHeapParas * 16 + kHeapStep - 1) / kHeapStep * kHeapStep);
    unsigned sp = clamp16(uend + (reinterpret_cast<std::uintptr_t>(&marker) & 0x0FFE));
    unsigned psp = (cs - 0x10) & 0xFFFF;

    rt::eprintf("Corg : %04x Cend : %04x Dorg : %04x Dend %04x\n", corg, cend, dorg, dend);
    rt::eprintf("Uorg : %04x Uend : %04x mbot : %04x mtop %04x\n", uorg, uend, mbot, mtop);
    rt::eprintf("sbot : %04x PSP  : %04x STKSIZ : %05d HEAPSIZ : %05d\n", 0u, psp,
                static_cast<int>(kStackParas), static_cast<int>(kHeapParas));
    rt::eprintf("dsval : %04x csval : %04x\n", ds, cs);
    rt::eprintf("STKLOW : %04x MEMRY : %04x\n", 1u, memry);
    rt::eprintf("CS : %04x DS : %04x SP : %04x\n", cs, ds, sp);
    return 0;
}

} // namespace shell::cmd
