// Writes the shipped colour profiles into the folder given as the only argument.
#include "core/files/ReplacingFile.h"
#include "imaging/helpers/ProfileBuilder.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    if (bytes.empty())
        return false;
    try {
        ReplacingFile::WriteWhole(path, bytes);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!Write(folder / ImageHelper::kSRGBProfileFileName, ImageHelper::BuildSRGBProfile()) ||
        !Write(folder / ImageHelper::kAdobeRGBProfileFileName, ImageHelper::BuildAdobeRGBProfile())) {
        std::fprintf(stderr, "could not write the colour profiles into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
