#pragma once
// The shared definitions every layer may use. The enumerations of the program live with the
// subsystem that owns them, in the same namespace.
#include <cstdint>
#include <functional>
#include <string>

namespace GlobalDefs {

// The stored number of an enumeration member.
template <typename E> constexpr std::int32_t ToInt(E value) {
    return static_cast<std::int32_t>(value);
}

using PropertyChangedDelegate = std::function<void(const std::string& propertyName)>;

} // namespace GlobalDefs
