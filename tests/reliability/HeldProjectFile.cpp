#include "HeldProjectFile.h"

#include "persistence/databases/DatabaseManager.h"
#include "platform/FolderItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace reliability {

const char* NameOf(Hold hold) {
    return hold == Hold::Writing ? "held in a write transaction" : "held by a reader's transaction";
}

std::unique_ptr<ChildProcess> HoldFile(const std::filesystem::path& file, Hold hold) {
    auto holder = std::make_unique<ChildProcess>([file, hold](int toParent) {
        auto other = DatabaseManager::Instance().GetProjectDatabase(platform::FolderItem(file));
        if (!other->Connect())
            return 1;
        if (hold == Hold::Writing
                ? !other->SQLExecute("BEGIN EXCLUSIVE TRANSACTION")
                : !other->SQLExecute("BEGIN") || other->SQLSelect("SELECT count(*) FROM Images") == nullptr)
            return 2;
        ChildProcess::Tell(toParent, "holding");
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    });
    EXPECT_EQ(holder->NextLine(), "holding");
    return holder;
}

std::unique_ptr<ChildProcess> HoldFileLocks(const std::filesystem::path& file, Hold hold) {
    auto holder = std::make_unique<ChildProcess>([file, hold](int toParent) {
        const int fd = ::open(file.c_str(), O_RDWR);
        // The database's lock bytes: the pending byte, the reserved byte and the shared range, all
        // written as its exclusive lock has them; or the shared range read, as a reader has it.
        struct flock lock {};
        lock.l_type = hold == Hold::Writing ? F_WRLCK : F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = hold == Hold::Writing ? 0x40000000 : 0x40000002;
        lock.l_len = hold == Hold::Writing ? 2 + 510 : 510;
        if (fd < 0 || ::fcntl(fd, F_SETLKW, &lock) != 0)
            return 1;
        ChildProcess::Tell(toParent, "holding");
        ::pause();
        return 0;
    });
    EXPECT_EQ(holder->NextLine(), "holding");
    return holder;
}

} // namespace reliability
