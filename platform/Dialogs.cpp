#include "platform/Dialogs.h"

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

std::mutex gDialogsMutex;
std::shared_ptr<IDialogs> gDialogs;

} // namespace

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
