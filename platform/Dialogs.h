#pragma once
// Every modal message box, question and pop-up menu goes through here, so that tests answer them
// from a script instead of blocking on a window.
#include "platform/Colour.h"
#include "platform/MenuItem.h"
#include "platform/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual void ShowMessage(const std::string& message, const std::string& explanation = {}) = 0;
    // A message the photographer must have read: shown as ShowMessage shows it, true once it was
    // closed by its OK (clicked, or Return or Escape on it); false when it went otherwise (the
    // program's end, or the program closing it as its close box does), so that it is told again.
    // Without a screen the message is written out and counts as read.
    virtual bool ShowNotice(const std::string& message, const std::string& explanation) {
        ShowMessage(message, explanation);
        return true;
    }
    // Shows the buttons (the first is the default) and returns the index of the one chosen. Escape
    // or closing the box chooses a button captioned "Cancel" where there is one, else the first.
    virtual int Ask(const std::string& message, const std::string& explanation,
                    const std::vector<std::string>& buttons) = 0;
    // As Ask, for as long as `stillAsked` answers true: once it answers false (looked at a few
    // times a second while the question shows) the question goes by itself and answers nothing,
    // as it does when it is false from the start. `stillAsked` is looked at only until a button
    // is pressed, and the first false it answers is the question's going: a button pressed is the
    // answer, whatever happens before the question's loop returns, and no press follows a going.
    virtual std::optional<int> AskWhile(const std::string& message, const std::string& explanation,
                                        const std::vector<std::string>& buttons,
                                        const std::function<bool()>& stillAsked) {
        if (!stillAsked())
            return std::nullopt;
        return Ask(message, explanation, buttons);
    }
    // An open dialog for one file, starting in `startFolder` and offering the files whose names end
    // in one of `extensions` (".jpg"; every file when empty); the native path of the chosen file,
    // nothing when the user cancels (or when there is no window to ask in).
    virtual std::optional<std::string> ChooseFile(const std::string& title, const std::string& startFolder,
                                                  const std::vector<std::string>& extensions) {
        (void)title;
        (void)startFolder;
        (void)extensions;
        return std::nullopt;
    }
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& startFolder) {
        return ChooseFile(title, startFolder, {});
    }
    // An open dialog for several files at once, titled `title`, its action button captioned
    // `acceptCaption`, starting in `startFolder` and offering the files whose names end in one of
    // `extensions`; the native paths chosen, in the dialog's order, none when the user cancels (or
    // when there is no window to ask in).
    virtual std::vector<std::string> ChooseFiles(const std::string& title, const std::string& acceptCaption,
                                                 const std::string& startFolder,
                                                 const std::vector<std::string>& extensions) {
        (void)title;
        (void)acceptCaption;
        (void)startFolder;
        (void)extensions;
        return {};
    }
    // A folder chooser starting in `startFolder`; the native path of the chosen folder, nothing
    // when the user cancels (or when there is no window to ask in).
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& startFolder) {
        (void)title;
        (void)startFolder;
        return std::nullopt;
    }
    // The same with the caption of the button that chooses and a prompt saying what to choose;
    // without a chooser of its own a platform asks with the plain one.
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& acceptCaption,
                                                    const std::string& prompt,
                                                    const std::string& startFolder) {
        (void)acceptCaption;
        (void)prompt;
        return ChooseFolder(title, startFolder);
    }
    // A save dialog offering `suggestedName`, listing files whose names end in `extension`
    // (".csv"); the native path chosen, nothing when the user cancels.
    virtual std::optional<std::string>
    ChooseSaveFile(const std::string& title, const std::string& suggestedName, const std::string& extension) {
        (void)title;
        (void)suggestedName;
        (void)extension;
        return std::nullopt;
    }
    // Shows the menu's items at the pointer until one is chosen or the menu is dismissed; the
    // chosen item (at any depth), nothing when dismissed (or when there is no screen to show it).
    virtual std::shared_ptr<MenuItem> PopUpMenu(const MenuItem& menu) {
        (void)menu;
        return nullptr;
    }
    // Shows a window of the program's own (a dialog that draws its face) in front of the others,
    // which take no input meanwhile, and returns once it has closed; returns at once, without
    // showing it, when there is no screen to show it on.
    virtual void RunModal(Window& window) { (void)window; }
    // The colour chooser, showing the prompt and starting at `preset`; the colour the user
    // confirmed, nothing when cancelled (or when there is no screen to ask on).
    virtual std::optional<Colour> ChooseColor(const std::string& prompt, Colour preset) {
        (void)prompt;
        (void)preset;
        return std::nullopt;
    }
};

// The button of a question captioned "Cancel" (in any case), when it offers one.
std::optional<std::size_t> CancelButton(const std::vector<std::string>& buttons);
// What a question closed without a button (Escape, its close box) answers: its Cancel button
// where it offers one, never its first when that replaces or applies something; else the first.
int DismissedAnswer(const std::vector<std::string>& buttons);

IDialogs& Dialogs();
// Installs the dialogs to use; nullptr restores the default, which writes messages to the
// standard error stream and answers every question with its default button.
void SetDialogs(std::shared_ptr<IDialogs> dialogs);

} // namespace platform
