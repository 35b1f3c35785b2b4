#include "collage/settings/BCPanel.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/InterfaceColors.h"
#include "model/project/ProjectItem.h"
#include "platform/Dialogs.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPushButton.h"
#include "ui/widgets/FlatUITextField.h"

BCPanel::BCPanel(std::shared_ptr<ProjectItem> collage) : ModulePanelBase(std::move(collage), false) {}

std::shared_ptr<BCPanel> BCPanel::Create(std::shared_ptr<ProjectItem> collage) {
    if (!collage)
        throw FException("The collage settings need an open collage set.");
    auto panel = std::make_shared<BCPanel>(std::move(collage));
    panel->BuildControls();
    return panel;
}

void BCPanel::BuildControls() {
    const std::weak_ptr<BCPanel> weak = std::static_pointer_cast<BCPanel>(shared_from_this());
    SetConstrainChildren(true);

    mNameLbl = std::make_shared<FlatUILabel>(NameTxt, 16, "");
    mNameLbl->SetTextColor(GlobalDefs::LabelTextColor().value);
    mNameLbl->Reposition({10, 10, 181, 29});
    AddChild(mNameLbl);

    mProjectNameField = std::make_shared<FlatUITextField>(false);
    mProjectNameField->Reposition({10, 45, 230, 24});
    mProjectNameField->SetText(CurrentItem()->Name);
    mProjectNameField->SetLiveUpdate(true);
    mProjectNameField->TextChanged().Add([weak](FlatUITextField&, const std::string& text) {
        if (const auto self = weak.lock())
            self->ProjectNameChanged(text);
    });
    AddChild(mProjectNameField);

    mBtnCancel = std::make_shared<FlatUIPushButton>(kCancel);
    mBtnCancel->Reposition({68, 75, 80, 20});
    mBtnCancel->Action().Add([weak](FlatUIPushButton&) {
        if (const auto self = weak.lock())
            self->CancelClicked();
    });
    AddChild(mBtnCancel);

    mBtnOk = std::make_shared<FlatUIPushButton>(kSave);
    mBtnOk->Reposition({160, 75, 80, 20});
    mBtnOk->Action().Add([weak](FlatUIPushButton&) {
        if (const auto self = weak.lock())
            self->OkClicked();
    });
    AddChild(mBtnOk);

    mSaveSettings = false;
    mName = CurrentItem()->Name;
    SetWidth(kWidth);
    SetHeight(kHeight);
}

void BCPanel::ProjectNameChanged(const std::string& text) {
    mName = Extensions::TrimmedName(text);
    mSaveSettings = true;
}

void BCPanel::OkClicked() {
    // A set without a name could not be told from another in its list.
    if (mName.empty()) {
        platform::Dialogs().ShowMessage(kEmptyNameTxt);
        return;
    }
    mSaveSettings = true;
    Close();
}

void BCPanel::CancelClicked() {
    mSaveSettings = false;
    Close();
}

void BCPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(UITheme::DarkPanelColor);
    g.FillRect(0, 0, Width(), Height());
}

void BCPanel::Event_Close() {
    if (mSaveSettings && !mName.empty()) {
        const auto& collage = CurrentItem();
        collage->Name = mName;
        try {
            collage->Save(false);
        } catch (const std::exception& e) {
            // The name stays with the set in memory and goes with the project's next save.
            AppLog::Error(this, std::string(kUnableToSaveTxt) + " " + e.what());
            platform::Dialogs().ShowMessage(kUnableToSaveTxt, e.what());
        }
    }
    ModulePanelBase::Event_Close();
    mCloseHandlers.Raise(*this);
}
