#include "support/FlatUIFixture.h"

#include "core/log/AppLog.h"
#include "imaging/drawing/TextureManager.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/dialogs/LoginPanel.h"
#include "ui/popups/PopupHost.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::size_t LogLinesContaining(const std::string& text) {
    const auto lines = AppLog::Lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& line) { return line.find(text) != std::string::npos; }));
}

// Relative luminance contrast of two opaque colours (1 to 21); 4.5 is the usual floor for text.
double Contrast(platform::Colour a, platform::Colour b) {
    const auto luminance = [](platform::Colour c) {
        const auto channel = [](unsigned v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
               0.0722 * channel(c & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class PopupTest : public FlatUIFixture {
protected:
    // A 1000 x 700 window root hosting popups.
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = MakeRoot(1000, 700);
    PopupHost popups;
};

TEST_F(PopupTest, DefaultPanelOnALayerCoversAndDimsTheWindowAndSitsCentred) {
    const auto before = LogLinesContaining("OrvixPopup | Opened");
    auto panel = OrvixPopup::Create(true, true);
    EXPECT_EQ(LogLinesContaining("OrvixPopup | Opened"), before + 1);
    popups.AddPopup(*root, panel);

    const auto layer = popups.PopupLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Bounds(), (platform::Rect{0, 0, 1000, 700}));
    EXPECT_EQ(layer->BackColor(), OrvixPopupLayer::kDimColor);
    EXPECT_EQ(layer->CurrentPanel(), panel);
    EXPECT_EQ(layer->StartingPanel(), panel);
    EXPECT_EQ(panel->Bounds(), (platform::Rect{277, 180, 446, 340}));

    ASSERT_TRUE(panel->Header);
    EXPECT_EQ(panel->Header->Text(), "HEADER IS HERE!");
    EXPECT_EQ(panel->Header->FontSize(), 24);
    EXPECT_EQ(panel->Header->Top(), 15);
    EXPECT_EQ(panel->Header->Left(), (446 - panel->Header->Width()) / 2);
    ASSERT_TRUE(panel->Body);
    EXPECT_EQ(panel->Body->Bounds(), (platform::Rect{20, 70, 406, 270}));
    EXPECT_TRUE(panel->Body->Multiline());
    EXPECT_EQ(panel->Body->TextColor(), 0x000000u);
    EXPECT_TRUE(panel->ValueDictionary.Count() == 0);

    // The window grows by one pixel: the odd difference is halved with the fraction dropped.
    layer->Reposition({0, 0, 1001, 700});
    EXPECT_EQ(panel->Left(), 277);
}

TEST_F(PopupTest, BuildersPlaceButtonsLinksFieldsAndLabelsOnTheFixedGeometry) {
    auto panel = OrvixPopup::Create(true, true);
    const auto early = panel->AddLinkText("early", 50);
    EXPECT_EQ(early->Left(), 0);
    EXPECT_EQ(early->Top(), 0);
    EXPECT_EQ(early->TextAlign(), FlatUILabel::Alignment::Left);

    const auto first = panel->AddButton("OK", 100, UITheme::OrangeCapsuleStyle(0));
    const auto second = panel->AddButton("Cancel", 120, UITheme::DarkCapsuleStyle(0));
    EXPECT_EQ(first->Bounds(), (platform::Rect{326, 284, 100, 36}));
    EXPECT_EQ(second->Bounds(), (platform::Rect{186, 284, 120, 36}));
    const auto link = panel->AddLinkText("Help", 80);
    EXPECT_EQ(link->Left(), 96);
    EXPECT_EQ(link->TextAlign(), FlatUILabel::Alignment::Right);
    EXPECT_EQ(link->Top(), 284 + (36 - link->Height()) / 2);

    for (int i = 1; i <= 3; ++i) {
        const auto field = panel->AddField("cue", 100 + 40 * i, 30);
        EXPECT_EQ(field->Bounds(), (platform::Rect{20, 100 + 40 * i, 406, 30}));
        EXPECT_TRUE(field->CueTextRight());
        EXPECT_EQ(field->CueColor(), 0x808080u);
    }

    const auto label = panel->AddLabel("label", 50, 90);
    EXPECT_EQ(label->Bounds(), (platform::Rect{50, 90, 406, 340 - 70}));
    EXPECT_EQ(panel->Labels.size(), 1u);

    const auto bare = OrvixPopup::Create(false, false);
    EXPECT_FALSE(bare->Header);
    EXPECT_FALSE(bare->Body);
    EXPECT_EQ(bare->AddLabel("tall", 20, 0)->Height(), 340);
}

TEST_F(PopupTest, AddingAHeaderAgainClosesThePlaceholder) {
    auto panel = OrvixPopup::Create(false, true);
    const auto placeholder = panel->Header;
    const auto real = panel->AddHeader("Real caption");
    EXPECT_TRUE(placeholder->Closed());
    EXPECT_EQ(panel->Header, real);
    EXPECT_EQ(panel->Children().size(), 1u);
}

TEST_F(PopupTest, LabelsAndLinksAreReadableOnThePanelFill) {
    auto panel = OrvixPopup::Create(true, true);
    panel->AddButton("OK", 100, UITheme::OrangeCapsuleStyle(0));
    for (const platform::Colour colour :
         {panel->AddLabel("label", 20, 90)->TextColor(), panel->AddLinkText("link", 80)->TextColor()})
        EXPECT_GE(Contrast(colour & 0xFFFFFF, OrvixPopup::kFillColor), 4.5) << std::hex << colour;
}

TEST_F(PopupTest, ShowPanelReplacesTheCurrentPanelAndResetBringsBackTheFirst) {
    auto a = OrvixPopup::Create(true, true);
    auto b = OrvixPopup::Create(false, true);
    b->SetWidth(300);
    popups.AddPopup(*root, a);
    const auto layer = popups.PopupLayer();
    a->ChangeState(b);
    EXPECT_TRUE(a->Closed());
    EXPECT_EQ(layer->CurrentPanel(), b);
    EXPECT_EQ(layer->StartingPanel(), a);
    EXPECT_EQ(b->Left(), 350);
    EXPECT_FALSE(layer->Closed()) << "a replaced panel leaves its layer open";

    b->Reset();
    EXPECT_EQ(layer->CurrentPanel(), a);
    EXPECT_TRUE(b->Closed());
    EXPECT_EQ(a->Bounds(), (platform::Rect{277, 180, 446, 340}));

    popups.AddPopup(*root, b);
    EXPECT_EQ(popups.PopupLayer(), layer) << "a second popup shows in the same layer";
    EXPECT_EQ(layer->CurrentPanel(), b);
}

TEST_F(PopupTest, ClosingTheLayerClosesItsPanelAndTheNextPopupMakesANewLayer) {
    auto panel = OrvixPopup::Create(true, true);
    popups.AddPopup(*root, panel);
    const auto layer = popups.PopupLayer();
    popups.ClosePopupLayer();
    EXPECT_TRUE(layer->Closed());
    EXPECT_TRUE(panel->Closed());
    EXPECT_FALSE(popups.PopupLayer());
    popups.ClosePopupLayer(); // nothing to close

    popups.AddPopup(*root, OrvixPopup::Create(true, true));
    EXPECT_TRUE(popups.PopupLayer());
    EXPECT_NE(popups.PopupLayer(), layer);
}

TEST_F(PopupTest, APanelThatClosesItselfClosesItsDimmingLayer) {
    auto panel = OrvixPopup::Create(true, true);
    popups.AddPopup(*root, panel);
    const auto layer = popups.PopupLayer();
    panel->ValueDictionary.SetValue("action", std::string("cancel"));
    panel->Close();
    EXPECT_TRUE(layer->Closed()) << "the window must not stay dimmed and blocked";
    EXPECT_FALSE(popups.PopupLayer());
    EXPECT_EQ(panel->ValueDictionary.Lookup<std::string>("action", {}), "cancel");

    auto next = OrvixPopup::Create(true, true);
    popups.AddPopup(*root, next);
    ASSERT_TRUE(popups.PopupLayer());
    EXPECT_EQ(popups.PopupLayer()->CurrentPanel(), next);
    EXPECT_FALSE(next->Closed());
}

TEST_F(PopupTest, AnOpenerThatClosesTheLayerFromTheCloseEventEndsBoth) {
    auto panel = OrvixPopup::Create(true, true);
    popups.AddPopup(*root, panel);
    const auto layer = popups.PopupLayer();
    int closes = 0;
    panel->CloseHandlers().Add([&](OrvixPopup&) {
        ++closes;
        popups.ClosePopupLayer();
    });
    panel->Close();
    EXPECT_TRUE(layer->Closed());
    EXPECT_TRUE(panel->Closed());
    EXPECT_FALSE(popups.PopupLayer());
    EXPECT_GE(closes, 1);
}

TEST_F(PopupTest, NilAndCastFailuresAreLoggedAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    auto layer = std::make_shared<OrvixPopupLayer>(OrvixPopup::Create(true, true));
    auto orphan = OrvixPopup::Create(true, true);
    auto plainParent = std::make_shared<testsupport::RecordingFlatObject>("plain", log);
    auto adopted = OrvixPopup::Create(true, true);
    plainParent->AddChild(adopted);
    const Case cases[] = {
        {"RecenterPanel without a panel", [&] { layer->RecenterPanel(); }},
        {"ShowPanel of nil", [&] { layer->ShowPanel(nullptr); }},
        {"Center without a parent", [&] { orphan->Center(); }},
        {"ChangeState without a parent", [&] { orphan->ChangeState(OrvixPopup::Create(false, false)); }},
        {"Reset without a parent", [&] { orphan->Reset(); }},
        {"ChangeState under another parent", [&] { adopted->ChangeState(OrvixPopup::Create(false, false)); }},
        {"Reset under another parent", [&] { adopted->Reset(); }},
    };
    for (const auto& c : cases) {
        const auto before = AppLog::Lines().size();
        EXPECT_NO_THROW(c.act()) << c.name;
        EXPECT_GT(AppLog::Lines().size(), before) << c.name << " is logged";
    }
    EXPECT_FALSE(layer->CurrentPanel());
    EXPECT_EQ(orphan->Bounds(), (platform::Rect{0, 0, 446, 340}));
    EXPECT_EQ(adopted->Parent(), plainParent);
    EXPECT_EQ(plainParent->Children().size(), 1u);
}

TEST_F(PopupTest, LogoComesFromTheSharedCacheAndReturnsAfterBeingCleared) {
    auto a = OrvixPopup::Create(true, true);
    auto b = OrvixPopup::Create(true, true);
    const auto logo = a->LogoTexture();
    ASSERT_TRUE(logo);
    EXPECT_EQ(b->LogoTexture(), logo);
    const auto other = TextureManager::GetTexture(AssetLibrary::MainCloseWindow(), 0xFF000000, -1, -1);
    a->SetLogoTexture(other);
    EXPECT_EQ(a->LogoTexture(), other);
    a->SetLogoTexture(nullptr);
    EXPECT_EQ(a->LogoTexture(), logo);
}

TEST_F(PopupTest, SignInSubmitsItsValuesClosesItsLayerAndHandsThePasswordOverOnce) {
    auto login = OrvixPopup::Create<LoginPanel>();
    EXPECT_EQ(login->Width(), 510);
    EXPECT_EQ(login->Height(), 260);
    ASSERT_EQ(login->Buttons().size(), 3u);
    for (const auto& button : login->Buttons())
        EXPECT_EQ(button->Width(), (510 - 80) / 3);
    EXPECT_TRUE(login->PasswordField()->Password());

    popups.AddPopup(*root, login);
    const auto layer = popups.PopupLayer();
    login->EmailField()->SetText("ann@example.org");
    login->PasswordField()->SetText("s3cret");
    login->Submit();

    EXPECT_TRUE(layer->Closed());
    EXPECT_EQ(login->ValueDictionary.Lookup<std::string>("action", {}), "login");
    EXPECT_EQ(login->ValueDictionary.Lookup<std::string>("email", {}), "ann@example.org");
    EXPECT_EQ(login->TakePassword(), "s3cret");
    EXPECT_FALSE(login->ValueDictionary.HasKey("password")) << "the password must not stay in the result";
    EXPECT_EQ(login->TakePassword(), "");
}

TEST_F(PopupTest, ALayerMadeWithoutAPanelStartsWithSignIn) {
    auto layer = std::make_shared<OrvixPopupLayer>();
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginPanel>(layer->StartingPanel()));
}

TEST_F(PopupTest, ThePanelPaintsItsFillLogoAndBorderAndTheLayerTakesEveryPress) {
    auto panel = OrvixPopup::Create(true, true);
    testsupport::RecordingGraphicsContext g;
    panel->HandlePaint(g);
    ASSERT_FALSE(g.calls.empty());
    EXPECT_EQ(g.calls.front().name, "FillRect");
    EXPECT_EQ(g.calls.front().args, (std::vector<int>{0, 0, 446, 340}));
    EXPECT_EQ(g.calls.front().colour, OrvixPopup::kFillColor);
    ASSERT_EQ(g.draws.size(), 1u);
    EXPECT_TRUE(g.draws[0].texture);
    EXPECT_EQ(g.draws[0].destX, 10);
    EXPECT_EQ(g.draws[0].destY, 10);
    const auto border = g.calls.back();
    EXPECT_EQ(border.colour, OrvixPopup::kBorderColor);
    EXPECT_EQ(border.pen, 1);

    const auto beneath =
        testsupport::RecordingFlatObject::AddTo(root->FlatUI(), "beneath", {0, 0, 1000, 700}, log);
    beneath->takeMouseDown = true;
    popups.AddPopup(*root, panel);
    root->Event_MouseDown({5, 5}, false);
    root->Event_MouseUp({5, 5});
    EXPECT_EQ(beneath->Count("MouseDown"), 0);
}

} // namespace
