#include "images/finder/FileCopyTask.h"

#include "core/files/Extensions.h"
#include "core/files/FileContents.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "images/finder/FinderThumbnail.h"
#include "platform/FileTimes.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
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

// Copies the file to `wanted`, or to the first free numbered name beside it: the name is claimed
// before the bytes are written, so nothing of anyone's is replaced. Raises FException with the
// reason; a failed copy leaves nothing behind.
platform::FolderItem CopyToNewFile(const platform::FolderItem& source, const platform::FolderItem& wanted) {
    const std::unique_ptr<std::FILE, CloseFile> in(std::fopen(source.NativePath().c_str(), "rbe"));
    if (!in)
        throw FException(ErrnoMessage(errno));
    auto target = Extensions::ReserveUniqueFile(wanted, 1, FileCopyTask::kSuffix);
    try {
        ReplacingFile out(target.NativePath());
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
        out.Commit();
    } catch (...) {
        target.Delete();
        throw;
    }
    // The copy is the file as it was last changed, not a new one.
    const auto modified = platform::ModificationTime(source);
    if (!modified || !platform::SetModificationTime(target, *modified))
        AppLog::Info(kCopySender, "The copy " + target.NativePathText() + " keeps the time it was written.");
    return target;
}

} // namespace

FileCopyTask::FileCopyTask(std::vector<platform::FolderItem> files,
                           std::optional<platform::FolderItem> source,
                           std::optional<platform::FolderItem> destination, bool maintainFolderStructure)
    : mFiles(std::move(files)), mSource(std::move(source)), mDestination(std::move(destination)),
      mMaintainFolderStructure(maintainFolderStructure) {}

FileCopyTask::~FileCopyTask() {
    StopAndWait();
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
    for (const auto& file : mFiles) {
        CheckKilled();
        if (mCancelled)
            break;
        auto args = Copy(file);
        args.Number = ++number;
        args.TotalToBeCopied = total;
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
    if (!CopyFinished)
        return;
    try {
        CopyFinished();
    } catch (const std::exception& e) {
        AppLog::Info(this, e.what());
    }
}
