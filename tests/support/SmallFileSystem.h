#pragma once
// A small memory file system mounted on a folder for the life of the object, where the machine
// allows mounting (root, or a container that permits it): a disk that fills up, for the tests of
// writes that run out of room.
#include "platform/db/SqlConnection.h"
#include "support/StorageWiring.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/mount.h>

namespace testsupport {

class SmallFileSystem {
public:
    // nullptr, with the system's reason, when the mount is refused.
    static std::unique_ptr<SmallFileSystem> Mount(const std::filesystem::path& folder, std::size_t bytes,
                                                  std::string& refusal) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            refusal = std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<SmallFileSystem>(new SmallFileSystem(folder));
    }
    ~SmallFileSystem() {
        testsupport::Connections()->CloseAllDatabaseConnections();
        ::umount2(mFolder.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Takes all the room left but `keep` bytes (to the file system's block) in one file.
    void Fill(const std::filesystem::path& file, std::size_t keep) {
        {
            std::ofstream out(file, std::ios::binary);
            const std::string block(4096, 'x');
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
            }
        }
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - keep);
    }

private:
    explicit SmallFileSystem(std::filesystem::path folder) : mFolder(std::move(folder)) {}
    std::filesystem::path mFolder;
};

} // namespace testsupport
