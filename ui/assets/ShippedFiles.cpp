#include "ui/assets/ShippedFiles.h"

#include "platform/ResourcesFolder.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace AssetLibrary {

std::string ReadShippedFile(const char* name) {
    const auto folder = platform::ResourcesFolder();
    if (!folder)
        return {};
    std::ifstream in(folder->NativePath() / name, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::filesystem::path> UnreadableShippedFile(const char* name) {
    const auto folder = platform::ResourcesFolder();
    if (!folder)
        return std::nullopt;
    const auto path = folder->NativePath() / name;
    std::error_code error;
    if (!std::filesystem::exists(path, error) || ::access(path.c_str(), R_OK) == 0)
        return std::nullopt;
    return path;
}

const std::string& EulaHtml() {
    static const std::string content = ReadShippedFile(kEulaHtmlFile);
    return content;
}

const std::string& AlbumImportBinScript() {
    static const std::string content = ReadShippedFile(kAlbumImportBinScriptFile);
    return content;
}

} // namespace AssetLibrary
