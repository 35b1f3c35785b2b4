#include "modules/wizard/WizardStepBase.h"

#include "modules/wizard/DataSyncPanel.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "platform/Dialogs.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/TileBox.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"

#include <algorithm>

namespace {

constexpr platform::Colour kInk = 0x000000;
constexpr platform::Colour kListBackColor = 0xB3B3B3;
constexpr int kMargin = 10;
constexpr int kListBottomRoom = 60;

// The frame of one radio choice: a one-pixel black outline around its rectangle.
// A choice's framed box: a press and release inside it (on its title or description too) chooses
// its radio button, as a press on the button does; a release outside cancels.
class RadioChoicePanel final : public FlatUIObject {
public:
    void SetRadio(std::weak_ptr<FlatUIRadioButton> radio) { mRadio = std::move(radio); }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        g.SetForeColor(kInk);
        g.SetPenSize(1);
        g.DrawRect(0, 0, Width(), Height());
    }
    bool Event_MouseDown(const MouseEvent&) override {
        const auto radio = mRadio.lock();
        return radio && radio->Enabled();
    }
    void Event_MouseUp(const MouseEvent& e) override {
        const auto radio = mRadio.lock();
        if (radio && radio->Enabled() && e.X() >= 0 && e.Y() >= 0 && e.X() < Width() && e.Y() < Height())
            radio->SetSelected(true);
    }

private:
    std::weak_ptr<FlatUIRadioButton> mRadio;
};

std::shared_ptr<FlatUILabel> MakeLabel(const std::string& text, double size) {
    auto label = std::make_shared<FlatUILabel>(text, size, "");
    label->SetTextColor(kInk);
    return label;
}

} // namespace

WizardStepBase::WizardStepBase() {
    SetBackColor(kPageColor);
    SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
}

bool WizardStepBase::Validate() {
    return mValidate.Raise(*this);
}

void WizardStepBase::PostSyncUpdate() {
    mDataSyncComplete.Raise(*this);
}

void WizardStepBase::Event_Close() {
    mLayoutY = kFirstLayoutY;
    mLastRadioChoice.reset();
}

void WizardStepBase::AddHeader(const std::string& text) {
    auto label = MakeLabel(text.empty() ? mName : text, 18);
    label->Reposition({5, mLayoutY, 0, 0});
    AddChild(label);
    mLayoutY += 40;
}

void WizardStepBase::AddSubHeader(const std::string& text) {
    auto label = MakeLabel(text, 12);
    label->Reposition({kMargin, mLayoutY - 18, 0, 0});
    AddChild(label);
    mLayoutY += 14;
}

void WizardStepBase::AddDescription() {
    auto label = MakeLabel(mDescription, 12);
    label->SetMultiline(true);
    label->Reposition({kMargin, mLayoutY, Width() - kMargin, 45});
    AddChild(label);
    mLayoutY += 50;
}

std::shared_ptr<FlatUITextField> WizardStepBase::AddTextBox(int height) {
    const int h = height == 0 ? Height() - mLayoutY : height;
    auto field = std::make_shared<FlatUITextField>(false);
    field->Reposition({kMargin, mLayoutY, Width() - 2 * kMargin, h});
    AddChild(field);
    mLayoutY += h + kMargin;
    return field;
}

std::shared_ptr<FlatUIMultiLineTextField> WizardStepBase::AddMultiLineTextBox(int height) {
    const int h = height == 0 ? Height() - mLayoutY : height;
    auto field = std::make_shared<FlatUIMultiLineTextField>();
    field->Reposition({kMargin, mLayoutY, Width() - 2 * kMargin, h});
    AddChild(field);
    mLayoutY += h + kMargin;
    return field;
}

std::shared_ptr<FlatUIListBox> WizardStepBase::AddListBox() {
    auto list = std::make_shared<FlatUIListBox>();
    list->Reposition({kMargin, mLayoutY, Width() - 2 * kMargin, Height() - mLayoutY - kListBottomRoom});
    list->SetBackColor(kListBackColor);
    list->SetAlternateRowColors(false);
    list->SetClickDeslects(false);
    AddChild(list);
    return list;
}

