#include "core/files/Extensions.h"

#include "core/files/AbandonedFile.h"
#include "core/types/FException.h"

#include <algorithm>
#include <regex>
#include <string_view>
#include <vector>

namespace Extensions {
namespace {

// Splits at every "/", empty elements included.
std::vector<std::string> SplitAtSlashes(const std::string& path) {
    std::vector<std::string> elements;
    std::size_t start = 0;
    for (;;) {
        const auto slash = path.find('/', start);
        elements.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return elements;
}

// Splits a relative path of the application's own folders at every "/". The first element keeps
// a drive prefix such as "C:"; everywhere else ":" is the old separator and becomes "/" (which
// no name may contain, so such an element never matches a child).
std::vector<std::string> SplitPath(const std::string& path) {
    auto elements = SplitAtSlashes(path);
    static const std::regex drive("[a-zA-Z]:");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i == 0 && std::regex_search(elements[0], drive))
            continue;
        for (auto& c : elements[i])
            if (c == ':')
                c = '/';
    }
    return elements;
}

std::vector<platform::FolderItem> Entries(const platform::FolderItem& folder) {
    std::vector<platform::FolderItem> entries;
    const int count = folder.Count();
    for (int i = 1; i <= count; ++i)
        if (auto entry = folder.Item(i))
            entries.push_back(*entry);
    return entries;
}

platform::FolderItem ParentOf(const platform::FolderItem& item) {
    auto parent = item.Parent();
    if (!parent)
        throw FException("The folder of " + item.NativePathText() + " could not be found.");
    return *parent;
}

platform::FolderItem Candidate(const platform::FolderItem& item, const platform::FolderItem& parent, int n,
                               const std::string& prefix) {
    auto candidate = parent.Child(SuffixedName(item, prefix + std::to_string(n)));
    if (!candidate)
        throw FException("No file can be named after " + item.NativePathText());
    return *candidate;
}

} // namespace

bool PathExists(const std::string& path) {
    if (path.empty())
        return false;
    std::optional<platform::FolderItem> current;
    bool found = true;
    // Exactly as written: a photograph named "10:30.jpg" is a file of that name, not a folder
    // "10" with a file "30.jpg" in it.
    for (const auto& element : SplitAtSlashes(path)) {
        if (element.empty())
            continue;
        if (!current) {
            if (!platform::FolderItem::IsSingleComponent(element))
                return false;
            current = platform::FolderItem(std::filesystem::path("/") / element);
            continue;
        }
        if (auto child = current->Child(element))
            current = child;
        else
            found = false;
    }
    return current && found && current->Exists();
}

bool ChildPathExists(const std::optional<platform::FolderItem>& folder, const std::string& relativePath) {
    if (!folder || !folder->Exists())
        return false;
    platform::FolderItem current = *folder;
    bool found = true;
    for (const auto& element : SplitPath(relativePath)) {
        if (auto child = current.Child(element))
            current = *child;
        else
            found = false;
    }
    return found && current.Exists();
}

platform::FolderItem CreateChildPath(const platform::FolderItem& folder, const std::string& relativePath,
                                     platform::FileAccess access) {
    platform::FolderItem current = folder;
    for (const auto& element : SplitPath(relativePath)) {
        if (element.empty())
            continue;
        auto child = current.Child(element);
        if (!child)
            throw FException("\"" + element + "\" is not a valid folder name.");
        if (!child->Exists())
            child->CreateAsFolder(access);
        current = *child;
    }
    return current;
}

