// The print-size JSON that projects keep of their album's page and cover sizes: read into a print
// size, written back and read again. What a project stores once must read back as itself, so the
// second write equals the first written copy read back.
#include "FuzzSupport.h"

#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "platform/JSONItem.h"

#include <string_view>

namespace {

// The size's stored copy after reading `text`; none when the text is no print size.
std::optional<std::string> Copy(std::string_view text) {
    try {
        PrintSize size(PersistenceManager::Instance());
        size.FromJsonItem(platform::JSONItem::Parse(text));
        return size.ToJsonItem().ToString();
    } catch (const platform::JSONException&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const auto first = Copy(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first)
        return 0;
    const auto second = Copy(*first);
    FUZZ_CHECK(second.has_value());
    const auto third = Copy(*second);
    FUZZ_CHECK(third.has_value() && *third == *second);
    return 0;
}
