#pragma once
// What an export started from its panel does once the run's questions are answered, before its
// files are written: the panel closes (kept alive to the end of the write; or, for a panel that
// keeps what it queued for another try when files fail, stays for it to close), the folder is
// remembered for the panel's next export, the autosave pauses until the write has ended, the
// project is saved and the export is announced on the bus ("ExportStarted"). A module's
// WriteFiles holds one for as long as it writes. Main thread only.
#include "model/project/ProjectAutosave.h"
#include "platform/FolderItem.h"

#include <functional>
#include <memory>
#include <string>

class FlatUIObject;
class ProjectManager;
class SettingsManager;

namespace ExportRun {

class PanelExportStart {
public:
    inline static constexpr const char* kSavingCaption = "Saving";

    enum class Panel { Closes, StaysOpen };

    // `beforeAnnouncing` runs once the project is saved, before the export is announced.
    PanelExportStart(FlatUIObject& panel, SettingsManager& settings, const char* folderPreference,
                     const platform::FolderItem& folder, ProjectManager& projects,
                     const std::function<void()>& beforeAnnouncing = {}, Panel closing = Panel::Closes);
    PanelExportStart(const PanelExportStart&) = delete;
    PanelExportStart& operator=(const PanelExportStart&) = delete;

private:
    std::shared_ptr<FlatUIObject> mPanel;
    ProjectAutosave::Pause mPause;
};

} // namespace ExportRun
