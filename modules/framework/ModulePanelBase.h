#pragma once
// The base of the right-hand panels with which a design module edits one sub-project (album
// settings, collage and brander panels and their exporters): a 250 x 800 flat object that keeps
// the sub-project it edits and, when made with autosave, stores that sub-project's own record
// each time it is closed. The contents and painting belong to the subclasses, which place their
// controls with the builders below (once the panel is shared: made with std::make_shared).
#include "ui/core/FlatUIObject.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/FlatUISlider.h"

#include <memory>
#include <string>

class FlatUILabel;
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

    // Each builder makes its control, attaches the handlers given (an empty one attaches
    // nothing), adds it to the panel, which opens it, and returns it. A width or height below 1
    // keeps the control's own.

    // A label of that font size and font ("" the default) in the dark panels' text colour.
    virtual std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, double size,
                                                  const std::string& font, const platform::Rect& bounds);
    // A number field with the classic sunken border, showing text; reports on every edit when
    // live, else when an edit ends.
    virtual std::shared_ptr<FlatUINumberField> AddNumberField(const std::string& text,
                                                              FlatUINumberField::ValueChangedDelegate handler,
                                                              bool liveUpdate, const platform::Rect& bounds);
    // A slider over minimum..maximum, stored as given (the value is neither limited nor
    // repainted), at its own default place and size: the caller places it.
    virtual std::shared_ptr<FlatUISlider> AddSlider(int minimum, int maximum,
                                                    FlatUISlider::ValueChangedDelegate valueChanged,
                                                    FlatUIObject::DoubleClickDelegate doubleClick);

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
