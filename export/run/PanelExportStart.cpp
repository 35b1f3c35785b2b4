#include "export/run/PanelExportStart.h"

#include "core/events/EventId.h"
#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "model/project/ProjectManager.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/core/FlatUIObject.h"

namespace ExportRun {
namespace {

const StartPanel& Checked(const StartPanel& from) {
    if (!from.Panel || !from.Settings || !from.FolderPreference || !from.Projects)
        throw FException("The export's panel start names no panel, settings or project");
    return from;
}

} // namespace

PanelExportStart::PanelExportStart(const StartPanel& from, const platform::FolderItem& folder)
    : mPanel(Checked(from).Panel->shared_from_this()), mPause(from.Projects->Autosave().Paused()) {
    if (from.AtStart == StartPanel::Closing::Closes)
        from.Panel->Close();
    from.Settings->SetPreference(from.FolderPreference, Variant(folder.NativePathText()));
    from.Projects->SaveProject(kSavingCaption);
    if (from.BeforeAnnouncing)
        from.BeforeAnnouncing();
    from.Panel->FireSimpleEvent(EventIds::kExportStarted);
}

} // namespace ExportRun
