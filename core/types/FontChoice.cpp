#include "core/types/FontChoice.h"

#include "core/types/TextCompare.h"
#include "platform/Fonts.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace GlobalDefs {
namespace {

struct FontState {
    std::mutex mutex;
    std::function<std::vector<std::string>()> source;
    // Font names match without regard to letter case.
    std::map<std::string, bool, LessIgnoringCase> cache;
};

FontState& State() {
    static FontState state;
    return state;
}

} // namespace

std::vector<std::string> InstalledFontNames() {
    std::function<std::vector<std::string>()> source;
    {
        std::lock_guard lock(State().mutex);
        source = State().source;
    }
    return source ? source() : platform::InstalledFonts();
}

bool FontInstalled(const std::string& name) {
    const auto names = InstalledFontNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& installed) { return EqualsIgnoringCase(installed, name); });
}

bool FontExists(const std::string& name) {
    if (name.empty())
        return false;
    {
        std::lock_guard lock(State().mutex);
        if (const auto found = State().cache.find(name); found != State().cache.end())
            return found->second;
    }
    const bool installed = FontInstalled(name);
    std::lock_guard lock(State().mutex);
    return State().cache.emplace(name, installed).first->second;
}

std::string PickFont(const std::string& preferred, const std::string& fallback) {
    if (FontExists(preferred))
        return preferred;
    if (FontExists(fallback))
        return fallback;
    return kSystemFont;
}

void SetFontListSource(std::function<std::vector<std::string>()> source) {
    std::lock_guard lock(State().mutex);
    State().source = std::move(source);
    State().cache.clear();
}

} // namespace GlobalDefs
