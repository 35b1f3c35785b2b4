#pragma once
// The brander's settings panel: the name of the open brander, shown as its "Collection Name",
// with Cancel and Save. Closing writes the edited name into the brander and saves it, unless the
// user cancelled: Save always writes (the name unchanged included), Cancel never, any other way of
// closing only when the field was edited. Any text, the empty one included, becomes the name.
//
// Made for the current brander; the view adds it at the right edge and listens to PanelClosed,
// raised once the name is written. Main thread only; made with std::make_shared.
#include "modules/framework/ModulePanelBase.h"
#include "ui/widgets/FlatUIPushButton.h"
#include "ui/widgets/FlatUITextField.h"

#include <memory>
#include <string>

class IBPanel : public ModulePanelBase {
public:
    static constexpr const char* NameTxt = "Collection Name";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kSave = "Save";

    explicit IBPanel(std::shared_ptr<ProjectItem> brander);

    const std::string& Name() const { return mName; }
    bool SaveSettings() const { return mSaveSettings; }
    const std::shared_ptr<FlatUITextField>& ProjectNameField() const { return mProjectNameField; }
    const std::shared_ptr<FlatUIPushButton>& BtnCancel() const { return mBtnCancel; }
    const std::shared_ptr<FlatUIPushButton>& BtnOk() const { return mBtnOk; }

    void CancelClicked(FlatUIPushButton& button);
    void OkClicked(FlatUIPushButton& button);
    void ProjectNameChanged(FlatUITextField& field, const std::string& text);

    // Raised while the panel closes, after the name was saved (when it was).
    Delegates<IBPanel&>& PanelClosed() { return mPanelClosed; }

protected:
    void Event_PanelOpen() override;
    // Writes and saves the name when it is to be kept, then raises PanelClosed. A failed save is
    // logged; the brander keeps the name for the project's next save.
    void Event_Close() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<FlatUILabel> mNameLbl;
    std::shared_ptr<FlatUITextField> mProjectNameField;
    std::shared_ptr<FlatUIPushButton> mBtnCancel;
    std::shared_ptr<FlatUIPushButton> mBtnOk;
    std::string mName;
    bool mSaveSettings = false;
    Delegates<IBPanel&> mPanelClosed;
};
