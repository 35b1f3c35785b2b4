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

void ScriptedDialogs::QueueAnswer(int buttonIndex) {
    std::lock_guard lock(mMutex);
    mAnswers.push_back(buttonIndex);
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::ShownDialogs() const {
    std::lock_guard lock(mMutex);
    return mShown;
}

} // namespace testsupport
