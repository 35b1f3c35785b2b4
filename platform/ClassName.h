#pragma once
// Full class names, namespaces joined by ".", as the log and reports show them
// ("GD.UI.MainView", "DatabaseManager").
#include <string>
#include <typeinfo>

namespace platform {

std::string ClassName(const std::type_info& type);

// The dynamic class of a polymorphic object, the static class otherwise.
template <typename T> std::string ClassNameOf(const T& object) {
    return ClassName(typeid(object));
}

} // namespace platform
