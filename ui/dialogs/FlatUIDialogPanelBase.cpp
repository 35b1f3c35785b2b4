#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include "core/drawing/Texture.h"
#include "imaging/drawing/TextureManager.h"
#include "platform/Dialogs.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace {

constexpr int kButtonWidth = 120;
constexpr int kButtonGap = 20;
constexpr int kBottomMargin = 10;
constexpr int kLogoInset = 10;
constexpr double kHeaderSize = 24;
constexpr platform::Colour kFrameColor = 0xA0000000;

} // namespace

FlatUIDialogPanelBase::FlatUIDialogPanelBase() {
    SetKeyboardScope(true);
    SetClosesOnEscape(true);
}

std::shared_ptr<v7Controls::CapsuleButton>
FlatUIDialogPanelBase::AddOkButton(v7Controls::Button::ActionDelegate action, const std::string& text) {
    mOkButton = AddButton(std::move(action), text.empty() ? kOkButtonText : text, UITheme::Orange);
    SetDefaultButton(mOkButton);
    PositionControls();
    return mOkButton;
}

std::shared_ptr<v7Controls::CapsuleButton>
FlatUIDialogPanelBase::AddCancelButton(v7Controls::Button::ActionDelegate action, const std::string& text) {
    mCancelButton = AddButton(std::move(action), text.empty() ? kCancelButtonText : text, UITheme::Blue);
    PositionControls();
    return mCancelButton;
}

std::shared_ptr<v7Controls::CapsuleButton>
FlatUIDialogPanelBase::AddButton(v7Controls::Button::ActionDelegate action, const std::string& text,
                                 platform::Colour colour) {
    auto style = std::make_shared<v7Controls::CapsuleButtonStyle>();
    style->BackgroundColor = colour;
    auto button = std::make_shared<v7Controls::CapsuleButton>(std::move(style));
    button->SetLabel(text);
    button->Action().Add(std::move(action));
    button->SetWidth(kButtonWidth);
    mButtonPanel->AddChild(button);
    return button;
}

std::shared_ptr<FlatUILabel> FlatUIDialogPanelBase::AddHeader(const std::string& text, int top) {
    auto label = std::make_shared<FlatUILabel>(text, kHeaderSize, "");
    label->SetBold(false);
    label->SetTextColor(0x000000);
    label->SetTop(top);
    label->SetLeft((Width() - label->Width()) / 2);
    AddChild(label);
    return label;
}

void FlatUIDialogPanelBase::PositionControls() {
    if (mCancelButton) {
        mButtonPanel->SetWidth(mCancelButton->Width());
        mButtonPanel->SetHeight(mCancelButton->Height());
        mCancelButton->Reposition({0, 0, -1, -1});
        if (mOkButton) {
            mOkButton->Reposition({mCancelButton->Right() + kButtonGap, 0, -1, -1});
            mButtonPanel->SetWidth(mOkButton->Right());
            mButtonPanel->SetHeight(std::max(mCancelButton->Height(), mOkButton->Height()));
        }
    } else if (mOkButton) {
        mButtonPanel->SetWidth(mOkButton->Width());
        mButtonPanel->SetHeight(mOkButton->Height());
        mOkButton->Reposition({0, 0, -1, -1});
    }
    mButtonPanel->SetLeft((Width() - mButtonPanel->Width()) / 2);
    mButtonPanel->SetTop(Height() - mButtonPanel->Height() - kBottomMargin);
}

void FlatUIDialogPanelBase::HandleInputChanged(FlatUITextField&, const std::string& text) {
    mValue = text;
}

void FlatUIDialogPanelBase::Dismiss() {
    SetResult(false);
    RaiseCloseRequest();
}

void FlatUIDialogPanelBase::RaiseCloseRequest() {
    mCloseRequest.Raise(*this);
}

void FlatUIDialogPanelBase::SetHeaderText(std::string text) {
    mHeaderText = std::move(text);
    if (mHeader) {
        mHeader->SetText(mHeaderText);
        mHeader->Invalidate();
    }
}

const std::shared_ptr<Texture>& FlatUIDialogPanelBase::LogoTexture() {
    if (!mLogoTexture) {
        if (const auto icon = AssetLibrary::OrvixZudodadu65Icon())
            mLogoTexture = TextureManager::GetTexture(icon, UITheme::Orange, -1, -1);
    }
    return mLogoTexture;
}

void FlatUIDialogPanelBase::Event_Open() {
    AdoptChild(mButtonPanel);
    HandleOpen();
    if (!FocusedObject())
        ScopeKeyboard(*this).FocusFirstControl();
}

void FlatUIDialogPanelBase::HandleOpen() {
    PositionControls();
}

void FlatUIDialogPanelBase::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    HandlePaint(g);
    Event_PanelPaint(g);
    mPaint.Raise(*this, g);
}

void FlatUIDialogPanelBase::HandlePaint(IGraphicsContext& g) {
    g.SetForeColor(UITheme::LightBackColor);
    g.FillRect(0, 0, Width(), Height());
    if (const auto& logo = LogoTexture())
        g.DrawPicture(*logo, kLogoInset, kLogoInset, -1, -1, 0, 0, -1, -1);
    g.SetPenSize(1);
    g.SetForeColor(kFrameColor);
    g.DrawRect(0, 0, Width(), Height());
}

bool FlatUIDialogPanelBase::AcceptIfValid() {
    if (mValidator && !mValidator->Validate()) {
        platform::Dialogs().ShowMessage(mValidator->GetLastError());
        return false;
    }
    mResult = true;
    RaiseCloseRequest();
    return true;
}
