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

} // namespace platform