int DeleteRecursive(const std::optional<platform::FolderItem>& folder, bool continueOnError) {
    if (!folder || !folder->Exists())
        return platform::FileError::kNone;
    std::vector<platform::FolderItem> files;
    std::vector<platform::FolderItem> subfolders;
    for (auto& entry : Entries(*folder))
        (entry.IsFolder() ? subfolders : files).push_back(entry);

    int firstError = platform::FileError::kNone;
    auto failed = [&](int code) {
        if (code == platform::FileError::kNone)
            return false;
        if (firstError == platform::FileError::kNone)
            firstError = code;
        return !continueOnError;
    };
    for (auto& file : files) {
        file.Delete();
        if (failed(file.LastErrorCode()))
            return firstError;
    }
    for (auto& subfolder : subfolders)
        if (failed(DeleteRecursive(subfolder, continueOnError)))
            return firstError;
    if (firstError != platform::FileError::kNone)
        return firstError;
    platform::FolderItem self = *folder;
    self.Delete();
    return self.LastErrorCode();
}

std::string FileExtension(const platform::FolderItem& item) {
    if (item.IsFolder())
        return {};
    const std::string name = item.Name();
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string SuffixedName(const platform::FolderItem& item, const std::string& suffix) {
    std::string name = item.Name();
    const std::string extension = FileExtension(item);
    if (extension.empty())
        return name + suffix;
    return name.replace(name.find(extension), extension.size(), suffix + extension);
}

platform::FolderItem UniqueFile(const platform::FolderItem& item, int start, const std::string& prefix) {
    if (!item.Exists())
        return item;
    const platform::FolderItem parent = ParentOf(item);
    for (int n = start;; ++n) {
        platform::FolderItem candidate = Candidate(item, parent, n, prefix);
        if (!candidate.Exists())
            return candidate;
    }
}

platform::FolderItem ClaimUniqueFile(const platform::FolderItem& item, int start, const std::string& prefix,
                                     const std::function<bool(const platform::FolderItem&)>& claim) {
    if (claim(item))
        return item;
    const platform::FolderItem parent = ParentOf(item);
    for (int n = start;; ++n) {
        platform::FolderItem candidate = Candidate(item, parent, n, prefix);
        if (claim(candidate))
            return candidate;
    }
}

std::string ErrorMessage(int errorCode) {
    switch (errorCode) {
    case platform::FileError::kNone:
        return kNoError;
    case platform::FileError::kDestinationDoesNotExist:
        return kDestDoesNotExist;
    case platform::FileError::kFileNotFound:
        return kFileNotFound;
    case platform::FileError::kAccessDenied:
        return kAccessDenied;
    case platform::FileError::kNotEnoughMemory:
        return kNotEnoughMemory;
    case platform::FileError::kFileInUse:
        return kFileInUse;
    case platform::FileError::kInvalidName:
        return kInvalidName;
    default:
        return kUnknownErrror;
    }
}

std::string ErrorMessage(const platform::FolderItem& item) {
    return ErrorMessage(item.LastErrorCode());
}

std::string HiddenName(const std::string& name, const std::string& suffix) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "." + name + suffix.
    std::string hidden;
    hidden.reserve(1 + name.size() + suffix.size());
    hidden += '.';
    hidden += name;
    hidden += suffix;
    return hidden;
}

std::string WorkingFileName(const std::string& name, const std::string& unique, const std::string& kind) {
    return HiddenName(name, ".") + unique + kind;
}

bool IsWorkingFileName(const std::string& fileName, const std::string& name) {
    std::string_view rest(fileName);
    if (rest.size() < 2 || rest.front() != '.')
        return false;
    rest.remove_prefix(1);
    bool kindFound = false;
    // A database filled under a working name may leave its journal beside it.
    for (const std::string_view kind : {".part", ".tmp", ".tmp-journal"}) {
        if (rest.size() > kind.size() && rest.substr(rest.size() - kind.size()) == kind) {
            rest.remove_suffix(kind.size());
            kindFound = true;
            break;
        }
    }
    const auto dot = rest.rfind('.');
    if (!kindFound || dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size())
        return false;
    const auto unique = rest.substr(dot + 1);
    const bool plain = std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return plain && (name.empty() || rest.substr(0, dot) == name);
}

int SweepWorkingFiles(const std::filesystem::path& folder, const std::string& name) {
    return AbandonedFile::Sweep(
        folder, [&name](const std::string& fileName) { return IsWorkingFileName(fileName, name); });
}

} // namespace Extensions
