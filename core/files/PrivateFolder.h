#pragma once
// A folder of the program's own data that only its user may open (the journal of writes in
// progress, the record of running work): what is found there is read as the program's own, so it
// must be a folder (no link), the user's, closed to every other user.
#include <filesystem>
#include <string>

namespace Extensions {

// `folder`, made (0700) when missing. Raises std::runtime_error, saying why after "folder for
// `what`, <path>, ", when it cannot be made or read, is not a folder, belongs to another user or
// may be opened by other users.
std::filesystem::path PrivateFolder(const std::filesystem::path& folder, const std::string& what);

} // namespace Extensions
