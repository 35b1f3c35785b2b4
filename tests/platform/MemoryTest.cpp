// The process's memory as the system sees it: a large block freed goes back to the system at once,
// however many blocks of its size came and went before.
#include "platform/Memory.h"

#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The sanitizers bring allocators of their own, which the bound does not reach.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSystemAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSystemAllocator = false;
#else
constexpr bool kSystemAllocator = true;
#endif
#else
constexpr bool kSystemAllocator = true;
#endif

// The block is used, as far as the compiler knows: an allocation it sees unused it may leave out.
void Used(char* block) {
    asm volatile("" : : "r"(block) : "memory");
}

} // namespace

// The main thread, where the window's pictures are made, makes and lets go of pictures of a
// proxy's size one after another, then holds forty at once, each followed by a little record that
// stays: once they are let go, without any trimming, their memory is no longer resident. (Freed
// blocks of the other threads' pools go back to the system by themselves.)
TEST(Memory, LargeBlocksLetGoAreNoLongerResidentWhateverCameAndWentBefore) {
    if (!kSystemAllocator)
        GTEST_SKIP() << "another allocator than the system's";
    platform::KeepLargeBlocksOnPagesOfTheirOwn();
    constexpr std::size_t kBlock = 6u << 20; // a 1500 x 1000 picture
    constexpr int kHeld = 40;
    long held = 0;
    long letGo = 0;
    {
        // The allocator would take these for the size of block the program uses and keep such
        // blocks in its pools from then on.
        for (int i = 0; i < 8; ++i) {
            auto* block = static_cast<char*>(std::malloc(kBlock));
            std::memset(block, 1, kBlock);
            Used(block);
            std::free(block);
        }
        std::vector<char*> blocks;
        std::vector<char*> records;
        for (int i = 0; i < kHeld; ++i) {
            blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
            std::memset(blocks.back(), 1, kBlock);
            Used(blocks.back());
            records.push_back(static_cast<char*>(std::malloc(64)));
            Used(records.back());
        }
        held = testsupport::ResidentBytes();
        for (auto* block : blocks)
            std::free(block);
        letGo = testsupport::ResidentBytes();
        for (auto* record : records)
            std::free(record);
    }
    const long blocksBytes = static_cast<long>(kBlock) * kHeld;
    EXPECT_GT(held - letGo, blocksBytes * 9 / 10)
        << "of " << blocksBytes / (1 << 20) << " MiB let go, " << (held - letGo) / (1 << 20)
        << " MiB went back to the system";
}

// The pages of a large picture let go (a room drawn for the wall, 18.9 MB) are kept for the next
// one of their size, and given back when the program gives back what it freed: kept, they would
// stay resident for as long as no export ends.
TEST(Memory, KeptPagesOfLargePicturesGoWhenFreedMemoryIsReturned) {
    constexpr std::size_t kRoom = 18'900'000;
    platform::ReturnFreedMemory();
    const auto pages = platform::TakeMappedPages(kRoom);
    ASSERT_NE(pages.bytes, nullptr);
    std::memset(pages.bytes, 1, pages.length);
    platform::LetGoOfMappedPages(pages);
    ASSERT_GE(platform::KeptMappedBytes(), kRoom);
    const auto again = platform::TakeMappedPages(kRoom);
    EXPECT_EQ(again.bytes, pages.bytes) << "the kept pages serve the next picture of their size";
    platform::LetGoOfMappedPages(again);

    platform::ReturnFreedMemory();

    EXPECT_EQ(platform::KeptMappedBytes(), 0u);
}
