#pragma once
// A failure that the database file met, as opposed to a fault of the program: another program
// holds the file, the disk is full, the file refused a statement. It carries SQLite's result code
// and the file, so that a write kept for later can say why it waits.
#include "core/types/FException.h"

#include <filesystem>
#include <string>

namespace platform {
class SQLiteDatabase;
}

class DatabaseFailure : public FException {
public:
    DatabaseFailure(const std::string& message, int code, std::filesystem::path file);
    // With the code of the database's last failed call, and its file.
    DatabaseFailure(const std::string& message, const platform::SQLiteDatabase& database);

    // SQLite's primary result code (platform::SqlResult).
    int Code() const { return mCode; }
    const std::filesystem::path& File() const { return mFile; }
    // Another connection, of this program or another, holds the file.
    bool FileInUse() const;
    bool DiskFull() const;

private:
    int mCode;
    std::filesystem::path mFile;
};
