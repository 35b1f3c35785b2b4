#pragma once
// What the export run does for an export started from a panel once its questions are answered,
// before the first file is written: the panel closes (kept alive to the end of the write; or, for a
// panel that keeps what it queued for another try when files fail, stays for it to close), the
// folder is remembered for the panel's next export, the autosave pauses until the write has
// ended, the project is saved and the export is announced on the bus ("ExportStarted"). A module
// says which panel it was started from (Module::StartedFrom); the run holds the start for as long
// as the write goes on. Main thread only.
#include "model/project/ProjectAutosave.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <string>

class FlatUIObject;
class ProjectManager;
class SettingsManager;

namespace ExportRun {

// The panel an export was started from, and what its start needs.
struct StartPanel {
    FlatUIObject* Panel = nullptr;
    SettingsManager* Settings = nullptr;
    // The preference that keeps the panel's last export folder.
    const char* FolderPreference = nullptr;
    // The project saved before the files are written, whose autosave pauses meanwhile.
    ProjectManager* Projects = nullptr;
    // Runs once the project is saved, before the export is announced.
    std::function<void()> BeforeAnnouncing;
    enum class Closing { Closes, StaysOpen };
    Closing AtStart = Closing::Closes;
};

class PanelExportStart {
public:
    inline static constexpr const char* kSavingCaption = "Saving";

    // Raises FException when `from` names no panel, settings, preference or project.
    PanelExportStart(const StartPanel& from, const platform::FolderItem& folder);
    PanelExportStart(const PanelExportStart&) = delete;
    PanelExportStart& operator=(const PanelExportStart&) = delete;

private:
    std::shared_ptr<FlatUIObject> mPanel;
    ProjectAutosave::Pause mPause;
};

} // namespace ExportRun
