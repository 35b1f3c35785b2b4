#pragma once
// Settings whose preferences live in memory only: what a test hands an object in place of the
// installation's settings, to see which preferences it reads and writes without an application
// database. Nothing else of the settings is kept.
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

class MemoryPreferences : public SettingsManager {
public:
    MemoryPreferences() : SettingsManager(PersistenceManager::Instance()) {}
    Variant GetPreference(const std::string& key) override {
        const auto found = values.find(key);
        return found == values.end() ? Variant() : found->second;
    }
    void SetPreference(const std::string& key, const Variant& value) override {
        values[key] = value;
        writes.push_back(key);
    }

    std::map<std::string, Variant> values;
    // The keys written, in order.
    std::vector<std::string> writes;
};

} // namespace testsupport
