#pragma once
// Collects what reaches the application's unhandled-exception handler during a test, instead
// of ending the run, and restores the previous state afterwards.
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class CaughtExceptions {
public:
    CaughtExceptions();
    ~CaughtExceptions();
    CaughtExceptions(const CaughtExceptions&) = delete;
    CaughtExceptions& operator=(const CaughtExceptions&) = delete;

    // The what() texts, in the order they arrived ("unknown" for non-standard exceptions).
    std::vector<std::string> Messages() const;

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mMessages;
};

} // namespace testsupport
