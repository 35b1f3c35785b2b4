#include "app/dashboard/DashboardWindow.h"

#include "app/HelpLinks.h"
#include "app/dashboard/DashboardPanel.h"
#include "platform/Dialogs.h"
#include "platform/SurfaceHost.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/WindowFace.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr platform::Rect kNewsBounds{440, 20, 450, 440};
constexpr platform::Colour kNewsColor = 0xFFFFFF;
constexpr platform::Colour kTextColor = 0x333333;

std::shared_ptr<FlatUIButton> Link(const std::string& text, platform::Rect bounds, void (*open)()) {
    auto link = std::make_shared<FlatUIButton>(text);
    link->Reposition(bounds);
    link->SetButtonStyle(FlatUIButton::Style::Link);
    link->SetTextSize(12);
    link->SetForeColor(DashboardWindow::kLinkLabelColor);
    link->SetDeriveLabelHoverColor(false);
    link->SetHoverTextColor(DashboardWindow::kLinkHoverColor);
    link->Action().Add([open](FlatUIButton&) { open(); });
    return link;
}

} // namespace

DashboardWindow::DashboardWindow()
    : mMainPanel(std::make_shared<DashboardPanel>()),
      mWhatsNewLabel(Link(kWhatsNew, {782, 475, 108, 20}, [] { HelpLinks::Open(HelpLinks::WhatsNew()); })),
      mV7TutorialsLabel(
          Link(kV7Tutorials, {439, 475, 127, 20}, [] { HelpLinks::Open(HelpLinks::OnlineTutorials()); })) {
    auto face = WindowFace::Fill(mWindow, mFlatUI, kTitle, kSize, kBackColor, [this](const KeyEvent& e) {
        if (e.Named() != platform::KeyCodes::kEscape)
            return false;
        Close();
        return true;
    });

    face->SetDragHandler([this](platform::Point offset) {
        const auto at = mWindow.Bounds();
        mWindow.Move(at.Left + offset.X, at.Top + offset.Y);
    });

    auto news = std::make_shared<FlatUIObject>();
    news->Reposition(kNewsBounds);
    news->SetBackColor(kNewsColor);
    face->AddChild(news);
    auto heading = std::make_shared<FlatUILabel>(kWhatsNew, 24, "");
    heading->SetTextColor(kTextColor);
    heading->SetLeft(20);
    heading->SetTop(20);
    news->AddChild(heading);
    auto text = std::make_shared<FlatUILabel>(kWhatsNewText, 14, "");
    text->SetTextColor(kTextColor);
    text->SetMultiline(true);
    text->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    text->Reposition({20, 70, kNewsBounds.Width - 40, 160});
    news->AddChild(text);
    face->AddChild(mWhatsNewLabel);
    face->AddChild(mV7TutorialsLabel);

    mMainPanel->Reposition({0, 0, kPanelWidth, kSize.Height});
    mMainPanel->SetBackColor(kBackColor);
    mPanelClosedHandler = mMainPanel->ClosedHandlers().Add([this](DashboardPanel&) { Close(); });
    face->AddChild(mMainPanel);
}

DashboardWindow::~DashboardWindow() {
    mMainPanel->ClosedHandlers().Remove(mPanelClosedHandler);
}

void DashboardWindow::Show(bool modal) {
    if (modal)
        platform::Dialogs().RunModal(mWindow);
    else
        mWindow.Show();
}
