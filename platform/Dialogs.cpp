#include "platform/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <mutex>

namespace platform {
namespace {

class ConsoleDialogs final : public IDialogs {
public:
    void ShowMessage(const std::string& message, const std::string& explanation) override {
        std::cerr << message << (explanation.empty() ? "" : "\n") << explanation << '\n';
    }
    int Ask(const std::string& message, const std::string& explanation,
            const std::vector<std::string>&) override {
        ShowMessage(message, explanation);
        return 0;
    }
};

constexpr char kCancel[] = "cancel";

std::mutex gDialogsMutex;
std::shared_ptr<IDialogs> gDialogs;

} // namespace

std::optional<std::size_t> CancelButton(const std::vector<std::string>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& caption = buttons[i];
        if (std::equal(caption.begin(), caption.end(), std::begin(kCancel), std::end(kCancel) - 1,
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return i;
    }
    return std::nullopt;
}

int DismissedAnswer(const std::vector<std::string>& buttons) {
    return static_cast<int>(CancelButton(buttons).value_or(0));
}

IDialogs& Dialogs() {
    static ConsoleDialogs console;
    std::lock_guard lock(gDialogsMutex);
    return gDialogs ? *gDialogs : static_cast<IDialogs&>(console);
}

void SetDialogs(std::shared_ptr<IDialogs> dialogs) {
    static std::vector<std::shared_ptr<IDialogs>> retired; // callers may still hold a reference
    std::lock_guard lock(gDialogsMutex);
    if (gDialogs)
        retired.push_back(gDialogs);
    gDialogs = std::move(dialogs);
}

} // namespace platform
