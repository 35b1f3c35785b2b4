#include "core/types/FException.h"

#include "core/log/AppLog.h"
#include "platform/StackTrace.h"

FException::FException(const std::string& message)
    : std::runtime_error(message), mMessage(message), mStack(platform::CaptureStack()) {
    AppLog::Error("FException", LogText(mMessage, mStack));
}

std::string FException::LogText(const std::string& message, const std::vector<std::string>& stack) {
    std::string text = message;
    if (stack.size() > 2) {
        for (std::size_t i = 1; i < stack.size(); ++i) {
            if (platform::IsFrameworkEntry(stack[i]))
                break;
            text += "\n" + stack[i];
        }
    }
    return text;
}
