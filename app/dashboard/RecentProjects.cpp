#include "app/dashboard/RecentProjects.h"

#include "core/files/Extensions.h"
#include "core/reflection/Variant.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/JSONItem.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace {

// The stored paths, newest first: a JSON array, or the "|"-joined text of earlier versions.
std::vector<std::string> StoredPaths(const std::string& text) {
    std::vector<std::string> paths;
    try {
        const auto stored = platform::JSONItem::Parse(text);
        if (stored.IsArray()) {
            for (std::size_t i = 0; i < stored.Count(); ++i)
                if (stored.At(i).GetKind() == platform::JSONItem::Kind::Text)
                    paths.push_back(stored.At(i).ToText());
            return paths;
        }
    } catch (const platform::JSONException&) {
        // Not JSON: the earlier form.
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto bar = rest.find('|');
        paths.emplace_back(rest.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        rest.remove_prefix(bar + 1);
    }
    return paths;
}

} // namespace

RecentProjects::RecentProjects() : RecentProjects(SettingsManager::Instance()) {}

RecentProjects::RecentProjects(SettingsManager& settings) : mSettings(settings) {
    GetRecentFiles();
    SaveRecentFiles();
}

platform::FolderItem RecentProjects::Canonical(const platform::FolderItem& file) {
    std::error_code error;
    auto path = std::filesystem::weakly_canonical(file.NativePath(), error);
    if (error || path.empty())
        return file;
    return platform::FolderItem(std::move(path));
}

void RecentProjects::GetRecentFiles() {
    const Variant stored = mSettings.GetPreference(kRecentProjectsSettingsKey);
    if (stored.IsNil())
        return;
    const auto paths = StoredPaths(stored.ToText());
    // Oldest first, each put at the front: the first stored path ends at index 0.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        if (!std::filesystem::path(*path).is_absolute() || !Extensions::PathExists(*path))
            continue;
        const platform::FolderItem file(*path);
        if (file.Exists())
            Insert(Canonical(file));
    }
}

void RecentProjects::Insert(const platform::FolderItem& file) {
    RemoveFile(file);
    mRecentFiles.insert(mRecentFiles.begin(), file);
    if (mRecentFiles.size() > mMaxFiles)
        mRecentFiles.erase(mRecentFiles.begin() + static_cast<std::ptrdiff_t>(mMaxFiles), mRecentFiles.end());
}

void RecentProjects::AddFile(const platform::FolderItem& file) {
    Insert(Canonical(file));
    SaveRecentFiles();
}

void RecentProjects::RemoveFile(const platform::FolderItem& file) {
    const auto path = Canonical(file).NativePath();
    const auto found = std::find_if(mRecentFiles.begin(), mRecentFiles.end(),
                                    [&path](const auto& entry) { return entry.NativePath() == path; });
    if (found != mRecentFiles.end())
        mRecentFiles.erase(found);
}

void RecentProjects::SaveRecentFiles() {
    auto list = platform::JSONItem::MakeArray();
    for (const auto& file : mRecentFiles)
        list.Append(file.NativePathText());
    mSettings.SetPreference(kRecentProjectsSettingsKey, Variant(list.ToString()));
}
