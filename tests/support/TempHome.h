#pragma once
// A private home for one test: HOME and the XDG folders point into a new temporary folder, and
// the program's run-wide state (configuration, log, settings) starts afresh. Everything is
// removed and restored afterwards.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& Root() const { return mRoot; }
    std::filesystem::path DataHome() const { return mRoot / ".local/share"; }
    std::filesystem::path Documents() const { return mRoot / "Documents"; }
    std::filesystem::path ConfigHome() const { return mRoot / ".config"; }
    std::filesystem::path Runtime() const { return mRoot / "run"; }
    // The program's application data folder inside this home.
    std::filesystem::path AppData() const { return DataHome() / "OrvixSoftware/OrvixZudodadu/Data"; }

    // Writes the user's installation settings file.
    void WriteInstallationSettings(const std::string& text) const;

private:
    std::filesystem::path mRoot;
    std::map<std::string, std::optional<std::string>> mSaved;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

} // namespace testsupport
