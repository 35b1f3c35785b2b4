#include "CaughtExceptions.h"

#include "platform/MainThread.h"

#include <exception>

namespace testsupport {

CaughtExceptions::CaughtExceptions() {
    platform::SetUnhandledExceptionHandler([this](std::exception_ptr error) {
        std::string message = "unknown";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        std::lock_guard guard(mMutex);
        mMessages.push_back(message);
    });
}

CaughtExceptions::~CaughtExceptions() {
    platform::SetUnhandledExceptionHandler(nullptr);
}

std::vector<std::string> CaughtExceptions::Messages() const {
    std::lock_guard guard(mMutex);
    return mMessages;
}

} // namespace testsupport
