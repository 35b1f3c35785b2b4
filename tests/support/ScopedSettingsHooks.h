#pragma once
// The database side's preferences (SettingsHooks) read and written through the settings given, as
// the program registers its own at start-up; nothing is registered once the scope ends.
#include "persistence/settings/SettingsHooks.h"

namespace testsupport {

class ScopedSettingsHooks {
public:
    explicit ScopedSettingsHooks(SettingsManager& settings) { SettingsHooks::Register(settings); }
    ~ScopedSettingsHooks() { SettingsHooks::Register(nullptr, nullptr, nullptr); }
    ScopedSettingsHooks(const ScopedSettingsHooks&) = delete;
    ScopedSettingsHooks& operator=(const ScopedSettingsHooks&) = delete;
};

} // namespace testsupport
