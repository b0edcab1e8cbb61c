// Memory blocks (48h, 49h): paragraphs of the 640 KiB DOS programs share,
// each block backed by bytes of its own.
#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>

#include "dos/dos.h"
#include "dos/host/host.h"

namespace dos {
namespace {

// The conventional memory DOS programs share: what "largest free" measures.
constexpr unsigned kMemoryParagraphs = 640 * 1024 / 16;
constexpr unsigned kFirstSegment = 0x1000;

struct Block {
    unsigned paragraphs;
    std::unique_ptr<std::byte[]> bytes;
};
std::map<unsigned, Block> blocks;
unsigned nextsegment = kFirstSegment;

unsigned usedparagraphs() {
    unsigned used = 0;
    for (const auto& [segment, block] : blocks)
        used += block.paragraphs;
    return used;
}

} // namespace

unsigned allocmem(unsigned paragraphs, unsigned& largest) {
    unsigned free = kMemoryParagraphs - usedparagraphs();
    if (paragraphs > free) {
        largest = free;
        host::fail(eNoMemory);
        return 0;
    }
    largest = 0;
    unsigned segment = nextsegment++;
    // At least one byte, so that even an empty block has an address.
    std::size_t size = std::max<std::size_t>(std::size_t{paragraphs} * 16, 1);
    blocks[segment] = Block{paragraphs, std::make_unique<std::byte[]>(size)};
    return segment;
}

int freemem(unsigned segment) {
    if (blocks.erase(segment) == 0) {
        host::fail(eBadBlock);
        return eBadBlock;
    }
    return 0;
}

void* memblock(unsigned segment) {
    auto it = blocks.find(segment);
    return it == blocks.end() ? nullptr : it->second.bytes.get();
}

} // namespace dos
