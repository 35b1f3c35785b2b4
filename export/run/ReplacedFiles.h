#pragma once
// The question every export into a chosen folder asks before it writes: when files it is about to
// write already lie in the folder (another album's "001-002.jpg", an earlier run's
// "Cover.jpg"), it says how many it would replace, names the first few, and lets the
// photographer replace them, choose another folder or cancel. The file names themselves are what
// labs and clients rely on: they never change to avoid the question. Asked through the modal
// dialogs, answered by tests from a script. Main thread only.
#include "platform/FolderItem.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ReplacedFiles {

// "{0}" how many files, "{1}" the folder's path.
inline constexpr const char* kQuestion = "{0} files in \"{1}\" would be replaced by this export.";
inline constexpr const char* kQuestionOne = "1 file in \"{1}\" would be replaced by this export.";
// "{0}" the first names, one a line.
inline constexpr const char* kNamed = "{0}\n\nReplace them, choose another folder, or cancel and keep them.";
inline constexpr const char* kNamedOne = "{0}\n\nReplace it, choose another folder, or cancel and keep it.";
// "{0}" how many more.
inline constexpr const char* kAndMore = "...and {0} more";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kChooseAnotherFolder = "Choose Another Folder";
inline constexpr const char* kReplace = "Replace";
// Names listed before the rest are counted.
inline constexpr std::size_t kListed = 5;

enum class Answer { Replace, ChooseAnotherFolder, Cancel };

// The files of `files` that exist already, as paths relative to `folder` ("Cover.jpg",
// "jpg-80-2048px/portrait.jpg"), in the order given.
std::vector<std::string> Existing(const platform::FolderItem& folder,
                                  const std::vector<platform::FolderItem>& files);

// Replace when none of `files` exists; otherwise the photographer's answer to the question
// (Cancel, the first and default button, when the dialog is dismissed).
Answer Ask(const platform::FolderItem& folder, const std::vector<platform::FolderItem>& files);

// The folder an export writes into: `chosen` (nothing: the photographer cancelled), or, while
// the photographer answers Choose Another Folder, the next one `choose` gives, until one is found
// into which the files the run writes there (`filesIn`) go without replacing any, or with
// Replace. Nothing when a chooser or the question is cancelled.
std::optional<platform::FolderItem>
Confirm(std::optional<platform::FolderItem> chosen,
        const std::function<std::optional<platform::FolderItem>()>& choose,
        const std::function<std::vector<platform::FolderItem>(const platform::FolderItem&)>& filesIn);

} // namespace ReplacedFiles
