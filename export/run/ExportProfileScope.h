#pragma once
// Holds the program-wide export colour profile (ProjectManager::ExportProfile) for one render and
// write, and empties it again however the tick ends, an error included, so no other drawing of
// the program converts its pictures to an export's profile.
#include <string>

class ExportProfileScope {
public:
    explicit ExportProfileScope(std::string profile);
    ~ExportProfileScope();
    ExportProfileScope(const ExportProfileScope&) = delete;
    ExportProfileScope& operator=(const ExportProfileScope&) = delete;
};
