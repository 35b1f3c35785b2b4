#pragma once
// What the picture targets hold every decoding to: the most heap it held at once and the blocks
// the codec visited, measured as it ran, within what the file's bytes allow (JpegDecodeAllowance)
// beside the reader's own small overhead, and no decoding stopped for its work. A decoding the
// program's bounds let through that holds or does far more than its bytes carry is a broken
// promise, found however its scans are laid out; one stopped as it ran is a file whose markers
// the weighing read otherwise than the codec.
#include "platform/JpegWork.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzsupport {

// Starts measuring the heap's peak from what is held now. Under the sanitizers (the fuzzers) the
// allocator tells every allocation and release; elsewhere (the replay) the resident set's
// high-water mark stands in for it.
void StartHeapPeak();
// The most the heap held above the start since StartHeapPeak, in bytes.
std::int64_t HeapPeakBytes();

// Checks the decodings of the file `bytes` since StartHeapPeak, whose JPEG work was `before` when
// they began: the heap's peak within what the bytes allow (a JPEG's as its layout says, any other
// picture's as its bytes alone) beside the reader's own overhead (its copies of the bytes, the
// codec's rows of the widest picture and `extra`); the blocks the codec visited within twice what
// the bytes allow (rows of blocks are counted whole at the edges, and a reader may read a file
// twice); and no decoding stopped as it ran, nor any whose frame the walk of the markers read
// otherwise than the codec: whatever the codec did, the weighing of the file's markers, which
// refuses a file before anything is allocated, read the file as the codec reads it and foresaw it.
void CheckDecodeWithinItsBytes(std::string_view bytes, const platform::JpegWorkDone& before,
                               std::int64_t extra = 0);

} // namespace fuzzsupport
