#pragma once
// The process's memory as the system sees it.
#include <cstddef>
#include <cstdint>

namespace platform {

// Gives the memory the program has freed back to the system. The allocator keeps freed blocks
// for reuse, in a pool of its own for each thread that allocated them; after work that made and
// let go of hundreds of large pictures on several threads (an import), those pools hold hundreds
// of megabytes that no one uses but that stay resident. The memory kept for the next large
// pictures goes too (Picture::LetGoOfKeptMemory, the kept mapped pages). Any thread; it takes a
// few milliseconds.
void ReturnFreedMemory();

// Has every block of kOwnPagesFrom bytes or more allocated on pages of its own, which go back to
// the system as soon as the block is freed. Left to itself the allocator raises that bound to the
// size of each such block freed (up to 32 MB), after which pictures of a few megabytes (a
// photograph's proxy, a page rendered for the screen) come from the pools the threads keep, and
// their memory stays resident after the pictures are gone, until the next ReturnFreedMemory.
// Called at the start of the program.
inline constexpr long kOwnPagesFrom = 4L << 20;
void KeepLargeBlocksOnPagesOfTheirOwn();

// Pages mapped for the bytes of one large picture (kOwnPagesFrom bytes or more), offered the
// system's large pages. Pages let go are kept, up to kKeptPagesBytes, for the next pictures of
// about their size (an export makes the same few sizes over and over, and new pages would have to
// be faulted in and cleared again), until ReturnFreedMemory lets every kept page go: whatever
// made them (an export, a room drawn for the wall), nothing holds them once the program is at
// rest. The bytes are not cleared. Any thread.
struct MappedPages {
    std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
};
inline constexpr std::size_t kKeptPagesBytes = std::size_t{128} << 20;
// Pages of this many bytes or more, of a size not kept, let every kept page go first, so that
// they and the kept ones are not held at once.
inline constexpr std::size_t kEvictingBytes = std::size_t{16} << 20;
// Pages of at least `length` bytes (length holds how many); bytes null when the memory cannot be
// had.
MappedPages TakeMappedPages(std::size_t length);
// Kept for the next pictures while there is room, else given back to the system.
void LetGoOfMappedPages(const MappedPages& pages);
// The bytes of the pages kept now.
std::size_t KeptMappedBytes();

} // namespace platform
