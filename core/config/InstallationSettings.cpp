#include "core/config/InstallationSettings.h"

#include "core/log/AppLog.h"
#include "platform/SpecialFolders.h"

#include <fstream>
#include <map>
#include <mutex>

namespace InstallationSettings {
namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> overrides;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void ReadFile(const std::filesystem::path& path, std::map<std::string, std::string>& values) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos)
            continue;
        values[Trim(trimmed.substr(0, equals))] = Trim(trimmed.substr(equals + 1));
    }
}

} // namespace

std::vector<std::filesystem::path> Files() {
    std::vector<std::filesystem::path> files{std::filesystem::path("/etc/orvix-vuzedido") / kFileName};
    if (auto config = platform::SpecialFolders::Configuration())
        files.push_back(config->NativePath() / "OrvixSoftware" / "OrvixZudodadu" / kFileName);
    return files;
}

std::string Value(const std::string& key, const std::string& fallback) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (auto found = store.overrides.find(key); found != store.overrides.end())
        return found->second;
    if (!store.loaded) {
        for (const auto& file : Files())
            ReadFile(file, store.values);
        store.loaded = true;
    }
    auto found = store.values.find(key);
    return found == store.values.end() ? fallback : found->second;
}

std::string Secret(const std::string& key, const std::string& fallback) {
    std::string value = Value(key, fallback);
    AppLog::RegisterSecret(value);
    return value;
}

void Reload() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    store.overrides.clear();
    store.loaded = false;
}

void SetValueForTesting(const std::string& key, const std::string& value) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.overrides[key] = value;
}

} // namespace InstallationSettings
