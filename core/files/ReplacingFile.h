#pragma once
// A file written under a temporary name beside its target and renamed over it only when every
// byte is on disk: a failed or abandoned write leaves the target as it was and no partial file.
// The temporary file is hidden (Extensions::WorkingFileName, kind ".part") and held locked
// (flock) for as long as it is written, so that a write killed before its end is told apart from
// one in flight: SweepAbandoned removes what killed writes left.
#include "platform/FileAccess.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

class ReplacingFile {
public:
    // Creates the temporary file with the access given (the target then has it); raises
    // FException when it cannot be created.
    explicit ReplacingFile(std::filesystem::path target,
                           platform::FileAccess access = platform::FileAccess::UserDefault);
    ~ReplacingFile(); // abandons the file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The open temporary file.
    std::FILE* Stream() const { return mStream; }
    // Flushes and syncs: every byte is on disk under the temporary name, which stays held, and
    // only the rename is left (Commit): a file written on one thread and placed on another.
    // Raises FException on failure (the temporary file is then removed).
    void Sync();
    // Flushes, syncs (unless Sync did) and renames into place; raises FException on failure (the
    // temporary file is then removed).
    void Commit();
    // Flushes, syncs and renames into place under `name` only when nothing is there: true once
    // the file is there; false, the file kept whole and held for another name, when the name is
    // taken. Raises FException on any other failure (the temporary file is then removed).
    bool CommitIfFree(const std::filesystem::path& name);
    // Closes and removes the temporary file. Never raises.
    void Abandon();

    // The whole file in one call: `content` replaces the target's content, or nothing changes;
    // the target then has the access given. Raises FException naming the target when it cannot
    // be written.
    static void WriteWhole(const std::filesystem::path& target, std::string_view content,
                           platform::FileAccess access = platform::FileAccess::UserDefault);

    // Deletes the temporary files that writes of `name` in `folder` (of any file there when
    // `name` is empty) left when they were killed: files named as this class names them that the
    // program's one rule for its leftovers judges its own and abandoned (AbandonedFile: not a
    // link, this user's, locked by no writer, in another process either). Raises nothing; gives
    // how many were deleted.
    static int SweepAbandoned(const std::filesystem::path& folder, const std::string& name);

private:
    std::filesystem::path mTarget;
    std::filesystem::path mTemporary;
    std::FILE* mStream = nullptr;
    // Every byte is on disk (CommitIfFree): only the rename is left.
    bool mSynced = false;
};
