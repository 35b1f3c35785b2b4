#pragma once
// A file written under a temporary name beside its target and renamed over it only when every
// byte is on disk: a failed or abandoned write leaves the target as it was and no partial file.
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
    // Flushes, syncs and renames into place; raises FException on failure (the temporary file
    // is then removed).
    void Commit();
    // Closes and removes the temporary file. Never raises.
    void Abandon();

    // The whole file in one call: `content` replaces the target's content, or nothing changes;
    // the target then has the access given. Raises FException naming the target when it cannot
    // be written.
    static void WriteWhole(const std::filesystem::path& target, std::string_view content,
                           platform::FileAccess access = platform::FileAccess::UserDefault);

private:
    std::filesystem::path mTarget;
    std::filesystem::path mTemporary;
    std::FILE* mStream = nullptr;
};
