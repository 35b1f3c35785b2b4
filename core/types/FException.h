#pragma once
// The program's exception for failures the code that meets them cannot recover from.
// Constructing one logs its message and the call stack as an ERROR line, so every such failure
// is on record even when a caller catches it and carries on.
#include <stdexcept>
#include <string>
#include <vector>

class FException : public std::runtime_error {
public:
    explicit FException(const std::string& message);

    const std::string& Message() const { return mMessage; }
    int ErrorNumber() const { return 0; }
    // Innermost first; the first entry is the constructor's caller.
    const std::vector<std::string>& Stack() const { return mStack; }

    // The log text: the message, then the stack entries from the second on, one per line, up to
    // the first entry of the framework under the program.
    static std::string LogText(const std::string& message, const std::vector<std::string>& stack);

private:
    std::string mMessage;
    std::vector<std::string> mStack;
};
