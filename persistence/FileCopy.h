#pragma once
// Files the program writes whole are built under a temporary name in the target's folder and
// renamed into place, so a failed write never leaves a partial file under the real name.
#include <filesystem>
#include <string>

namespace FileCopy {

// A name for a temporary file next to `file` that nothing uses yet.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file);
// Copies `from` to `to` (replacing it) through a temporary file. On failure `to` is unchanged,
// no temporary file remains and `error` says why.
bool CopyThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error);

} // namespace FileCopy
