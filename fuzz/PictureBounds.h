#pragma once
// What the picture targets hold every decoding to: the most heap it held at once and the blocks
// it visited, measured as it ran, within what the file's bytes allow (JpegDecodeAllowance) beside
// the reader's own small overhead. A decoding the program's bounds let through that holds or does
// far more than its bytes carry is a broken promise, found however its scans are laid out.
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

// Checks the decoding since StartHeapPeak of the file `bytes`: its heap peak within what the
// bytes allow beside the reader's own overhead (its copies of the bytes, the codec's rows of the
// widest picture and `extra`), and, when given (the program's own decoder counts them), the blocks
// it visited within twice what they allow (rows of blocks are counted whole at the edges).
void CheckDecodeWithinItsBytes(std::string_view bytes, std::int64_t extra = 0, std::int64_t blockVisits = -1);

} // namespace fuzzsupport
