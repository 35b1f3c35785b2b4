#include "model/project/FileSetAside.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "platform/db/SqlConnectionPool.h"

#include <string>
#include <system_error>

FileSetAside::FileSetAside(std::shared_ptr<platform::SqlConnectionPool> connections,
                           const platform::FolderItem& file)
    : mConnections(std::move(connections)), mFile(file.NativePath()) {
    std::error_code error;
    if (!std::filesystem::exists(mFile, error))
        return;
    for (int attempt = 0; !mAside; ++attempt) {
        auto aside = mFile.parent_path() / ("." + mFile.filename().string() + ".replaced" +
                                            (attempt ? "-" + std::to_string(attempt) : std::string()));
        if (!std::filesystem::exists(aside, error))
            mAside = std::move(aside);
    }
    std::filesystem::rename(mFile, *mAside, error);
    if (error) {
        mAside.reset();
        throw FException("Could not move the existing file " + mFile.string() + " aside: " + error.message());
    }
}

FileSetAside::~FileSetAside() {
    if (!mAside)
        return;
    // The half-made replacement goes, connections on it first.
    mConnections->CloseDatabaseConnections(mFile);
    std::error_code error;
    std::filesystem::remove(mFile, error);
    std::filesystem::rename(*mAside, mFile, error);
    if (error)
        AppLog::Error("FileSetAside", "Could not put " + mFile.string() + " back from " + mAside->string() +
                                          ": " + error.message());
}

void FileSetAside::Keep() {
    if (!mAside)
        return;
    std::error_code error;
    std::filesystem::remove(*mAside, error);
    if (error)
        AppLog::Error("FileSetAside", "Could not remove the replaced file " + mAside->string());
    mAside.reset();
}
