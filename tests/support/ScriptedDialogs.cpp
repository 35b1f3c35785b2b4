#include "ScriptedDialogs.h"

namespace testsupport {

void ScriptedDialogs::ShowMessage(const std::string& message, const std::string& explanation) {
    std::lock_guard lock(mMutex);
    mShown.push_back({message, explanation, {}});
}

int ScriptedDialogs::Ask(const std::string& message, const std::string& explanation,
                         const std::vector<std::string>& buttons) {
    std::lock_guard lock(mMutex);
    mShown.push_back({message, explanation, buttons});
    if (mAnswers.empty())
        return 0;
    const int answer = mAnswers.front();
    mAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::ChooseFile(const std::string& title,
                                                       const std::string& startFolder) {
    std::lock_guard lock(mMutex);
    mShown.push_back({title, startFolder, {}});
    if (mFiles.empty())
        return std::nullopt;
    auto file = std::move(mFiles.front());
    mFiles.pop_front();
    return file;
}

void ScriptedDialogs::QueueFile(std::optional<std::string> file) {
    std::lock_guard lock(mMutex);
    mFiles.push_back(std::move(file));
}

void ScriptedDialogs::QueueAnswer(int buttonIndex) {
    std::lock_guard lock(mMutex);
    mAnswers.push_back(buttonIndex);
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::ShownDialogs() const {
    std::lock_guard lock(mMutex);
    return mShown;
}

} // namespace testsupport
