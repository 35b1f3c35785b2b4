#include "platform/Memory.h"

#include "platform/Picture.h"

#include <malloc.h>
#include <mutex>
#include <sys/mman.h>
#include <vector>

namespace platform {
namespace {

class KeptPages {
public:
    // Kept pages of at least `length` bytes and not much more, else nothing.
    MappedPages Take(std::size_t length) {
        std::lock_guard lock(mMutex);
        for (auto it = mKept.begin(); it != mKept.end(); ++it) {
            if (it->length >= length && it->length - length <= length / 4) {
                const MappedPages found = *it;
                mKept.erase(it);
                mTotal -= found.length;
                return found;
            }
        }
        return {};
    }
    void Clear() {
        std::vector<MappedPages> kept;
        {
            std::lock_guard lock(mMutex);
            kept.swap(mKept);
            mTotal = 0;
        }
        for (const auto& pages : kept)
            ::munmap(pages.bytes, pages.length);
    }
    // False when there is no room: the caller unmaps them.
    bool Keep(const MappedPages& pages) {
        std::lock_guard lock(mMutex);
        if (mTotal + pages.length > kKeptPagesBytes)
            return false;
        mKept.push_back(pages);
        mTotal += pages.length;
        return true;
    }
    std::size_t Total() {
        std::lock_guard lock(mMutex);
        return mTotal;
    }

private:
    std::mutex mMutex;
    std::vector<MappedPages> mKept;
    std::size_t mTotal = 0;
};

// Never destroyed: a picture freed on another thread while the program ends (a rendering task
// not yet stopped) keeps its pages here after the end of main, and the system takes them back
// with the process.
KeptPages& Kept() {
    static auto* kept = new KeptPages;
    return *kept;
}

} // namespace

void ReturnFreedMemory() {
    Picture::LetGoOfKeptMemory();
    Kept().Clear();
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void KeepLargeBlocksOnPagesOfTheirOwn() {
#if defined(__GLIBC__)
    // A bound set by the program stays where it is.
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFrom));
#endif
}

MappedPages TakeMappedPages(std::size_t length) {
    if (const MappedPages kept = Kept().Take(length); kept.bytes)
        return kept;
    // A picture of a size not kept (the next piece of an export, of other inches) lets go what is
    // kept first; small ones (proxies, made on several threads) leave the kept pages for the
    // sizes they serve.
    if (length >= kEvictingBytes)
        Kept().Clear();
    void* pages = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return {};
    // Only a hint: without large pages the memory is the same, in small pages.
    ::madvise(pages, length, MADV_HUGEPAGE);
    return {static_cast<std::uint8_t*>(pages), length};
}

void LetGoOfMappedPages(const MappedPages& pages) {
    if (pages.bytes && !Kept().Keep(pages))
        ::munmap(pages.bytes, pages.length);
}

std::size_t KeptMappedBytes() {
    return Kept().Total();
}

} // namespace platform
