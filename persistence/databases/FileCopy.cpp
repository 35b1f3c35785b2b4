#include "persistence/databases/FileCopy.h"

#include "core/files/Extensions.h"
#include "core/types/Guid.h"
#include "platform/db/SqlConnection.h"

#include <system_error>

namespace FileCopy {

std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    return file.parent_path() / Extensions::WorkingFileName(file.filename().string(),
                                                            Guid::RandomString(10, true, true, false, false),
                                                            ".tmp");
}

bool CopyThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error, platform::FileAccess access) {
    const auto temporary = TemporaryBeside(to);
    std::error_code failure;
    std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, failure);
    if (!failure && access == platform::FileAccess::OwnerOnly)
        RestrictToOwner(temporary, failure);
    if (!failure)
        std::filesystem::rename(temporary, to, failure);
    if (failure) {
        error = failure.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

void RestrictToOwner(const std::filesystem::path& file, std::error_code& error) {
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
}

TemporaryDatabaseFile::~TemporaryDatabaseFile() {
    platform::CloseDatabaseConnections(mPath);
    std::error_code ignored;
    if (!mKeep)
        std::filesystem::remove(mPath, ignored);
}

} // namespace FileCopy
