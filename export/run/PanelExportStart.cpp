#include "export/run/PanelExportStart.h"

#include "core/events/EventId.h"
#include "core/reflection/Variant.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/core/FlatUIObject.h"

namespace ExportRun {

PanelExportStart::PanelExportStart(FlatUIObject& panel, SettingsManager& settings,
                                   const char* folderPreference, const platform::FolderItem& folder,
                                   ProjectManager& projects, const std::function<void()>& beforeAnnouncing,
                                   Panel closing)
    : mPanel(panel.shared_from_this()), mPause(projects.Autosave().Paused()) {
    if (closing == Panel::Closes)
        panel.Close();
    settings.SetPreference(folderPreference, Variant(folder.NativePathText()));
    projects.SaveProject(kSavingCaption);
    if (beforeAnnouncing)
        beforeAnnouncing();
    panel.FireSimpleEvent(EventIds::kExportStarted);
}

} // namespace ExportRun
