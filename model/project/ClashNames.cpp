#include "model/project/ClashNames.h"

#include "model/project/Image.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ClashNames {

std::string Numbered(const std::string& fileName, int number) {
    const std::filesystem::path name(fileName);
    return name.stem().string() + " (" + std::to_string(number) + ")" + name.extension().string();
}

std::string NameBeforeClash(const std::string& fileName, const std::string& fileOnDisk) {
    if (fileOnDisk.empty() || fileName == fileOnDisk)
        return {};
    const std::filesystem::path original(fileOnDisk);
    const std::string stem = original.stem().string() + " (";
    const std::string end = ")" + original.extension().string();
    if (fileName.size() <= stem.size() + end.size() || !fileName.starts_with(stem) ||
        !fileName.ends_with(end))
        return {};
    const std::string number = fileName.substr(stem.size(), fileName.size() - stem.size() - end.size());
    const bool digits =
        std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); });
    // The import starts at 2 and writes no leading zero.
    if (!digits || number.front() == '0' || number == "1")
        return {};
    return fileOnDisk;
}

std::string NameBeforeClash(const Image& image) {
    return NameBeforeClash(image.FileName(), std::filesystem::path(image.FolderPath()).filename().string());
}

} // namespace ClashNames
