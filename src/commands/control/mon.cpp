// mon: the memory layout of the shell as a small-model DOS program would
// see it. The host has no 64 KB segments, so the figures are modelled on the
// real image: the code, initialised and zero-filled data sizes come from the
// linker's section bounds, the segments from the real load addresses, and
// the heap from the texts the innermost loop holds. Everything is shown in
// 16 bits, as DOS would.
#include <algorithm>
#include <cstdint>

#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "core/level.h"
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
constexpr unsigned kHeapRoom = 4 * kHeapStep; // the most of the heap shown in use
// What the data may take so that stack, tail and heap still fit.
constexpr unsigned kDataRoom =
    kSegmentTop + 1 - kStackParas * 16 - kTailCopy - kHeapRoom - kHeapParas * 16 - kHeapStep;

unsigned clamp16(std::uintptr_t v) {
    return static_cast<unsigned>(std::min<std::uintptr_t>(v, kSegmentTop));
}
unsigned paragraph(const void* p) {
    return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(p) >> 4) & 0xFFFF);
}

// What the innermost loop keeps on the heap: its ring, its history lines
// and its line buffer; at most what the segment has room for.
unsigned heapinuse() {
    unsigned used = kLineBuffer;
    if (const HistoryRing* ring = currenthistory()) {
        used += sizeof(HistoryRing) + ring->size() * 2;
        for (const auto& line : ring->lines())
            if (line)
                used += static_cast<unsigned>(line->size()) + 1;
    }
    return std::min(used, kHeapRoom);
}

struct Layout {
    unsigned cend, dend, uend, mbot, memry, mtop, sp;
};

// Data, then the stack, the command tail and the heap, in one segment. A
// host image whose data would not leave that room is scaled down to fit.
Layout layout(const void* stackmark) {
    Layout l{};
    l.cend = clamp16(static_cast<std::uintptr_t>(&etext - &__executable_start));
    std::uintptr_t data = static_cast<std::uintptr_t>(&edata - &__data_start);
    std::uintptr_t zeroed = static_cast<std::uintptr_t>(&end - &edata);
    if (data + zeroed > kDataRoom) {
        data = data * kDataRoom / (data + zeroed);
        zeroed = kDataRoom - data;
    }
    l.dend = static_cast<unsigned>(data);
    l.uend = static_cast<unsigned>(data + zeroed);
    unsigned stacktop = l.uend + kStackParas * 16;
    l.mbot = (stacktop + kTailCopy + 1) & ~1u;
    l.memry = l.mbot + heapinuse();
    l.mtop = clamp16((l.memry + kHeapParas * 16 + kHeapStep - 1) / kHeapStep * kHeapStep);
    l.sp = l.uend + static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(stackmark) & 0x0FFE);
    return l;
}

} // namespace

int mon(int, char**) {
    int marker = 0; // its address stands for SP
    Layout l = layout(&marker);
    unsigned cs = paragraph(reinterpret_cast<const void*>(&mon));
    unsigned ds = paragraph(&__data_start);
    unsigned psp = (cs - 0x10) & 0xFFFF;

    CommandOutput out("mon", 2);

    out.puttext(
        rt::format("Corg : %04x Cend : %04x Dorg : %04x Dend %04x\n", 0u, l.cend, 0u, l.dend));
    out.puttext(rt::format("Uorg : %04x Uend : %04x mbot : %04x mtop %04x\n", l.dend, l.uend,
                           l.mbot, l.mtop));
    out.puttext(rt::format("sbot : %04x PSP  : %04x STKSIZ : %05d HEAPSIZ : %05d\n", 0u, psp,
                           static_cast<int>(kStackParas), static_cast<int>(kHeapParas)));
    out.puttext(rt::format("dsval : %04x csval : %04x\n", ds, cs));
    out.puttext(rt::format("STKLOW : %04x MEMRY : %04x\n", 1u, l.memry));
    out.puttext(rt::format("CS : %04x DS : %04x SP : %04x\n", cs, ds, l.sp));
    return out.end();
}

} // namespace shell::cmd
