#pragma once
// The file types through which the program's open and save dialogs filter files, its drop
// targets accept files and its import code recognises JPEG files. Made once at start-up by
// FileTypes::Init, before the application object; read-only afterwards.
#include <initializer_list>
#include <string>
#include <vector>

struct FileType {
    std::string Name;
    // Entries separated by ";", with or without a leading "." (".jpg;.jpeg", "osd").
    std::string Extensions;
    std::string MacType;    // four characters, "????" for any
    std::string MacCreator; // four characters, "????" for any

    // Whether a file of that name has one of the type's extensions, ignoring letter case.
    bool Matches(const std::string& fileName) const;
};

// Several types offered together (a dialog filter such as JPEG and PNG).
class FileTypeFilter {
public:
    FileTypeFilter(std::initializer_list<const FileType*> types);
    bool Accepts(const std::string& fileName) const;
    const std::vector<FileType>& Types() const { return mTypes; }

private:
    std::vector<FileType> mTypes;
};

namespace FileTypes {

void Init();

// nullptr before Init.
const FileType* Jpeg();
const FileType* Png();
const FileType* CommaSeparated();
const FileType* ProjectFile();

// The name of the first of the program's types that matches the file's name, or "" for none:
// "image/jpeg" for a ".jpe" or ".jfif" file as for ".jpg".
std::string TypeNameOf(const std::string& fileName);

} // namespace FileTypes
