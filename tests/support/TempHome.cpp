#include "TempHome.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr const char* kVariables[] = {
    "HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_MUSIC_DIR"};

void ResetProgramState() {
    AppConfig::ResetForTesting();
    AppLog::ResetForTesting();
    InstallationSettings::Reload();
}

} // namespace

TempHome::TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvix-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary home");
    mRoot = pattern;
    for (const char* variable : kVariables) {
        const char* value = std::getenv(variable);
        mSaved[variable] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    ::setenv("HOME", mRoot.c_str(), 1);
    ::setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", Documents().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
    // The user's own folders are the temporary home's: ~/Music is its Music.
    ::unsetenv("XDG_MUSIC_DIR");
    // The runtime folder holds the program's single-instance lock: tests running side by side
    // each have their own.
    std::filesystem::create_directories(Runtime());
    std::filesystem::permissions(Runtime(), std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", Runtime().c_str(), 1);
    std::filesystem::create_directories(DataHome());
    std::filesystem::create_directories(Documents());
    ResetProgramState();
}

TempHome::~TempHome() {
    ResetProgramState();
    for (const auto& [variable, value] : mSaved) {
        if (value)
            ::setenv(variable.c_str(), value->c_str(), 1);
        else
            ::unsetenv(variable.c_str());
    }
    std::error_code ignored;
    // Restore permissions a test took away, so everything can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(mRoot, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (!it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(mRoot, ignored);
}

void TempHome::WriteInstallationSettings(const std::string& text) const {
    const auto folder = ConfigHome() / "OrvixSoftware/OrvixZudodadu";
    std::filesystem::create_directories(folder);
    WriteFile(folder / "installation.conf", text);
    InstallationSettings::Reload();
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace testsupport
