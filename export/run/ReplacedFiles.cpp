#include "export/run/ReplacedFiles.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "platform/Dialogs.h"

namespace ReplacedFiles {
namespace {

constexpr const char* kLogSender = "ReplacedFiles";
constexpr const char* kAnswered = "Answered: ";

} // namespace

std::vector<std::string> Existing(const platform::FolderItem& folder,
                                  const std::vector<platform::FolderItem>& files) {
    std::vector<std::string> existing;
    for (const auto& file : files)
        if (file.Exists())
            existing.push_back(file.NativePath().lexically_relative(folder.NativePath()).string());
    return existing;
}

Answer Ask(const platform::FolderItem& folder, const std::vector<platform::FolderItem>& files) {
    const auto existing = Existing(folder, files);
    if (existing.empty())
        return Answer::Replace;
    std::string message = existing.size() == 1 ? kQuestionOne : kQuestion;
    message = Extensions::ReplaceFirst(message, "{0}", std::to_string(existing.size()));
    message = Extensions::ReplaceFirst(message, "{1}", folder.NativePathText());
    std::string names;
    for (std::size_t i = 0; i < existing.size() && i < kListed; ++i)
        names += (i == 0 ? "" : "\n") + existing[i];
    if (existing.size() > kListed)
        names += "\n" + Extensions::ReplaceFirst(kAndMore, "{0}", std::to_string(existing.size() - kListed));
    const std::vector<std::string> buttons = {kCancel, kChooseAnotherFolder, kReplace};
    const int chosen = platform::Dialogs().Ask(
        message, Extensions::ReplaceFirst(existing.size() == 1 ? kNamedOne : kNamed, "{0}", names), buttons);
    const std::size_t button = chosen == 1 || chosen == 2 ? static_cast<std::size_t>(chosen) : 0;
    // Which files were replaced, and on whose word, is what a lab's wrong print is traced by.
    AppLog::Info(kLogSender, message + " " + kAnswered + buttons[button]);
    const Answer answer = button == 1   ? Answer::ChooseAnotherFolder
                          : button == 2 ? Answer::Replace
                                        : Answer::Cancel;
    return answer;
}

std::optional<platform::FolderItem>
Confirm(std::optional<platform::FolderItem> chosen,
        const std::function<std::optional<platform::FolderItem>()>& choose,
        const std::function<std::vector<platform::FolderItem>(const platform::FolderItem&)>& filesIn) {
    for (auto folder = std::move(chosen); folder; folder = choose()) {
        switch (Ask(*folder, filesIn(*folder))) {
        case Answer::Replace:
            return folder;
        case Answer::Cancel:
            return std::nullopt;
        case Answer::ChooseAnotherFolder:
            break;
        }
    }
    return std::nullopt;
}

} // namespace ReplacedFiles
