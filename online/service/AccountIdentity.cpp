#include "online/service/AccountIdentity.h"

#include "core/types/FException.h"

#include <mutex>

namespace AccountIdentity {
namespace {
std::mutex gMutex;
PreferenceReader gReader;
PreferenceWriter gWriter;

std::string Read(const std::string& key) {
    PreferenceReader reader;
    {
        std::lock_guard lock(gMutex);
        reader = gReader;
    }
    if (!reader)
        return {};
    return reader(key).value_or(std::string());
}

void Write(const std::string& key, const std::string& value) {
    PreferenceWriter writer;
    {
        std::lock_guard lock(gMutex);
        writer = gWriter;
    }
    if (!writer)
        throw FException("AccountIdentity: no preference store to keep " + key);
    writer(key, value);
}

} // namespace

std::string UserEmail() {
    return Read(kUserEmailKey);
}

void SetUserEmail(const std::string& email) {
    Write(kUserEmailKey, email);
}

std::string UserID() {
    return Read(kUserIDKey);
}

void SetUserID(const std::string& userId) {
    Write(kUserIDKey, userId);
}

void SetPreferenceReader(PreferenceReader reader) {
    std::lock_guard lock(gMutex);
    gReader = std::move(reader);
}

void SetPreferenceWriter(PreferenceWriter writer) {
    std::lock_guard lock(gMutex);
    gWriter = std::move(writer);
}

} // namespace AccountIdentity
