#include "ui/assets/ShippedFiles.h"

#include "platform/ResourcesFolder.h"

#include <fstream>
#include <iterator>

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

const std::string& EulaHtml() {
    static const std::string content = ReadShippedFile(kEulaHtmlFile);
    return content;
}

const std::string& AlbumImportBinScript() {
    static const std::string content = ReadShippedFile(kAlbumImportBinScriptFile);
    return content;
}

} // namespace AssetLibrary
