#include "images/finder/FileCopyTask.h"

#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/files/FileContents.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "images/finder/FinderThumbnail.h"
#include "platform/FileTimes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kCopyBufferSize = 1 << 20;
constexpr const char* kCopySender = "FileCopyTask";

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ErrnoMessage(int error) {
    return Extensions::ErrorMessage(platform::FileError::FromErrno(error));
}

// The path without a trailing separator, so that comparing folders compares their names.
std::filesystem::path Normal(const std::filesystem::path& path) {
    auto normal = path.lexically_normal();
    return normal.has_filename() || !normal.has_parent_path() ? normal : normal.parent_path();
}

// Copies the file to `wanted`, or to the first free numbered name beside it. The bytes go into a
// hidden working file beside it first; only a whole copy takes a name, and never one taken, so
// nothing of anyone's is replaced and a copy killed part way leaves no file under a photograph's
// name. Raises FException with the reason; a failed copy leaves nothing behind.
platform::FolderItem CopyToNewFile(const platform::FolderItem& source, const platform::FolderItem& wanted) {
    const std::unique_ptr<std::FILE, CloseFile> in(std::fopen(source.NativePath().c_str(), "rbe"));
    if (!in)
        throw FException(ErrnoMessage(errno));
    ReplacingFile out(wanted.NativePath());
    std::vector<char> buffer(kCopyBufferSize);
    for (;;) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (read > 0 && std::fwrite(buffer.data(), 1, read, out.Stream()) != read)
            throw FException(ErrnoMessage(errno));
        if (read < buffer.size()) {
            if (std::ferror(in.get()))
                throw FException(ErrnoMessage(errno));
            break;
        }
    }
    const auto target =
        Extensions::ClaimUniqueFile(wanted, 1, FileCopyTask::kSuffix,
                                    [&out](const auto& name) { return out.CommitIfFree(name.NativePath()); });
    // The copy is the file as it was last changed, not a new one.
    const auto modified = platform::ModificationTime(source);
    if (!modified || !platform::SetModificationTime(target, *modified))
        AppLog::Info(kCopySender, "The copy " + target.NativePathText() + " keeps the time it was written.");
    return target;
}

std::string FilesText(int count) {
    return count == 1 ? std::string("1 file") : std::to_string(count) + " files";
}

} // namespace

FileCopyTask::FileCopyTask(RunningWork& work, std::vector<platform::FolderItem> files,
                           std::optional<platform::FolderItem> source,
                           std::optional<platform::FolderItem> destination, bool maintainFolderStructure)
    : mFiles(std::move(files)), mSource(std::move(source)), mDestination(std::move(destination)),
      mMaintainFolderStructure(maintainFolderStructure) {
    RunningWork::Note note;
    note.Kind = kRecordKind;
    note.Place = mDestination ? mDestination->NativePathText() : std::string();
    note.Total = static_cast<int>(mFiles.size());
    note.Words =
        Extensions::ReplaceFirst(Extensions::ReplaceFirst(mFiles.size() == 1 ? kCopyingOne : kCopying, "{0}",
                                                          std::to_string(note.Total)),
                                 "{1}", note.Place);
    for (const auto& file : mFiles)
        note.Items.push_back(file.NativePathText());
    mRecord = work.Enter(std::move(note));
}

FileCopyTask::~FileCopyTask() {
    // What the run did not copy stays in the record: the program's end, or a finder torn down.
    StopAndWait();
}

std::optional<int> FileCopyTask::Stop() {
    if (!mRecord)
        return std::nullopt;
    mCancelled = true;
    StopAndWait();
    const int handled = mHandled;
    // Told on screen by the caller; a stop the program's end asked for keeps its note instead.
    mRecord->Ended(handled == Total());
    mRecord.reset();
    return handled;
}

std::string FileCopyTask::LeftUndoneLine(const RunningWork::Note& note) {
    std::string left;
    const auto from = static_cast<std::size_t>(std::max(note.Done, 0));
    for (std::size_t i = from; i < note.Items.size() && i < from + kNamedFiles; ++i)
        left += (i == from ? "" : ", ") + note.Items[i];
    if (note.Items.size() > from + kNamedFiles)
        left += " and " + std::to_string(note.Items.size() - from - kNamedFiles) + " more";
    std::string line = Extensions::ReplaceFirst(kStoppedAtEnd, "{0}", std::to_string(note.Done));
    line = Extensions::ReplaceFirst(line, "{1}", std::to_string(note.Total));
    line = Extensions::ReplaceFirst(line, "{2}", note.Place);
    return Extensions::ReplaceFirst(line, "{3}", left.empty() ? FilesText(0) : left);
}

