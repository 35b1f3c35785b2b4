#include "persistence/databases/FileTypes.h"

#include "core/types/TextCompare.h"

#include <array>
#include <mutex>
#include <optional>

namespace {

std::once_flag gInitOnce;
std::array<std::optional<FileType>, 4> gTypes;

enum Member { kJpeg, kPng, kCommaSeparated, kProjectFile };

const FileType* Get(Member member) {
    return gTypes[member] ? &*gTypes[member] : nullptr;
}

} // namespace

bool FileType::Matches(const std::string& fileName) const {
    std::size_t start = 0;
    while (start <= Extensions.size()) {
        auto end = Extensions.find(';', start);
        if (end == std::string::npos)
            end = Extensions.size();
        std::string extension = Extensions.substr(start, end - start);
        if (!extension.empty() && extension.front() != '.')
            extension.insert(extension.begin(), '.');
        if (extension.size() > 1 && fileName.size() > extension.size() &&
            EqualsIgnoringCase(fileName.substr(fileName.size() - extension.size()), extension))
            return true;
        start = end + 1;
    }
    return false;
}

FileTypeFilter::FileTypeFilter(std::initializer_list<const FileType*> types) {
    for (const FileType* type : types)
        if (type != nullptr)
            mTypes.push_back(*type);
}

bool FileTypeFilter::Accepts(const std::string& fileName) const {
    for (const auto& type : mTypes)
        if (type.Matches(fileName))
            return true;
    return false;
}

namespace FileTypes {

void Init() {
    std::call_once(gInitOnce, [] {
        gTypes[kJpeg] = FileType{"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"};
        gTypes[kPng] = FileType{"image/png", ".png", "PNGf", "ogle"};
        gTypes[kCommaSeparated] = FileType{"Comma Separated", ".csv", "????", "????"};
        gTypes[kProjectFile] = FileType{"OSD", "osd", "????", "????"};
    });
}

const FileType* Jpeg() {
    return Get(kJpeg);
}

const FileType* Png() {
    return Get(kPng);
}

const FileType* CommaSeparated() {
    return Get(kCommaSeparated);
}

const FileType* ProjectFile() {
    return Get(kProjectFile);
}

std::string TypeNameOf(const std::string& fileName) {
    for (const auto& type : gTypes)
        if (type && type->Matches(fileName))
            return type->Name;
    return {};
}

} // namespace FileTypes
