#pragma once
// Modal dialogs answered from a script: each question takes the next scripted answer (the
// default button when the script is used up; a question asked a hundred times in a row with none
// scripted fails the test and is dismissed, so a program looping on it cannot hold the test), and
// everything shown is recorded.
#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class ScriptedDialogs final : public platform::IDialogs {
public:
    struct Shown {
        std::string message;
        std::string explanation;
        std::vector<std::string> buttons;
        // A window shown modally: where it was on the desktop as it was shown.
        platform::Rect bounds{};
    };

    void ShowMessage(const std::string& message, const std::string& explanation) override;
    // As ShowMessage; read and closed by its OK unless the program was asked to end meanwhile.
    bool ShowNotice(const std::string& message, const std::string& explanation) override;
    int Ask(const std::string& message, const std::string& explanation,
            const std::vector<std::string>& buttons) override;
    // As Ask, `stillAsked` looked at every 200 ms while the question's script runs, as the
    // program's own questions look at it while they show.
    std::optional<int> AskWhile(const std::string& message, const std::string& explanation,
                                const std::vector<std::string>& buttons,
                                const std::function<bool()>& stillAsked) override;

    using platform::IDialogs::ChooseFile;
    // The title is recorded as the message and the extensions as the buttons; the next queued file
    // answers (nothing: cancelled).
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& startFolder,
                                          const std::vector<std::string>& extensions) override;
    // The title is recorded as the message, the start folder as the explanation and the
    // extensions as the buttons; the next queued list answers (none: cancelled).
    std::vector<std::string> ChooseFiles(const std::string& title, const std::string& acceptCaption,
                                         const std::string& startFolder,
                                         const std::vector<std::string>& extensions) override;
    // The title is recorded as the message and the start folder as the explanation; the next
    // queued file answers (nothing: cancelled).
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
    // The same, with the caption and the prompt recorded as the buttons.
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& acceptCaption,
                                            const std::string& prompt,
                                            const std::string& startFolder) override;
    // The save dialog answers from the same queue as ChooseFile; the title is recorded as the
    // message and the suggested name as the explanation.
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& suggestedName,
                                              const std::string& extension) override;
    // The captions of the menu's items are recorded as the buttons; the next queued caption is
    // chosen (nothing, or a caption the menu lacks: dismissed).
    std::shared_ptr<platform::MenuItem> PopUpMenu(const platform::MenuItem& menu) override;

    // The window's title is recorded as the message and its place as the bounds. With a script queued
    // (QueueModal) the window is shown modally for real and the script runs inside its modal loop; a window
    // the script leaves open is closed after it, so no test waits on it. Without a script the window is not
    // shown and the call returns at once, as on a desktop without a screen.
    void RunModal(platform::Window& window) override;

    // The prompt is recorded as the message; the next queued colour answers (nothing: cancelled).
    std::optional<platform::Colour> ChooseColor(const std::string& prompt, platform::Colour preset) override;

    // The next question is answered with the button; `whileAsked`, when given, runs while it is
    // open (a card pulled while the photographer reads it), before the answer.
    void QueueAnswer(int buttonIndex, std::function<void()> whileAsked = {});
    // The next question's button is pressed at once; `afterPress` runs while the question's loop
    // has yet to return (the program slowed), before the answer reaches the program.
    void QueuePress(int buttonIndex, std::function<void()> afterPress);
    // The next question is closed without a button, by Escape or its close box: it answers as
    // the program's questions do then (platform::DismissedAnswer).
    void QueueDismissal();
    // The next file chooser answers with the file; `whileChoosing`, when given, runs while it is
    // open, before the answer.
    void QueueFile(std::optional<std::string> file, std::function<void()> whileChoosing = {});
    void QueueFiles(std::vector<std::string> files);
    void QueueMenuChoice(std::optional<std::string> caption);
    void QueueColor(std::optional<platform::Colour> colour);
    // What the user does in the next modal window shown.
    void QueueModal(std::function<void()> script);
    // What the user does while the next message is shown, before it is read and closed (leaves
    // it standing while the program goes on).
    void QueueReading(std::function<void()> whileShown);
    // Drops every answer, file, choice and script still queued, so that the next run starts with
    // none; how many there were.
    std::size_t DropQueued();
    // The preset colour of every chooser opened, in order.
    std::vector<platform::Colour> ColorPresets() const;
    std::vector<Shown> ShownDialogs() const;

private:
    // Questions asked in a row with no answer scripted before the test fails (a program looping
    // on its question).
    static constexpr int kUnscriptedBound = 100;
    mutable std::mutex mMutex;
    int mUnscriptedInARow = 0;
    struct Answer {
        int button = 0;
        std::function<void()> whileAsked;
        bool dismissed = false;
        std::function<void()> afterPress = {};
    };
    // The next scripted answer; `pressed`, when given, is set as its button goes down.
    int Answered(const std::string& message, const std::string& explanation,
                 const std::vector<std::string>& buttons, bool* pressed);
    std::deque<Answer> mAnswers;
    struct File {
        std::optional<std::string> file;
        std::function<void()> whileChoosing;
    };
    std::deque<File> mFiles;
    std::deque<std::vector<std::string>> mFileLists;
    std::deque<std::optional<std::string>> mMenuChoices;
    std::deque<std::optional<platform::Colour>> mColors;
    std::deque<std::function<void()>> mModalScripts;
    std::deque<std::function<void()>> mReadings;
    std::vector<platform::Colour> mColorPresets;
    std::vector<Shown> mShown;
};

// Installs a ScriptedDialogs for its lifetime.
class ScopedDialogs {
public:
    ScopedDialogs() { platform::SetDialogs(mDialogs); }
    ~ScopedDialogs() { platform::SetDialogs(nullptr); }
    ScriptedDialogs& operator*() { return *mDialogs; }
    ScriptedDialogs* operator->() { return mDialogs.get(); }

private:
    std::shared_ptr<ScriptedDialogs> mDialogs = std::make_shared<ScriptedDialogs>();
};

} // namespace testsupport
