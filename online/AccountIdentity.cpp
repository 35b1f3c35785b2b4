#include "online/AccountIdentity.h"

#include <mutex>

namespace AccountIdentity {
namespace {
std::mutex gMutex;
PreferenceReader gReader;
} // namespace

std::string UserID() {
    PreferenceReader reader;
    {
        std::lock_guard lock(gMutex);
        reader = gReader;
    }
    if (!reader)
        return {};
    return reader("UserID").value_or(std::string());
}

void SetPreferenceReader(PreferenceReader reader) {
    std::lock_guard lock(gMutex);
    gReader = std::move(reader);
}

} // namespace AccountIdentity
