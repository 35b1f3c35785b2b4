#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// A request body produced piece by piece, so a large upload never sits in memory whole.
class IRequestBody {
public:
    virtual ~IRequestBody() = default;
    // The exact number of bytes that Read will give in all.
    virtual std::uint64_t Size() const = 0;
    // Fills up to `capacity` bytes; 0 at the end. Raises on a read failure.
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

} // namespace platform
