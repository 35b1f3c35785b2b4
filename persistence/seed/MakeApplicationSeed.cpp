// Build step: writes the application database seed shipped with the program.
//   make_application_seed <output file>
// The seed is encrypted under the derived form of the shipped application key; an installation
// whose settings name another key re-keys its copy on the first run.
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/databases/DatabaseKeys.h"
#include "platform/db/SqlConnectionPool.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_application_seed <output file>\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(output.parent_path(), ignored);
    std::string error;
    const auto connections = std::make_shared<platform::SqlConnectionPool>();
    if (!ApplicationSchema::WriteSeed(connections, output,
                                      DatabaseKeys::Derived(DatabaseKeys::ShippedApplicationKey()), error)) {
        std::cerr << "make_application_seed: " << error << "\n";
        return 1;
    }
    // A shipped resource: every user of the installation reads it on a first start (the database
    // library creates its files for the owner alone).
    std::error_code permissionError;
    std::filesystem::permissions(output,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 permissionError);
    if (permissionError) {
        std::cerr << "make_application_seed: " << output << ": " << permissionError.message() << "\n";
        return 1;
    }
    return 0;
}
