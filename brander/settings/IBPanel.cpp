#include "brander/settings/IBPanel.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "model/project/ProjectItem.h"
#include "ui/widgets/FlatUILabel.h"

#include <exception>

namespace {

constexpr platform::Colour kPanelGrey = 0x333333;
constexpr platform::Colour kLabelWhite = 0xFFFFFF;

} // namespace

IBPanel::IBPanel(std::shared_ptr<ProjectItem> brander) : ModulePanelBase(std::move(brander), false) {
    SetConstrainChildren(true);
    if (const auto& item = CurrentItem())
        mName = item->Name;
}

void IBPanel::Event_PanelOpen() {
    const std::weak_ptr<IBPanel> weak = std::static_pointer_cast<IBPanel>(shared_from_this());
    mNameLbl = std::make_shared<FlatUILabel>(NameTxt, 16, "");
    mNameLbl->Reposition({10, 10, 181, 29});
    mNameLbl->SetTextColor(kLabelWhite);
    AddChild(mNameLbl);

    mProjectNameField = std::make_shared<FlatUITextField>(false);
    mProjectNameField->Reposition({10, 45, 230, 24});
    mProjectNameField->SetText(mName);
    mProjectNameField->SetLiveUpdate(true);
    mProjectNameField->TextChanged().Add([weak](FlatUITextField& field, const std::string& text) {
        if (const auto panel = weak.lock())
            panel->ProjectNameChanged(field, text);
    });
    AddChild(mProjectNameField);

    mBtnCancel = std::make_shared<FlatUIPushButton>(kCancel);
    mBtnCancel->Reposition({68, 75, 80, 20});
    mBtnCancel->Action().Add([weak](FlatUIPushButton& button) {
        if (const auto panel = weak.lock())
            panel->CancelClicked(button);
    });
    AddChild(mBtnCancel);

    mBtnOk = std::make_shared<FlatUIPushButton>(kSave);
    mBtnOk->Reposition({160, 75, 80, 20});
    mBtnOk->Action().Add([weak](FlatUIPushButton& button) {
        if (const auto panel = weak.lock())
            panel->OkClicked(button);
    });
    AddChild(mBtnOk);
}

void IBPanel::ProjectNameChanged(FlatUITextField&, const std::string& text) {
    mName = Extensions::TrimmedName(text);
    mSaveSettings = true;
}

void IBPanel::OkClicked(FlatUIPushButton&) {
    mSaveSettings = true;
    Close();
}

void IBPanel::CancelClicked(FlatUIPushButton&) {
    mSaveSettings = false;
    Close();
}

void IBPanel::Event_Close() {
    // A name of blanks alone would leave the brander nameless in its list: it keeps its name.
    if (const auto& item = CurrentItem(); item && mSaveSettings && !mName.empty()) {
        item->Name = mName;
        try {
            item->Save(false);
        } catch (const std::exception& error) {
            AppLog::Error(this, std::string("Unable to save the brander's name: ") + error.what());
        }
    }
    mPanelClosed.Raise(*this);
}

void IBPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(kPanelGrey);
    g.FillRect(0, 0, Width(), Height());
}
