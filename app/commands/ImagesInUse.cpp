#include "app/commands/ImagesInUse.h"

#include "core/types/Date.h"
#include "model/project/Image.h"
#include "persistence/databases/FileCopy.h"
#include "platform/FileTimes.h"

#include <filesystem>

namespace ImagesInUse {
namespace {

// The first name under which nothing exists in the folder yet.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::filesystem::path& name) {
    std::filesystem::path candidate = folder / name;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(candidate, error) || error; ++n) {
        if (error)
            return {};
        candidate =
            folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
    }
    return candidate;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::optional<Date> FileDate(const platform::FolderItem& file) {
    const auto time = platform::ModificationTime(file);
    return time ? std::optional<Date>(Date(*time)) : std::nullopt;
}

} // namespace

CopyOutcome CopyFiles(const std::vector<std::string>& paths, const platform::FolderItem& target,
                      RunningWork::Entry& record, const std::atomic<bool>& stop) {
    CopyOutcome outcome;
    outcome.total = static_cast<int>(paths.size());
    for (const auto& path : paths) {
        if (stop || record.StopAsked())
            break;
        record.Advance(++outcome.handled);
        if (path.empty())
            continue;
        const platform::FolderItem source(path);
        if (!source.Exists() || source.IsFolder()) {
            ++outcome.notCopied;
            continue;
        }
        const auto destination = FreeName(target.NativePath(), source.NativePath().filename());
        std::string error;
        if (destination.empty() || !FileCopy::CopyThroughTemporary(source.NativePath(), destination, error)) {
            ++outcome.notCopied;
            record.Refused(path + ": " + (error.empty() ? std::string("no free name") : error));
        }
    }
    return outcome;
}

std::string ListText(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += CsvField(name) + ",\n";
    return text;
}

std::vector<platform::FolderItem> FilesToReSync(const platform::FolderItem& folder,
                                                const std::map<std::string, std::shared_ptr<Image>>& byName) {
    std::vector<platform::FolderItem> queue;
    if (!folder.IsFolder())
        return queue;
    for (int i = folder.Count(); i >= 1; --i) {
        const auto item = folder.Item(i);
        if (!item || item->IsFolder())
            continue;
        const auto known = byName.find(item->Name());
        if (known == byName.end() || !known->second)
            continue;
        const Image& image = *known->second;
        if (FileDate(*item) != image.LastModified() || item->NativePathText() != image.FolderPath())
            queue.push_back(*item);
    }
    return queue;
}

std::string ReSyncStartFolder(const std::vector<std::shared_ptr<Image>>& images) {
    for (const auto& image : images) {
        if (!image || image->FolderPath().empty())
            continue;
        std::error_code error;
        for (auto folder = std::filesystem::path(image->FolderPath()).parent_path(); !folder.empty();
             folder = folder.parent_path()) {
            if (std::filesystem::is_directory(folder, error))
                return folder.string();
            if (folder == folder.root_path())
                break;
        }
        return {};
    }
    return {};
}

} // namespace ImagesInUse
