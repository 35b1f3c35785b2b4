#include "export/run/UniqueFileNames.h"

std::optional<platform::FolderItem> UniqueFileNames::Claim(const platform::FolderItem& folder,
                                                           const std::string& name) {
    const auto unique = ClaimName(folder.NativePathText(), name);
    if (!unique)
        return std::nullopt;
    return folder.Child(*unique);
}

std::optional<std::string> UniqueFileNames::ClaimName(const std::string& place, const std::string& name) {
    if (!platform::FolderItem::IsSingleComponent(name))
        return std::nullopt;
    auto& taken = mTaken[place];
    std::string unique = name;
    if (taken.contains(unique)) {
        // A leading dot starts a hidden name, not an extension.
        const auto dot = name.rfind('.');
        const bool hasExtension = dot != std::string::npos && dot > 0;
        const std::string stem = hasExtension ? name.substr(0, dot) : name;
        const std::string extension = hasExtension ? name.substr(dot) : std::string();
        for (int number = 2; taken.contains(unique); ++number)
            unique = stem + " (" + std::to_string(number) + ")" + extension;
    }
    taken.insert(unique);
    return unique;
}
