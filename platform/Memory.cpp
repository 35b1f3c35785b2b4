#include "platform/Memory.h"

#include "platform/Picture.h"

#include <malloc.h>

namespace platform {

void ReturnFreedMemory() {
    Picture::LetGoOfKeptMemory();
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

} // namespace platform
