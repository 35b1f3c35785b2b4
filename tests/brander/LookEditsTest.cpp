// Every edit of a look (its bar, logo and texts) is one undo step that an undo takes back whole
// and a redo makes again, and answers where the look was drawn on the canvas before and is drawn
// now; an edit that changes nothing records nothing, and a run of like edits of one element (a
// drag, an opacity slider) is one step.
#include "BranderFixture.h"

#include "looks/drawing/LookDrawing.h"
#include "looks/edits/LookEdits.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RectText.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

namespace {

using namespace branderfixtures;

// What the look stores, element by element.
std::string Fields(const BranderLook& look) {
    std::ostringstream text;
    text << "bar " << look.ShowBar << " " << std::hex << look.BarColor.value << std::dec << " "
         << look.BarCorner << " " << look.BarY << " " << look.BarSize << " | logo " << look.ShowLogo << " "
         << look.PersonalLogo << " " << (look.Logo() ? look.Logo()->Width() : 0) << " " << look.LogoAnchorType
         << " " << look.LogoCorner() << " " << look.LogoX << " " << look.LogoY << " " << look.LogoSize()
         << " " << look.LogoRotation() << " " << look.LogoOpacity;
    for (const auto& t : look.Texts)
        text << " | text " << t->Id().GuidString() << " " << t->RawText() << " " << t->Font() << " "
             << t->Bold() << t->Italic() << " " << std::hex << t->TextColor().value << std::dec << " "
             << t->Rotation() << " " << t->Opacity << " " << t->AnchorType << " " << t->Corner << " "
             << t->XPercent << " " << t->YPercent << " " << t->LineHeightPercent();
    return text.str();
}

bool Covered(const std::vector<platform::Rect>& areas, const platform::Rect& drawn) {
    return std::any_of(areas.begin(), areas.end(), [&](const platform::Rect& area) {
        return area.Left <= drawn.Left && area.Top <= drawn.Top && area.Right() >= drawn.Right() &&
               area.Bottom() >= drawn.Bottom();
    });
}

class LookEditsTest : public LookOnCanvasTest {
protected:
    // A look with its bar half transparent, its logo half faded at the work area's top left and a
    // text, laid out on a 600 x 400 photograph, and the history following it.
    void Fresh() {
        History::Reset();
        look = std::make_shared<BranderLook>(PersistenceManager::Instance());
        look->ShowBar = true;
        look->BarColor = Color(0x80336699);
        ShowLogoAtTopLeft(*look);
        look->LogoOpacity = 0.5;
        text = std::make_shared<BranderText>(PersistenceManager::Instance());
        text->LookId = look->Id().GuidString();
        text->SetRawText("studio north");
        text->SetLineHeightPercent(0.1);
        text->XPercent = 0.3;
        text->YPercent = 0.3;
        text->Opacity = 0.5;
        look->Texts.push_back(text);
        Show(600, 400);
        LookDrawing::Layout(*look, *canvas);
        History::SetTarget(look, false);
        Later();
    }
    static platform::Rect Moved(const platform::Rect& r, int dx, int dy) {
        return {r.Left + dx, r.Top + dy, r.Width, r.Height};
    }

