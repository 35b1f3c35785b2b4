#pragma once
// The process's memory as the system sees it.

namespace platform {

// Gives the memory the program has freed back to the system. The allocator keeps freed blocks
// for reuse, in a pool of its own for each thread that allocated them; after work that made and
// let go of hundreds of large pictures on several threads (an import), those pools hold hundreds
// of megabytes that no one uses but that stay resident. The memory kept for the next large
// pictures goes too (Picture::LetGoOfKeptMemory). Any thread; it takes a few milliseconds.
void ReturnFreedMemory();

} // namespace platform
