#pragma once
// The base of the right-hand panels with which a design module edits one sub-project (album
// settings, collage and brander panels and their exporters): a 250 x 800 flat object that keeps
// the sub-project it edits and, when made with autosave, stores that sub-project's own record
// each time it is closed. The contents and painting belong to the subclasses.
#include "ui/core/FlatUIObject.h"

#include <memory>

class ProjectItem;

class ModulePanelBase : public FlatUIObject {
public:
    inline static constexpr int kWidth = 250;
    inline static constexpr int kHeight = 800;
    inline static constexpr const char* kOpeningPanel = "Opening Panel";
    inline static constexpr const char* kUnableToSave = "Unable to save the panel's item on closing: ";

    // Exporter panels autosave, settings panels do not.
    ModulePanelBase(std::shared_ptr<ProjectItem> item, bool autoSave);

    bool AutoSave() const { return mAutoSave; }

protected:
    // Raised once the panel has been opened in a tree, for the subclass's own set-up.
    virtual void Event_PanelOpen() {}

    // The sub-project edited; kept as long as the panel.
    const std::shared_ptr<ProjectItem>& CurrentItem() const { return mCurrentItem; }

    void Event_Open() override;
    // A failed save is logged and the panel closes all the same: closing a view must not take the
    // program down, and the sub-project keeps its unsaved state for the project's next save.
    void Event_Closed() override;

private:
    std::shared_ptr<ProjectItem> mCurrentItem;
    bool mAutoSave = false;
};