    std::shared_ptr<BranderText> text;
};

TEST_F(LookEditsTest, EachEditIsOneUndoStepGivenBackWholeAndAnswersWhereTheLookWasAndIsDrawn) {
    struct Case {
        const char* name;
        std::function<LookChange()> edit;
        // Where the element edited is drawn, as the last layout left it (nothing: none to check).
        std::function<std::optional<platform::Rect>()> drawn;
    };
    const auto bar = [&] { return look->ShowBar ? look->BarArea : std::nullopt; };
    const auto logo = [&] { return look->ShowLogo ? look->LogoArea : std::nullopt; };
    const auto words = [&]() -> std::optional<platform::Rect> {
        return std::find(look->Texts.begin(), look->Texts.end(), text) != look->Texts.end() ? text->TextArea()
                                                                                            : std::nullopt;
    };
    LookHost* host = canvas.get();
    const std::vector<Case> cases{
        {"the bar's colour", [&] { return LookEdits::SetBarColour(*look, host, Color(0x00FF8800)); }, bar},
        {"the bar's transparency", [&] { return LookEdits::SetBarTransparency(*look, host, 200); }, bar},
        {"the bar made opaque", [&] { return LookEdits::MakeBarOpaque(*look, host); }, bar},
        {"the bar's button", [&] { return LookEdits::ToggleBar(*look, host); }, bar},
        {"the bar hidden", [&] { return LookEdits::HideBar(*look, host); }, bar},
        {"the logo moved",
         [&] { return LookEdits::PlaceLogo(*look, *canvas, Moved(*look->LogoArea, 40, 30), ItemDrag::Move); },
         logo},
        {"the logo resized",
         [&] {
             const auto& r = *look->LogoArea;
             return LookEdits::PlaceLogo(*look, *canvas, {r.Left, r.Top, r.Width / 2, r.Height / 2},
                                         ItemDrag::Resize, r.Height / 2);
         },
         logo},
        {"the logo's opacity", [&] { return LookEdits::SetLogoOpacity(*look, host, 0.8); }, logo},
        {"the logo made opaque", [&] { return LookEdits::MakeLogoOpaque(*look, host); }, logo},
        {"the logo turned", [&] { return LookEdits::TurnLogo(*look, host); }, logo},
        {"the logo hidden", [&] { return LookEdits::HideLogo(*look, host); }, logo},
        {"a logo picked", [&] { return LookEdits::SetLogo(*look, host, platform::Picture::Create(80, 80)); },
         logo},
        {"a text added", [&] { return LookEdits::AddText(*look, host, "Text"); }, words},
        {"the text moved",
         [&] {
             return LookEdits::PlaceText(*look, *canvas, text, Moved(*text->TextArea(), -30, 20),
                                         ItemDrag::Move);
         },
         words},
        {"the text resized",
         [&] {
             const auto& r = *text->TextArea();
             return LookEdits::PlaceText(*look, *canvas, text, {r.Left, r.Top, r.Width * 2, r.Height * 2},
                                         ItemDrag::Resize, r.Height * 2);
         },
         words},
        {"the text turned", [&] { return LookEdits::TurnText(*look, host, text); }, words},
        {"the text bold", [&] { return LookEdits::SetTextBold(*look, host, text, true); }, words},
        {"the text italic", [&] { return LookEdits::SetTextItalic(*look, host, text, true); }, words},
        {"the text's colour", [&] { return LookEdits::SetTextColour(*look, host, text, Color(0xCC0000)); },
         words},
        {"the text's words", [&] { return LookEdits::SetTextWords(*look, host, text, "Studio North"); },
         words},
        {"the text's font", [&] { return LookEdits::SetTextFont(*look, host, text, "Serif"); }, words},
        {"the text's opacity", [&] { return LookEdits::SetTextOpacity(*look, host, text, 0.9); }, words},
        {"the text made opaque", [&] { return LookEdits::MakeTextOpaque(*look, host, text); }, words},
        {"the text removed", [&] { return LookEdits::RemoveText(*look, host, text); }, words},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const auto before = Fields(*look);
        const auto wasDrawn = c.drawn();

        const auto change = c.edit();
        ASSERT_TRUE(change.Made);
        const auto after = Fields(*look);
        EXPECT_NE(after, before);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        if (wasDrawn)
            EXPECT_TRUE(Covered(change.Areas, *wasDrawn))
                << "where it was: " << testsupport::RectText(*wasDrawn);
        // Laid out by the test as the canvas would at its next paint.
        LookDrawing::Layout(*look, *canvas);
        if (const auto isDrawn = c.drawn())
            EXPECT_TRUE(Covered(change.Areas, *isDrawn))
                << "where it is: " << testsupport::RectText(*isDrawn);

        History::Undo();
        EXPECT_EQ(Fields(*look), before);
        History::Redo();
        EXPECT_EQ(Fields(*look), after);
    }
}

// The buttons of the brander's and the collage's designers edit a look without a canvas: the step
// is taken, and the canvas lays the look out as it next paints.
TEST_F(LookEditsTest, TheBarsButtonShowsAClearBarOpaqueOnceThenSwitchesItAndATextPressAddsBlackArial) {
    Fresh();
    look->BarColor = Color(0xFF336699);
    look->ShowBar = false;
    const auto shown = LookEdits::ToggleBar(*look, nullptr);
    EXPECT_TRUE(shown.Made);
    EXPECT_TRUE(shown.Areas.empty());
    EXPECT_TRUE(look->ShowBar);
    EXPECT_EQ(look->BarColor.value, 0x00336699u);
    LookEdits::ToggleBar(*look, nullptr);
    EXPECT_FALSE(look->ShowBar);
    LookEdits::ToggleBar(*look, nullptr);
    EXPECT_TRUE(look->ShowBar);
    EXPECT_EQ(look->BarColor.value, 0x00336699u);
    look->BarColor = Color(0x80336699);
    LookEdits::ToggleBar(*look, nullptr);
    EXPECT_FALSE(look->ShowBar);
    EXPECT_EQ(look->BarColor.value, 0x80336699u) << "a bar not wholly clear keeps its transparency";

    look->Texts.clear();
    LookEdits::AddText(*look, nullptr, "Text");
    LookEdits::AddText(*look, nullptr, "Text");
    ASSERT_EQ(look->Texts.size(), 2u);
    for (const auto& added : look->Texts) {
        EXPECT_EQ(added->LookId, look->Id().GuidString());
        EXPECT_EQ(added->RawText(), "Text");
        EXPECT_EQ(added->Font(), "Arial");
        EXPECT_EQ(added->AnchorType, BranderLook::WorkArea);
        EXPECT_EQ(added->Corner, BranderLook::TopLeft);
        EXPECT_DOUBLE_EQ(added->XPercent, 0.2);
        EXPECT_DOUBLE_EQ(added->YPercent, 0.2);
        EXPECT_DOUBLE_EQ(added->LineHeightPercent(), 0.1);
        EXPECT_EQ(added->TextColor().value, 0x000000u);
    }
    EXPECT_NE(look->Texts[0]->Id(), look->Texts[1]->Id());
}

TEST_F(LookEditsTest, AnEditThatChangesNothingRecordsNothingAndARunOfOneElementIsOneStep) {
    Fresh();
    const auto loose = std::make_shared<BranderText>(PersistenceManager::Instance());
    const std::vector<std::pair<const char*, std::function<LookChange()>>> nothing{
        {"the bar's colour it has",
         [&] { return LookEdits::SetBarColour(*look, canvas.get(), Color(0x336699)); }},
        {"the text's words it has",
         [&] { return LookEdits::SetTextWords(*look, canvas.get(), text, "studio north"); }},
        {"the text's style it has", [&] { return LookEdits::SetTextBold(*look, canvas.get(), text, false); }},
        {"a text of another look", [&] { return LookEdits::TurnText(*look, canvas.get(), loose); }},
        {"a logo hidden twice",
         [&] {
             LookEdits::HideLogo(*look, canvas.get());
             History::Reset();
             History::SetTarget(look, false);
             return LookEdits::HideLogo(*look, canvas.get());
         }},
        {"no picture for the logo", [&] { return LookEdits::SetLogo(*look, canvas.get(), nullptr); }},
    };
    for (const auto& [name, edit] : nothing) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(edit().Made);
        EXPECT_EQ(History::SnapshotCount(), 0u);
    }

    Fresh();
    const auto before = Fields(*look);
    // The text dragged in three steps, then the logo's opacity slid in two, far apart in time.
    for (int step = 1; step <= 3; ++step) {
        clock->AdvanceMilliseconds(300);
        LookEdits::PlaceText(*look, *canvas, text, Moved(*text->TextArea(), 10, 0), ItemDrag::Move);
    }
    const auto dragged = Fields(*look);
    for (const double opacity : {0.7, 0.9}) {
        clock->AdvanceMilliseconds(300);
        LookEdits::SetLogoOpacity(*look, canvas.get(), opacity);
    }
    // The bar dragged: its drags take no step of their own.
    LookEdits::PlaceBar(*look, *canvas, Moved(*look->BarArea, 0, -50), ItemDrag::Move);
    EXPECT_EQ(History::SnapshotCount(), 2u);
    History::Undo();
    EXPECT_EQ(Fields(*look), dragged);
    History::Undo();
    EXPECT_EQ(Fields(*look), before);
}

} // namespace
