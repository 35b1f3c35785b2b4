#include "ScriptedDialogs.h"

#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

namespace testsupport {

void ScriptedDialogs::ShowMessage(const std::string& message, const std::string& explanation) {
    std::function<void()> whileShown;
    {
        std::lock_guard lock(mMutex);
        mShown.push_back({message, explanation, {}});
        if (!mReadings.empty()) {
            whileShown = std::move(mReadings.front());
            mReadings.pop_front();
        }
    }
    // Outside the lock: the program may show more meanwhile.
    if (whileShown)
        whileShown();
}

bool ScriptedDialogs::ShowNotice(const std::string& message, const std::string& explanation) {
    ShowMessage(message, explanation);
    // Read and closed by its OK, unless the program ended while it showed.
    return !platform::Application::QuitRequested();
}

void ScriptedDialogs::QueueReading(std::function<void()> whileShown) {
    std::lock_guard lock(mMutex);
    mReadings.push_back(std::move(whileShown));
}

int ScriptedDialogs::Ask(const std::string& message, const std::string& explanation,
                         const std::vector<std::string>& buttons) {
    return Answered(message, explanation, buttons, nullptr);
}

int ScriptedDialogs::Answered(const std::string& message, const std::string& explanation,
                              const std::vector<std::string>& buttons, bool* pressed) {
    std::function<void()> whileAsked;
    std::function<void()> afterPress;
    int answer = 0;
    {
        std::lock_guard lock(mMutex);
        mShown.push_back({message, explanation, buttons});
        if (mAnswers.empty()) {
            // A program that asks again and again with no answer scripted loops on its question:
            // the test fails within its bound, and the question is dismissed from then on.
            if (++mUnscriptedInARow > kUnscriptedBound) {
                if (mUnscriptedInARow == kUnscriptedBound + 1)
                    ADD_FAILURE() << "asked " << kUnscriptedBound
                                  << " times in a row with no answer scripted: \"" << message << "\"";
                return platform::DismissedAnswer(buttons);
            }
            return 0;
        }
        mUnscriptedInARow = 0;
        answer = mAnswers.front().dismissed ? platform::DismissedAnswer(buttons) : mAnswers.front().button;
        whileAsked = std::move(mAnswers.front().whileAsked);
        afterPress = std::move(mAnswers.front().afterPress);
        mAnswers.pop_front();
    }
    // What the user does while the question is open, outside the lock: it may ask again.
    if (whileAsked)
        whileAsked();
    if (pressed)
        *pressed = true;
    // The button is down, and the question's loop has yet to return.
    if (afterPress)
        afterPress();
    return answer;
}

std::optional<int> ScriptedDialogs::AskWhile(const std::string& message, const std::string& explanation,
                                             const std::vector<std::string>& buttons,
                                             const std::function<bool()>& stillAsked) {
    if (!stillAsked())
        return std::nullopt;
    bool withdrawn = false;
    bool pressed = false;
    platform::Timer look;
    look.SetPeriod(200);
    // As the program's questions look: until a button is pressed, and the first false is the going.
    look.SetAction([&] { withdrawn = withdrawn || (!pressed && !stillAsked()); });
    look.SetMode(platform::Timer::Mode::Multiple);
    const int answer = Answered(message, explanation, buttons, &pressed);
    look.SetMode(platform::Timer::Mode::Off);
    if (withdrawn)
        return std::nullopt;
    return answer;
}

std::optional<std::string> ScriptedDialogs::ChooseFile(const std::string& title,
                                                       const std::string& startFolder,
                                                       const std::vector<std::string>& extensions) {
    File file;
    {
        std::lock_guard lock(mMutex);
        mShown.push_back({title, startFolder, extensions});
        if (mFiles.empty())
            return std::nullopt;
        file = std::move(mFiles.front());
        mFiles.pop_front();
    }
    // What happens while the chooser is open, outside the lock: it may open another.
    if (file.whileChoosing)
        file.whileChoosing();
    return file.file;
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(const std::string& title,
                                                         const std::string& startFolder) {
    return ChooseFile(title, startFolder, {});
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(const std::string& title,
                                                         const std::string& acceptCaption,
                                                         const std::string& prompt,
                                                         const std::string& startFolder) {
    return ChooseFile(title, startFolder, {acceptCaption, prompt});
}

std::optional<std::string> ScriptedDialogs::ChooseSaveFile(const std::string& title,
                                                           const std::string& suggestedName,
                                                           const std::string&) {
    return ChooseFile(title, suggestedName, {});
}

std::shared_ptr<platform::MenuItem> ScriptedDialogs::PopUpMenu(const platform::MenuItem& menu) {
    std::lock_guard lock(mMutex);
    Shown shown{"menu", {}, {}};
    for (const auto& item : menu.Children())
        shown.buttons.push_back(item->Text());
    mShown.push_back(std::move(shown));
    if (mMenuChoices.empty())
        return nullptr;
    const auto caption = std::move(mMenuChoices.front());
    mMenuChoices.pop_front();
    return caption ? menu.Find(*caption) : nullptr;
}

void ScriptedDialogs::RunModal(platform::Window& window) {
    std::function<void()> script;
    {
        std::lock_guard lock(mMutex);
        mShown.push_back({window.Title(), {}, {}, window.Bounds()});
        if (mModalScripts.empty())
            return;
        script = std::move(mModalScripts.front());
        mModalScripts.pop_front();
    }
    // The script starts once the modal loop runs, as a user acts on a shown window. A Qt timer
    // serves without the program's application object, which drives the platform's timers; it
    // goes with `scope` should the modal show return before it fires.
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        // Also when the script fails, or the modal loop would never end.
        struct CloseAfter {
            platform::Window& window;
            ~CloseAfter() {
                if (window.IsVisible())
                    window.Close();
            }
        } closeAfter{window};
        platform::CallGuarded(script);
    });
    window.ShowModal();
}

void ScriptedDialogs::QueueModal(std::function<void()> script) {
    std::lock_guard lock(mMutex);
    mModalScripts.push_back(std::move(script));
}

std::optional<platform::Colour> ScriptedDialogs::ChooseColor(const std::string& prompt,
                                                             platform::Colour preset) {
    std::lock_guard lock(mMutex);
    mShown.push_back({prompt, {}, {}});
    mColorPresets.push_back(preset);
    if (mColors.empty())
        return std::nullopt;
    const auto colour = mColors.front();
    mColors.pop_front();
    return colour;
}

void ScriptedDialogs::QueueColor(std::optional<platform::Colour> colour) {
    std::lock_guard lock(mMutex);
    mColors.push_back(colour);
}

std::vector<platform::Colour> ScriptedDialogs::ColorPresets() const {
    std::lock_guard lock(mMutex);
    return mColorPresets;
}

void ScriptedDialogs::QueueMenuChoice(std::optional<std::string> caption) {
    std::lock_guard lock(mMutex);
    mMenuChoices.push_back(std::move(caption));
}

void ScriptedDialogs::QueueFile(std::optional<std::string> file, std::function<void()> whileChoosing) {
    std::lock_guard lock(mMutex);
    mFiles.push_back({std::move(file), std::move(whileChoosing)});
}

void ScriptedDialogs::QueueFiles(std::vector<std::string> files) {
    std::lock_guard lock(mMutex);
    mFileLists.push_back(std::move(files));
}

std::vector<std::string> ScriptedDialogs::ChooseFiles(const std::string& title, const std::string&,
                                                      const std::string& startFolder,
                                                      const std::vector<std::string>& extensions) {
    std::lock_guard lock(mMutex);
    mShown.push_back({title, startFolder, extensions});
    if (mFileLists.empty())
        return {};
    auto files = std::move(mFileLists.front());
    mFileLists.pop_front();
    return files;
}

void ScriptedDialogs::QueuePress(int buttonIndex, std::function<void()> afterPress) {
    std::lock_guard lock(mMutex);
    mAnswers.push_back({buttonIndex, {}, false, std::move(afterPress)});
}

void ScriptedDialogs::QueueAnswer(int buttonIndex, std::function<void()> whileAsked) {
    std::lock_guard lock(mMutex);
    mAnswers.push_back({buttonIndex, std::move(whileAsked)});
}

std::size_t ScriptedDialogs::DropQueued() {
    std::lock_guard lock(mMutex);
    const std::size_t queued = mAnswers.size() + mFiles.size() + mFileLists.size() + mMenuChoices.size() +
                               mColors.size() + mModalScripts.size() + mReadings.size();
    mAnswers.clear();
    mFiles.clear();
    mFileLists.clear();
    mMenuChoices.clear();
    mColors.clear();
    mModalScripts.clear();
    mReadings.clear();
    return queued;
}

void ScriptedDialogs::QueueDismissal() {
    std::lock_guard lock(mMutex);
    mAnswers.push_back({0, {}, true});
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::ShownDialogs() const {
    std::lock_guard lock(mMutex);
    return mShown;
}

} // namespace testsupport
