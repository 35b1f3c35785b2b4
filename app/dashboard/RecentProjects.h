#pragma once
// The project files opened most recently, newest first, kept between runs in one preference of
// the application database. The dashboard and the File menu's "Open Recent" each hold an
// instance over the same preference: each reads it when made and writes its whole list whenever
// it saves, so the stored list is that of the instance that saved last.
//
// The preference holds a JSON array of the files' paths, newest first. The "|"-joined text of
// the earlier versions is still read, and the next save writes it as an array. Paths are kept in
// their canonical form (absolute, symbolic links and "." or ".." resolved) and two entries are
// one file when those forms are equal, letter case included: "Wedding.osd" and "wedding.osd"
// are two files here. Main thread only.
#include "platform/FolderItem.h"

#include <cstddef>
#include <string>
#include <vector>

class SettingsManager;

class RecentProjects {
public:
    inline static constexpr const char* kRecentProjectsSettingsKey = "RecentProjectsSettingsKey";
    static constexpr std::size_t kDefaultMaxFiles = 15;

    // Loads the stored list, drops the paths whose files are gone and writes the cleaned list
    // back (in the current form).
    RecentProjects();
    explicit RecentProjects(SettingsManager& settings);

    // Puts `file` first, dropping an earlier entry for the same file and the oldest entries
    // beyond MaxFiles, and saves.
    void AddFile(const platform::FolderItem& file);
    // Drops the entry for `file`, if any; nothing is stored until SaveRecentFiles.
    void RemoveFile(const platform::FolderItem& file);
    // Writes the list to the preference.
    void SaveRecentFiles();

    // The entries, index 0 the most recently added.
    const std::vector<platform::FolderItem>& RecentFiles() const { return mRecentFiles; }
    std::size_t MaxFiles() const { return mMaxFiles; }

    // The form in which paths are kept and compared: absolute, with symbolic links and "." or
    // ".." resolved as far as the path exists; the path as given when that fails.
    static platform::FolderItem Canonical(const platform::FolderItem& file);

private:
    // Adds the stored entries whose files exist, in their stored order.
    void GetRecentFiles();
    // Puts `file` (canonical) first and trims the list, without saving.
    void Insert(const platform::FolderItem& file);

    SettingsManager& mSettings;
    std::size_t mMaxFiles = kDefaultMaxFiles;
    std::vector<platform::FolderItem> mRecentFiles;
};
