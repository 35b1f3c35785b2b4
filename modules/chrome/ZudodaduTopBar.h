#pragma once
// The top bar of a module view. Least form until the designer chrome is built: it spans its
// parent's width, draws nothing, keeps the project preview it is given and asks for the export or
// the settings panel of the sub-project open in the module, never while none is. Main thread only.
#include "model/project/ProjectKinds.h"
#include "ui/core/Delegates.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>

class ProjectPreview;

class ZudodaduTopBar : public FlatUIObject {
public:
    using RequestDelegates = Delegates<ZudodaduTopBar&, GlobalDefs::EnumSubProjects>;

    ZudodaduTopBar() = default;

    const std::shared_ptr<::ProjectPreview>& ProjectPreview() const { return mProjectPreview; }
    void SetProjectPreview(std::shared_ptr<::ProjectPreview> preview) {
        mProjectPreview = std::move(preview);
    }
    // The kind of the sub-project open in the module; nothing while none is.
    std::optional<GlobalDefs::EnumSubProjects> SubProjectType() const { return mSubProjectType; }
    void SetSubProjectType(std::optional<GlobalDefs::EnumSubProjects> kind) { mSubProjectType = kind; }

    // Raised with the bar and the open sub-project's kind.
    RequestDelegates& ExportRequest() { return mExportRequest; }
    RequestDelegates& ShowSettingsRequest() { return mShowSettingsRequest; }
    // The user asks for the export or the settings panel: nothing while no sub-project is open.
    void RequestExport();
    void RequestSettings();

protected:
    void Event_Open() override;

private:
    std::shared_ptr<::ProjectPreview> mProjectPreview;
    std::optional<GlobalDefs::EnumSubProjects> mSubProjectType;
    RequestDelegates mExportRequest;
    RequestDelegates mShowSettingsRequest;
};
