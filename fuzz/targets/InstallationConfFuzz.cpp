// "installation.conf" as the user's configuration folder holds it: lines "key = value", "#"
// comments, anything else ignored. Every setting the program reads comes back from one line,
// trimmed of blanks, whatever the file holds (a lone carriage return is no line break).
#include "FuzzSupport.h"

#include "core/config/InstallationSettings.h"

#include <fstream>
#include <string_view>

namespace {

bool OneTrimmedLine(const std::string& value) {
    constexpr std::string_view kBlanks = " \t\r";
    if (value.find('\n') != std::string::npos)
        return false;
    return value.empty() || (kBlanks.find(value.front()) == std::string_view::npos &&
                             kBlanks.find(value.back()) == std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    static const std::filesystem::path file = [] {
        const auto folder = fuzzsupport::RunFolder() / ".config" / "OrvixSoftware" / "OrvixZudodadu";
        std::filesystem::create_directories(folder);
        return folder / InstallationSettings::kFileName;
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    InstallationSettings::Reload();
    FUZZ_CHECK(InstallationSettings::Files().back() == file);
    for (const char* key : {"service.access_token", "service.host.production", "service.host.development",
                            "database.application.key", "database.project.key", "direct.promo.site",
                            "proofing.site.production", "updater.feed.base", ""})
        FUZZ_CHECK(OneTrimmedLine(InstallationSettings::Value(key, "fallback")));
    return 0;
}
