#pragma once
// A folder of the program's own data that only its user may open (the journal of writes in
// progress, the record of running work): what is found there is read as the program's own, so it
// must be a folder (no link), the user's, closed to every other user.
#include <filesystem>
#include <string>

namespace Extensions {

// `folder`, made (0700) when missing; the user's own folder that others may open is made private
// again (and logged). Raises std::runtime_error, saying why after "folder for `what`, <path>, "
// and what to do, when it cannot be made or read, is not a folder (a link included), belongs to
// another user or cannot be made private.
std::filesystem::path PrivateFolder(const std::filesystem::path& folder, const std::string& what);

} // namespace Extensions
