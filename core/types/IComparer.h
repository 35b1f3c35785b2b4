#pragma once
// Objects that compare themselves with other objects of their class.
#include <cstdint>

namespace GlobalDefs {

class IComparer {
public:
    // Asked by GlobalDefs::Queue: are `a` and `b` the same item?
    inline static constexpr std::int32_t kSameItem = -1;

    virtual ~IComparer() = default;
    // Below 0 when `a` comes before `b` under the criterion `field`, 0 when they are equal
    // under it, above 0 when `a` comes after `b`. Each class defines its fields; both objects
    // are expected to be of the implementer's class.
    virtual std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t field) const = 0;
};

} // namespace GlobalDefs