std::shared_ptr<TileBox> WizardStepBase::AddTileBox() {
    auto tiles = std::make_shared<TileBox>();
    tiles->Reposition({kMargin, mLayoutY, Width() - 2 * kMargin, Height() - mLayoutY});
    AddChild(tiles);
    return tiles;
}

CatalogueSyncSource WizardStepBase::CatalogueSync() const {
    const auto* panel = dynamic_cast<const WizardMainPanelBase*>(Parent().get());
    return panel ? panel->CatalogueSync() : CatalogueSyncSource{};
}

void WizardStepBase::AddDataSyncPanel() {
    AddChild(std::make_shared<DataSyncPanel>(CatalogueSync()));
}

std::shared_ptr<FolderSelectionControl>
WizardStepBase::AddFolderSelectionControl(const std::string& label, const std::string& optionText) {
    auto control = std::make_shared<FolderSelectionControl>(label, optionText, false);
    control->Reposition({kMargin, mLayoutY, Width() - 2 * kMargin, 0});
    control->SetBackColor(kPageColor);
    AddChild(control);
    mLayoutY += control->Height() + kMargin;
    return control;
}

void WizardStepBase::AddUserControl(const std::shared_ptr<FlatUIObject>& control, int height, int width,
                                    int left, int top) {
    const int defaultHeight = Height() - mLayoutY - kListBottomRoom;
    const int defaultWidth = Width() - 2 * kMargin;
    const int usedLeft = left == 0 ? kMargin : left;
    const int usedTop = top == 0 ? mLayoutY : top;
    const int usedWidth = width == 0 ? defaultWidth : width;
    const int usedHeight = height == 0 ? defaultHeight : height;
    control->Reposition({usedLeft, usedTop, usedWidth, usedHeight});
    control->SetBackColor(kPageColor);
    AddChild(control);
    mLayoutY = usedTop + usedHeight + kMargin;
}

std::shared_ptr<FlatUIRadioButton> WizardStepBase::AddRadioChoice(const std::string& title,
                                                                  const std::string& subTitle,
                                                                  const std::string& description,
                                                                  RadioSelectedEvent handler,
                                                                  const std::shared_ptr<LinkText>& link) {
    const int y = mLayoutY;
    auto panel = std::make_shared<RadioChoicePanel>();
    panel->Reposition({50, y, 450, 120});
    AddChild(panel);
    mLastRadioChoice = panel;

    auto titleLabel = MakeLabel(title, 18);
    titleLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    titleLabel->Reposition({15, 15, 0, 35});
    panel->AddChild(titleLabel);
    if (link) {
        link->Reposition({430 - link->Width(), 20, 0, 0});
        panel->AddChild(link);
    }
    if (!subTitle.empty()) {
        auto subTitleLabel = MakeLabel(subTitle, 12);
        subTitleLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
        subTitleLabel->Reposition({titleLabel->Right() + 15, 18, 0, 28});
        panel->AddChild(subTitleLabel);
    }
    auto descriptionLabel = MakeLabel(description, 12);
    descriptionLabel->SetMultiline(true);
    descriptionLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    descriptionLabel->Reposition({15, 45, 420, 60});
    // A description of more than four lines is shown whole: the label grows with its panel.
    descriptionLabel->SetHeight(std::max(descriptionLabel->Height(), descriptionLabel->GetTextHeight()));
    panel->AddChild(descriptionLabel);

    auto radio = std::make_shared<FlatUIRadioButton>(16);
    // Drawn in black like the page's text: the button's own white is for dark panels.
    radio->SetForeColor(kInk);
    radio->Reposition({15, y + 50, 0, 0});
    AddChild(radio);
    panel->SetRadio(radio);
    if (handler)
        radio->SelectedEvent().Add(std::move(handler));

    mSubLayoutY = descriptionLabel->Top() + descriptionLabel->GetTextHeight() + 15;
    panel->SetHeight(mSubLayoutY);
    mLayoutY = panel->Top() + panel->Height() + kMargin;
    return radio;
}

bool WizardStepBase::AbortIf(bool condition, const std::string& message) {
    if (!condition)
        return true;
    platform::Dialogs().ShowMessage(message);
    return false;
}

bool WizardStepBase::WarnIf(bool condition, const std::string& message) {
    if (!condition)
        return true;
    return platform::Dialogs().Ask(message, {}, {"Yes", "No"}) == 0;
}
