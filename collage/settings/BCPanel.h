#pragma once
// The blog collage's settings panel at the right edge of the module: the collage set's name in a
// labelled field with Cancel and Save. The name is written to the set, and the set's own record
// stored, only when the panel closes after an edit or after Save; Cancel discards the edit. A name
// of blanks alone is refused: Save says so and keeps the panel open, and a panel closed by the
// view with such an edit keeps the old name. Every close ends by raising CloseHandlers, after the
// store, so that the view updates its top bar.
//
// Made with Create, for the open collage set; the view adds it to the top object of its tree and
// places it. Main thread only.
#include "modules/framework/ModulePanelBase.h"
#include "ui/core/Delegates.h"

#include <memory>
#include <string>

class FlatUIPushButton;
class FlatUITextField;

class BCPanel : public ModulePanelBase {
public:
    inline static constexpr const char* NameTxt = "Collage Name";
    inline static constexpr const char* kCancel = "Cancel";
    inline static constexpr const char* kSave = "Save";
    inline static constexpr const char* kEmptyNameTxt = "Please enter a name for the collage.";
    inline static constexpr const char* kUnableToSaveTxt = "The collage's name could not be saved.";

    // Use Create: the controls can only be added once the panel is shared.
    explicit BCPanel(std::shared_ptr<ProjectItem> collage);
    // The panel of that set, with its controls, not yet in a tree. Raises FException without a set.
    static std::shared_ptr<BCPanel> Create(std::shared_ptr<ProjectItem> collage);

    // The name as edited; starts as the set's.
    const std::string& Name() const { return mName; }
    // Whether closing writes the name back.
    bool SaveSettings() const { return mSaveSettings; }

    void ProjectNameChanged(const std::string& text);
    void OkClicked();
    void CancelClicked();

    // Raised with the panel at the end of every close.
    Delegates<BCPanel&>& CloseHandlers() { return mCloseHandlers; }

    const std::shared_ptr<FlatUILabel>& NameLbl() const { return mNameLbl; }
    const std::shared_ptr<FlatUITextField>& ProjectNameField() const { return mProjectNameField; }
    const std::shared_ptr<FlatUIPushButton>& BtnCancel() const { return mBtnCancel; }
    const std::shared_ptr<FlatUIPushButton>& BtnOk() const { return mBtnOk; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Close() override;

private:
    void BuildControls();

    std::shared_ptr<FlatUILabel> mNameLbl;
    std::shared_ptr<FlatUITextField> mProjectNameField;
    std::shared_ptr<FlatUIPushButton> mBtnCancel;
    std::shared_ptr<FlatUIPushButton> mBtnOk;
    std::string mName;
    bool mSaveSettings = false;
    Delegates<BCPanel&> mCloseHandlers;
};
