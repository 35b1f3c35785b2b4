#pragma once
// Every modal message box and question goes through here, so that tests answer them from a
// script instead of blocking on a window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual void ShowMessage(const std::string& message, const std::string& explanation = {}) = 0;
    // Shows the buttons (the first is the default) and returns the index of the one chosen.
    virtual int Ask(const std::string& message, const std::string& explanation,
                    const std::vector<std::string>& buttons) = 0;
    // An open dialog for one file, starting in `startFolder`; the native path of the chosen file,
    // nothing when the user cancels (or when there is no window to ask in).
    virtual std::optional<std::string> ChooseFile(const std::string& title, const std::string& startFolder) {
        (void)title;
        (void)startFolder;
        return std::nullopt;
    }
};

IDialogs& Dialogs();
// Installs the dialogs to use; nullptr restores the default, which writes messages to the
// standard error stream and answers every question with its default button.
void SetDialogs(std::shared_ptr<IDialogs> dialogs);

} // namespace platform
