#include "ui/popups/OrvixPopup.h"

#include "core/log/AppLog.h"
#include "imaging/drawing/TextureManager.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/popups/PanelStateMachine.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"

namespace {
constexpr int kMargin = 20;
constexpr int kButtonHeight = 36;
constexpr int kHeaderTop = 15;
constexpr int kBodyTop = 70;
constexpr int kLogoOffset = 10;
} // namespace

OrvixPopup::OrvixPopup(bool withBody, bool withHeader) : mWithBody(withBody), mWithHeader(withHeader) {
    Reposition({0, 0, kDefaultWidth, kDefaultHeight});
    SetClosesOnEscape(true);
    SetKeyboardScope(true);
}

void OrvixPopup::Build() {
    AppLog::Info(this, "Opened");
    if (mWithHeader)
        Header = AddHeader(kPlaceholderHeader);
    if (mWithBody)
        Body = AddBody(kPlaceholderBody, kBodyTop);
}

std::shared_ptr<FlatUILabel> OrvixPopup::AddHeader(const std::string& text) {
    if (Header)
        Header->Close();
    auto label = std::make_shared<FlatUILabel>(text, 24, "");
    label->SetBold(false);
    label->SetTextColor(kTextColor);
    label->SetTop(kHeaderTop);
    label->SetLeft((Width() - label->Width()) / 2);
    AddChild(label);
    Header = label;
    return label;
}

std::shared_ptr<FlatUILabel> OrvixPopup::AddBody(const std::string& text, int top) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(kTextColor);
    label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    label->Reposition({kMargin, top, Width() - 2 * kMargin, Height() - top});
    label->SetMultiline(true);
    AddChild(label);
    return label;
}

std::shared_ptr<FlatUILabel> OrvixPopup::AddLabel(const std::string& text, int left, int top) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(kLabelColor);
    label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    const int height = Body ? Height() - Body->Top() : Header ? Height() - Header->Top() : Height();
    label->Reposition({left, top, Width() - 2 * kMargin, height});
    label->SetMultiline(true);
    AddChild(label);
    Labels.push_back(label);
    return label;
}

std::shared_ptr<FlatUITextField> OrvixPopup::AddField(const std::string& cueText, int top, int height) {
    auto field = std::make_shared<FlatUITextField>(false);
    field->SetTextFont("");
    field->SetTextSize(12);
    field->Reposition({kMargin, top, Width() - 2 * kMargin, height});
    field->SetCueText(cueText);
    field->SetCueColor(kCueColor);
    field->SetCueTextRight(true);
    AddChild(field);
    return field;
}

std::shared_ptr<v7Controls::CapsuleButton>
OrvixPopup::AddButton(const std::string& caption, int width, std::shared_ptr<v7Controls::ButtonStyle> style) {
    auto button = std::make_shared<v7Controls::CapsuleButton>(std::move(style));
    button->SetLabel(caption);
    const int right = mButtons.empty() ? Width() - kMargin : mButtons.back()->Left() - kMargin;
    button->Reposition({right - width, Height() - kMargin - kButtonHeight, width, kButtonHeight});
    AddChild(button);
    if (mButtons.empty())
        SetDefaultButton(button);
    mButtons.push_back(button);
    return button;
}

std::shared_ptr<LinkText> OrvixPopup::AddLinkText(const std::string& text, int width) {
    auto link = std::make_shared<LinkText>(text, 12, "");
    link->SetTextColor(kLabelColor);
    link->SetWidth(width);
    if (!mButtons.empty()) {
        const auto& first = mButtons.front();
        link->SetTop(first->Top() + (first->Height() - link->Height()) / 2);
        link->SetTextAlign(FlatUILabel::Alignment::Right);
        link->SetLeft(mButtons.back()->Left() - 10 - width);
    }
    AddChild(link);
    return link;
}

void OrvixPopup::Center() {
    const auto parent = Parent();
    if (AppLog::NilTestFailed(this, parent, "OrvixPopup.Center"))
        return;
    Reposition({(parent->Width() - Width()) / 2, (parent->Height() - Height()) / 2, -1, -1});
}

std::shared_ptr<PanelStateMachine> OrvixPopup::PanelManager() const {
    return std::dynamic_pointer_cast<PanelStateMachine>(Parent());
}

std::shared_ptr<PanelStateMachine> OrvixPopup::RequireManager(const char* context) const {
    const auto parent = Parent();
    if (AppLog::NilTestFailed(this, parent, context))
        return nullptr;
    auto manager = std::dynamic_pointer_cast<PanelStateMachine>(parent);
    if (!manager)
        AppLog::Error(this, std::string(context) + ": the parent is not a PanelStateMachine");
    return manager;
}

void OrvixPopup::ChangeState(const std::shared_ptr<OrvixPopup>& next) {
    if (const auto manager = RequireManager("OrvixPopup.ChangeState"))
        manager->ShowPanel(next);
}

void OrvixPopup::Reset() {
    if (const auto manager = RequireManager("OrvixPopup.Reset"))
        manager->Reset();
}

std::shared_ptr<Texture> OrvixPopup::LogoTexture() {
    if (!mLogoTexture)
        mLogoTexture = TextureManager::GetTexture(AssetLibrary::OrvixZudodadu65Icon(), kLogoTint, -1, -1);
    return mLogoTexture;
}

void OrvixPopup::HandlePaint(IGraphicsContext& g) {
    g.SetForeColor(kFillColor);
    g.FillRect(0, 0, Width(), Height());
    if (const auto logo = LogoTexture())
        g.DrawPicture(*logo, kLogoOffset, kLogoOffset, -1, -1, 0, 0, -1, -1);
    g.SetPenSize(1);
    g.SetForeColor(kBorderColor);
    g.DrawRect(0, 0, Width(), Height());
}

void OrvixPopup::Close() {
    // The parent is gone once closed: tell the state machine afterwards, so a panel that closes
    // itself can take its layer with it.
    const auto self = weak_from_this().lock();
    const auto manager = PanelManager();
    FlatUIObject::Close();
    if (manager)
        manager->PanelClosed(*this);
}

void OrvixPopup::Event_Open() {
    SetLocks(Anchors::Left | Anchors::Top);
    SetBackColor(0x40000000);
    Reposition({0, 0, -1, -1});
    Center();
    PanelOpened();
    if (!FocusedObject())
        ScopeKeyboard(*this).FocusFirstControl();
}

void OrvixPopup::Event_Close() {
    mCloseHandlers.Raise(*this);
}

void OrvixPopup::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    HandlePaint(g);
    PanelPaint(g);
}

bool OrvixPopup::Event_MouseDown(const MouseEvent&) {
    return true;
}
