#include "model/project/KeptProjects.h"

#include "core/config/AppConfig.h"
#include "core/files/AbandonedFile.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/project/ProjectFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace KeptProjects {
namespace {

constexpr const char* kSender = "KeptProjects";
// A note holds one path.
constexpr std::size_t kNoteLimit = 16 * 1024;

std::filesystem::path Folder() {
    return AppConfig::AppDataFolder().NativePath() / kFolderName;
}

std::filesystem::path NoteOf(const std::filesystem::path& kept) {
    return kept.string() + kNoteExtension;
}

} // namespace

platform::FolderItem PlaceFor(const std::string& name) {
    platform::FolderItem folder(Folder());
    if (!folder.IsFolder() && !folder.CreateAsFolder(platform::FileAccess::OwnerOnly))
        throw FException("The folder " + folder.NativePathText() + " cannot be made");
    const auto fileName = ProjectFiles::NormalizeProjectName(name);
    const auto stem = std::filesystem::path(fileName).stem().string();
    std::string free = stem;
    for (int number = 2;; ++number) {
        const auto file = ProjectFiles::ProjectFileIn(folder, free);
        std::error_code error;
        if (!std::filesystem::exists(file.NativePath(), error) &&
            !std::filesystem::exists(NoteOf(file.NativePath()), error))
            return file;
        free = stem + " " + std::to_string(number);
    }
}

void NoteFrom(const platform::FolderItem& kept, const platform::FolderItem& from) {
    ReplacingFile::WriteWhole(NoteOf(kept.NativePath()), from.NativePathText(),
                              platform::FileAccess::OwnerOnly);
}

std::vector<Kept> List() {
    std::vector<Kept> kept;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(Folder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const auto path = entry->path();
        if (path.extension() != ProjectFiles::kProjectFileExtension ||
            path.filename().string().front() == '.')
            continue;
        // Only a file the program left there itself, and no longer writes.
        if (!AbandonedFile::Judge(path)) {
            AppLog::Info(kSender, "Passed over " + path.string() + ": not a project the program kept");
            continue;
        }
        Kept project{platform::FolderItem(path), path.stem().string(), {}};
        if (const auto note = AbandonedFile::Judge(NoteOf(path)))
            project.From = note->Read(kNoteLimit);
        kept.push_back(std::move(project));
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.Name < b.Name; });
    return kept;
}

bool Forget(const Kept& kept) {
    auto file = AbandonedFile::Judge(kept.File.NativePath());
    const bool gone = file && file->Remove();
    if (auto note = AbandonedFile::Judge(NoteOf(kept.File.NativePath())))
        note->Remove();
    if (!gone)
        AppLog::Error(kSender, "Could not remove the kept project " + kept.File.NativePathText());
    return gone;
}

} // namespace KeptProjects
