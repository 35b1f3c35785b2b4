#pragma once
// The process's memory as the system sees it.

namespace platform {

// Gives the memory the program has freed back to the system. The allocator keeps freed blocks
// for reuse, in a pool of its own for each thread that allocated them; after work that made and
// let go of hundreds of large pictures on several threads (an import), those pools hold hundreds
// of megabytes that no one uses but that stay resident. The memory kept for the next large
// pictures goes too (Picture::LetGoOfKeptMemory). Any thread; it takes a few milliseconds.
void ReturnFreedMemory();

// Has every block of kOwnPagesFrom bytes or more allocated on pages of its own, which go back to
// the system as soon as the block is freed. Left to itself the allocator raises that bound to the
// size of each such block freed (up to 32 MB), after which pictures of a few megabytes (a
// photograph's proxy, a page rendered for the screen) come from the pools the threads keep, and
// their memory stays resident after the pictures are gone, until the next ReturnFreedMemory.
// Called at the start of the program.
inline constexpr long kOwnPagesFrom = 4L << 20;
void KeepLargeBlocksOnPagesOfTheirOwn();

} // namespace platform