platform::FolderItem FileCopyTask::TargetFolder(const platform::FolderItem& file) const {
    if (!mDestination)
        throw FException("No destination folder was chosen.");
    if (!mMaintainFolderStructure)
        return *mDestination;
    if (!mSource)
        throw FException("No source folder was chosen.");
    const auto folder = Normal(file.NativePath().parent_path());
    auto relative = folder.lexically_relative(Normal(mSource->NativePath()));
    // A file from outside the searched folder keeps its whole folder path.
    if (relative.empty() || *relative.begin() == "..")
        relative = folder.relative_path();
    platform::FolderItem current = *mDestination;
    for (const auto& part : relative) {
        const std::string name = part.string();
        if (name.empty() || name == ".")
            continue;
        auto child = current.Child(name);
        if (!child)
            throw FException("\"" + name + "\" is not a valid folder name.");
        if (!child->Exists() && !child->CreateAsFolder() && !child->Exists())
            throw FException(Extensions::ErrorMessage(*child));
        // A link would lead the copy out of the destination.
        if (!child->IsFolder())
            throw FException("\"" + child->NativePathText() + "\" is not a folder.");
        current = *child;
    }
    return current;
}

FileCopyEventArgs FileCopyTask::Copy(const platform::FolderItem& file) const {
    FileCopyEventArgs args(file);
    args.Thumbnail = FinderThumbnail(file, kThumbnailSide);
    args.HasThumb = args.Thumbnail != nullptr;
    try {
        const auto wanted = TargetFolder(file).Child(file.Name());
        if (!wanted)
            throw FException("\"" + file.Name() + "\" is not a valid file name.");
        args.Destination = CopyToNewFile(file, *wanted);
        args.Success = true;
        args.SameAsExisting = args.Renamed() && Extensions::SameBytes(file, *wanted);
    } catch (const std::exception& e) {
        args.Success = false;
        args.Reason = e.what();
    }
    return args;
}

void FileCopyTask::Event_Run() {
    const auto total = static_cast<std::int32_t>(mFiles.size());
    std::int32_t number = 0;
    std::set<std::filesystem::path> swept;
    for (const auto& file : mFiles) {
        CheckKilled();
        // The photographer's stop, or the program's end: after the file in hand.
        if (mCancelled || (mRecord && mRecord->StopAsked()))
            break;
        // What killed copies left in a folder goes as the folder is first copied into.
        try {
            if (const auto folder = TargetFolder(file).NativePath(); swept.insert(folder).second)
                if (const int removed = ReplacingFile::SweepAbandoned(folder, {}); removed > 0)
                    AppLog::Info(kCopySender, "Removed " + std::to_string(removed) +
                                                  " unfinished copies left in " + folder.string());
        } catch (const std::exception&) {
            // The copy of the file itself says why its folder cannot be had.
        }
        auto args = Copy(file);
        args.Number = ++number;
        args.TotalToBeCopied = total;
        mHandled = number;
        if (mRecord)
            mRecord->Advance(number);
        UpdateUI({{kArgsKey, std::move(args)}});
    }
}

void FileCopyTask::Event_UpdateUI(const std::shared_ptr<Dictionary>& args) {
    if (!args || mCancelled || !FileCopied || !args->HasKey(kArgsKey))
        return;
    try {
        FileCopied(std::any_cast<const FileCopyEventArgs&>(args->Value(kArgsKey)));
    } catch (const std::exception& e) {
        AppLog::Info(this, e.what());
    }
}

void FileCopyTask::Event_Finished() {
    // Every file handled, or stopped by the program's end (which keeps the note for the next
    // start); the photographer's stop ended the record already.
    if (mRecord) {
        mRecord->Ended(mHandled == Total());
        mRecord.reset();
    }
    if (!CopyFinished)
        return;
    try {
        CopyFinished();
    } catch (const std::exception& e) {
        AppLog::Info(this, e.what());
    }
}
