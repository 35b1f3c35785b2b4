#include "FuzzSupport.h"

#include "core/config/AppConfig.h"
#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace fuzzsupport {

namespace {

std::filesystem::path MakeRunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvix-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create the fuzz run's folder");
    const std::filesystem::path root = pattern;
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / ".local/share").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (root / "Documents").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::create_directories(root / ".local/share");
    std::filesystem::create_directories(root / "Documents");
    std::filesystem::create_directories(root / "inputs");
    AppConfig::ResetForTesting();
    AppLog::ResetForTesting();
    InstallationSettings::Reload();
    AppConfig::SetEnvironment(AppConfig::kProduction);
    return root;
}

std::atomic<std::uint64_t> gInputs{0};

// Never destroyed: the exit handler runs after the function statics made later are gone.
const std::filesystem::path* gRunFolder = nullptr;

void RemoveRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(*gRunFolder, ignored);
}

} // namespace

const std::filesystem::path& RunFolder() {
    static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
        gRunFolder = new std::filesystem::path(MakeRunFolder());
        std::atexit(RemoveRunFolder);
        return *gRunFolder;
    }();
    return folder;
}

InputFile::InputFile(const std::uint8_t* data, std::size_t size, std::string_view extension) {
    mPath = RunFolder() / "inputs" / ("input-" + std::to_string(++gInputs) + std::string(extension));
    std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("cannot write " + mPath.string());
}

InputFile::~InputFile() {
    std::error_code ignored;
    std::filesystem::remove(mPath, ignored);
}

void Violated(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, condition);
    std::abort();
}

} // namespace fuzzsupport
