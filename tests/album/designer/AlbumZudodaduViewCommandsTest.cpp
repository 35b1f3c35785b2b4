// The album designer view's spread operations and keys as the user reaches them: through its
// buttons and the key and mouse dispatch of the interface tree.
#include "../AlbumFixture.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/PlacedOnCanvas.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/designer/AlbumZudodaduView.h"
#include "album/planner/AlbumPlannerView.h"
#include "canvas/controls/CanvasTextControl.h"
#include "core/drawing/Texture.h"
#include "core/events/EventManager.h"
#include "model/dropzones/Pagemold.h"
#include "model/page/CanvasText.h"
#include "model/project/History.h"
#include "model/project/PatternImage.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Clock.h"
#include "platform/GuiSession.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/FakeClock.h"
#include "support/Notices.h"
#include "support/ScriptedDialogs.h"
#include "support/SingletonSession.h"
#include "support/StorageWiring.h"
#include "support/TextItemState.h"
#include "ui/dialogs/FlatUINotification.h"
#include "ui/minimenu/FontSubMenu.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"
#include "ui/minimenu/TextEntryPanel.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CircleButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace albumfixtures;

namespace {

class ActivatedView : public AlbumZudodaduView {
public:
    using AlbumZudodaduView::AlbumZudodaduView;
    using AlbumZudodaduView::Event_ViewActivated;
};

class AlbumZudodaduViewCommandsTest : public AlbumTest {
protected:
    AlbumZudodaduViewCommandsTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        parent->Reposition({0, 0, 1400, 900});
        album = OpenAlbum(Size(12, 6, 30));
        for (int i = 0; i < 3; ++i)
            AddSpread(*album);
        parent->AddChild(view);
        view->Event_ViewActivated();
    }
    ~AlbumZudodaduViewCommandsTest() override { platform::SetClock(nullptr); }

    // The messages of the notifications shown so far, oldest first.
    std::vector<std::string> Notices() const { return testsupport::NoticesUnder(*parent); }
    std::shared_ptr<MiniMenuButton> CanvasButton(const std::string& tip) const {
        for (const auto& child : view->CanvasControls()->Children())
            if (child->ToolTip() == tip)
                return std::dynamic_pointer_cast<MiniMenuButton>(child);
        return nullptr;
    }
    void Click(const std::string& tip) {
        const auto button = CanvasButton(tip);
        ASSERT_NE(button, nullptr) << tip;
        button->Action().Raise(*button);
    }

    bool Press(const std::string& key, std::vector<GlobalDefs::EnumKeyboardModifier> modifiers = {}) {
        clock->AdvanceMilliseconds(200);
        return view->KeyDown(KeyEvent{key, std::move(modifiers)});
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    // What the view's copy-list service hands on to, while a test sets it.
    ModuleServices::CopyListOpener copyList;
    std::shared_ptr<ActivatedView> view = std::make_shared<ActivatedView>(
        testsupport::SingletonSession(),
        ModuleServices{.OpenCopyList = [this](const std::vector<std::shared_ptr<Image>>& images) {
            if (copyList)
                copyList(images);
        }});
    std::shared_ptr<Album> album;
};

TEST_F(AlbumZudodaduViewCommandsTest, AddSpreadButtonShowsTheNewSpreadAndUndoTakesItAwayAgain) {
    view->PlannerPageDoubleclicked(0);
    ASSERT_TRUE(view->Canvas()->Visible());
    const auto first = album->Pages[0];
    view->AddSpreadButton()->Action().Raise(*view->AddSpreadButton());
    ASSERT_EQ(album->Pages.size(), 4u);
    const auto added = album->Pages[1];
    EXPECT_EQ(view->Canvas()->Page(), added);
    EXPECT_EQ(view->Planner()->Pages().size(), 5u) << "four pages and the empty tile";

    // An edit on the new spread, then two undos: the edit, then the spread itself.
    clock->AdvanceMilliseconds(200);
    History::Record();
    AddZone(*added, {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    view->Undo();
    ASSERT_EQ(album->Pages.size(), 4u);
    EXPECT_TRUE(ZonesOf(*album->Pages[1]).empty());
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[1]) << "the copy of the spread shown";
    view->Undo();
    ASSERT_EQ(album->Pages.size(), 3u);
    EXPECT_EQ(view->Canvas()->Page()->Id(), first->Id()) << "back on the spread it was added after";
    EXPECT_EQ(view->Planner()->Pages().size(), 4u);
    view->Redo();
    ASSERT_EQ(album->Pages.size(), 4u);
    EXPECT_EQ(album->Pages[1]->Id(), added->Id());
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[1]) << "the redo shows the spread it brought back";

    view->NextButton()->Action().Raise(*view->NextButton());
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[2]);
}

TEST_F(AlbumZudodaduViewCommandsTest, KeysReachTheViewAfterItsChildren) {
    view->PlannerPageDoubleclicked(2);
    const auto zone = AddZone(*album->Pages[2], {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    view->Canvas()->SetSelectedChild(zone);

    EXPECT_TRUE(Press("d"));
    EXPECT_EQ(ZonesOf(*album->Pages[2]).size(), 2u);
    EXPECT_TRUE(Press(std::string(1, '\x1d')));
    EXPECT_EQ(view->Canvas()->Page(), album->Pages[0]) << "Right on the last spread wraps";

    EXPECT_TRUE(Press("v"));
    ASSERT_TRUE(view->Planner()->Visible());
    view->Planner()->SetSelectedPageIndex(1);
    EXPECT_TRUE(Press("D", {GlobalDefs::EnumKeyboardModifier::Shift}));
    EXPECT_EQ(album->Pages.size(), 4u);
    EXPECT_EQ(view->Planner()->Pages().size(), 5u);
    EXPECT_EQ(view->Planner()->SelectedPageIndex(), 1);
}

TEST_F(AlbumZudodaduViewCommandsTest, BackgroundColourIsAskedForAndACancelLeavesNoUndoStep) {
    view->PlannerPageDoubleclicked(1);
    const auto page = album->Pages[1];
    dialogs->QueueColor(std::nullopt);
    view->Actions().BackgroundButton();
    EXPECT_EQ(page->GetBackgroundColor(), album->Pages[0]->GetBackgroundColor());
    EXPECT_EQ(History::SnapshotCount(), 0u);

    dialogs->QueueColor(platform::Colour{0x336699});
    view->Actions().BackgroundButton();
    EXPECT_EQ(page->GetBackgroundColor(), Color{0x336699});
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumZudodaduViewCommandsTest, PressOnTheBackgroundDeselects) {
    view->PlannerPageDoubleclicked(0);
    const auto zone = AddZone(*album->Pages[0], {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    view->Canvas()->SetSelectedChild(zone);
    EXPECT_TRUE(view->MouseDown(MouseEvent{{2, view->Height() / 2}}));
    EXPECT_FALSE(view->Canvas()->SelectedChild());
}

} // namespace

TEST_F(AlbumZudodaduViewCommandsTest, TheCanvasMenuFlipsTheShownSpread) {
    view->PlannerPageDoubleclicked(1);
    const auto zone = AddZone(*album->Pages[1], {Landscape()}, 0.1, 0.1, 0.3, 0.3);
    const auto children = view->CanvasControls()->Children();
    std::vector<std::string> tips;
    for (const auto& child : children)
        tips.push_back(child->ToolTip());
    ASSERT_EQ(tips, (std::vector<std::string>{
                        AlbumZudodaduView::kToggleLoupeToolTip, AlbumZudodaduView::kFlipToolTip,
                        AlbumZudodaduView::kTextToolTip, AlbumZudodaduView::kBackgroundToolTip,
                        AlbumZudodaduView::kPinPageToolTip, AlbumZudodaduView::kToggleGuidesToolTip,
                        AlbumZudodaduView::kLayoutsToolTip}));

    auto flip = std::dynamic_pointer_cast<MiniMenuButton>(children[1]);
    ASSERT_NE(flip, nullptr);
    flip->Action().Raise(*flip);
    EXPECT_NEAR(zone->LeftPercent(), 0.6, 1e-9);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(AlbumZudodaduViewCommandsTest, CopyListCommandListsThePhotosTheAlbumsFramesShow) {
    std::vector<std::shared_ptr<Image>> listed;
    int opened = 0;
    copyList = [&](const std::vector<std::shared_ptr<Image>>& images) {
        listed = images;
        ++opened;
    };
    const auto first = Landscape();
    const auto second = Portrait();
    AddZone(*album->Pages[0], {first}, 0.1, 0.1, 0.3, 0.3);
    AddZone(*album->Pages[2], {second, first}, 0.5, 0.1, 0.3, 0.3);

    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kCopyListEvent)));
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(listed.size(), 2u) << "each photo once, however many frames show it";
    EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), second), listed.end());

    // A view made without an opener answers the command, which then does nothing.
    const auto without = std::make_shared<ActivatedView>(testsupport::SingletonSession());
    parent->AddChild(without);
    without->Event_ViewActivated();
    bus.FireEvent(std::make_shared<EventObject>(std::string(AlbumZudodaduView::kCopyListEvent)));
    EXPECT_EQ(opened, 1);
}

namespace {

class PinnedDesignsTest : public AlbumZudodaduViewCommandsTest {
protected:
    PinnedDesignsTest() {
        std::string error;
        EXPECT_TRUE(ApplicationSchema::WriteSeed(testsupport::Connections(), appFile, "pin-test-key", error))
            << error;
        PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), testsupport::Connections(), appFile, "pin-test-key"));
        SettingsManager::ResetForTesting();
        view->PlannerPageDoubleclicked(1);
    }
    ~PinnedDesignsTest() override {
        PersistenceManager::Instance().UseAccess(nullptr);
        testsupport::Connections()->CloseAllDatabaseConnections();
    }
    std::filesystem::path appFile = home.Root() / "ApplicationDb.osa";
};

} // namespace

TEST_F(PinnedDesignsTest, ThePinButtonSavesUpToFiftyDesignsAndThenSaysWhyNot) {
    AddZone(*album->Pages[1], {Landscape()}, 0.1, 0.1, 0.5, 0.5);
    for (int i = 0; i < 49; ++i) {
        auto design = std::make_shared<Pagemold>(PersistenceManager::Instance());
        design->Save(SaveFlags::None);
    }
    Click(AlbumZudodaduView::kPinPageToolTip);
    auto saved = Pagemold::GetPagemolds(PersistenceManager::Instance());
    ASSERT_EQ(saved.size(), 50u);
    const auto pinned = std::find_if(saved.begin(), saved.end(), [](const auto& d) { return d->Pinned; });
    ASSERT_NE(pinned, saved.end());
    EXPECT_EQ((*pinned)->Name, AlbumZudodaduView::kNewPagemoldName);
    ASSERT_EQ((*pinned)->DropZones.size(), 1u);
    EXPECT_TRUE((*pinned)->DropZones[0]->MainImage());
    EXPECT_EQ(Notices(), (std::vector<std::string>{AlbumZudodaduView::kPagePinned}));

    Click(AlbumZudodaduView::kPinPageToolTip);
    EXPECT_EQ(Pagemold::GetPagemolds(PersistenceManager::Instance()).size(), 50u);
    EXPECT_EQ(Notices().back(), AlbumZudodaduView::kTooManyPagesPinned);
    EXPECT_EQ(History::SnapshotCount(), 0u) << "pinning changes no page";
}

TEST_F(PinnedDesignsTest, ADesignThatCannotBeSavedIsReportedAndTheProgramGoesOn) {
    PersistenceManager::Instance().UseAccess(nullptr);
    testsupport::Connections()->CloseAllDatabaseConnections();
    std::filesystem::remove(appFile);
    PersistenceManager::Instance().UseAccess(
        std::make_shared<FileDatabaseAccess>(PersistenceManager::Instance(), testsupport::Connections(),
                                             home.Root() / "missing" / "App.osa", "pin-test-key"));
    SettingsManager::ResetForTesting();
    view->Actions().PinPage();
    EXPECT_EQ(Notices(), (std::vector<std::string>{AlbumZudodaduView::kPinFailed}));
}

TEST_F(AlbumZudodaduViewCommandsTest, TheTextButtonAddsACustomTextAreaToTheShownSpread) {
    view->PlannerPageDoubleclicked(2);
    const auto before = album->Pages[2]->Children().size();
    Click(AlbumZudodaduView::kTextToolTip);
    ASSERT_EQ(album->Pages[2]->Children().size(), before + 1);
    const auto text = std::dynamic_pointer_cast<CanvasText>(album->Pages[2]->Children().back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), AlbumZudodaduView::kCustomTextArea);
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

// Every edit of a text on the designer's canvas, made through the text's editor as the
// photographer makes it, is one step of the page's history: the view's undo takes back that edit
// and nothing before it, its redo makes it again, and the page's thumbnail shows the edit.
TEST_F(AlbumZudodaduViewCommandsTest, EachTextEditIsOneStepOfThePageThatUndoTakesBackAndRedoMakesAgain) {
    RegisterCanvasTextControl();
    view->PlannerPageDoubleclicked(0);
    const auto page = album->Pages[0];
    const auto& canvas = view->Canvas();
    ASSERT_EQ(canvas->Page(), page);
    AddZone(*page, {Landscape()}, 0.6, 0.1, 0.3, 0.3);
    Click(AlbumZudodaduView::kTextToolTip);
    const auto state = [&] {
        std::string items;
        for (const auto& child : page->Children())
            if (const auto text = std::dynamic_pointer_cast<CanvasText>(child))
                items += testsupport::TextItemState(*text) + " | ";
            else
                items += "zone | ";
        return items;
    };
    // Undo and redo put copies of the page's items on it: the text is found and selected afresh.
    const auto selectText = [&]() -> std::shared_ptr<CanvasTextControl> {
        for (const auto& child : page->Children())
            if (child->CanvasItemType() == GlobalDefs::EnumCanvasItemType::Text) {
                canvas->SetSelectedChild(child);
                return std::dynamic_pointer_cast<CanvasTextControl>(canvas->ChildControls());
            }
        return nullptr;
    };
    enum Button { kFont, kRotate, kLayers, kAlign, kBold, kItalic, kSize, kColour, kEdit, kClose };
    const auto press = [](CanvasTextControl& control, Button which) {
        const auto button = std::dynamic_pointer_cast<MiniMenuButton>(control.Menu()->Children().at(which));
        ASSERT_TRUE(button);
        button->Action().Raise(*button);
    };
    const auto later = [&] { clock->AdvanceMilliseconds(1000); };
    const std::vector<std::pair<const char*, std::function<void(CanvasTextControl&)>>> edits{
        {"a run of typing",
         [&](CanvasTextControl& control) {
             press(control, kEdit);
             const auto entry = std::dynamic_pointer_cast<TextEntryPanel>(control.DropDown());
             ASSERT_TRUE(entry);
             for (const char* words : {"J", "Ja", "Jane & Tom"}) {
                 later();
                 entry->TextChanged().Raise(words);
             }
         }},
        {"the size slider's moves",
         [&](CanvasTextControl& control) {
             press(control, kSize);
             ASSERT_TRUE(control.DropDown());
             const auto slider =
                 std::dynamic_pointer_cast<FontSizeMenuItem>(control.DropDown()->Children().at(0));
             ASSERT_TRUE(slider);
             for (const double points : {30.0, 36.0, 48.0}) {
                 later();
                 slider->ValueChanged().Raise(*slider, points);
             }
         }},
        {"a font",
         [&](CanvasTextControl& control) {
             press(control, kFont);
             const auto fonts = std::dynamic_pointer_cast<FontSubMenu>(control.DropDown());
             ASSERT_TRUE(fonts);
             fonts->FontPicked().Raise("DejaVu Serif");
         }},
        {"bold", [&](CanvasTextControl& control) { press(control, kBold); }},
        {"italic", [&](CanvasTextControl& control) { press(control, kItalic); }},
        {"a colour",
         [&](CanvasTextControl& control) {
             const auto colour =
                 std::dynamic_pointer_cast<MiniMenuColorButton>(control.Menu()->Children().at(kColour));
             ASSERT_TRUE(colour);
             colour->ColorPicked().Raise(*colour, 0x336699);
         }},
        {"a quarter turn", [&](CanvasTextControl& control) { press(control, kRotate); }},
        {"behind the photograph",
         [&](CanvasTextControl& control) {
             press(control, kLayers);
             ASSERT_TRUE(control.DropDown());
             const auto toBack = control.DropDown()->Buttons().at(3);
             toBack->Action().Raise(*toBack);
         }},
        {"aligned to the left",
         [&](CanvasTextControl& control) {
             press(control, kAlign);
             ASSERT_TRUE(control.DropIconMenu());
             const auto left =
                 std::dynamic_pointer_cast<MiniMenuButton>(control.DropIconMenu()->Children().at(3));
             ASSERT_TRUE(left);
             left->Action().Raise(*left);
         }},
        {"a drag of the box by its frame",
         [&](CanvasTextControl& control) {
             const auto box = testsupport::Placed(canvas, control.HandledTextBox());
             const platform::Point line{static_cast<int>(box->Left() + box->Width() / 2),
                                        static_cast<int>(box->Top()) - 4};
             canvas->MouseDown({line});
             for (const int step : {10, 20, 40}) {
                 later();
                 canvas->MouseDrag({{line.X + step, line.Y + step}});
             }
             canvas->MouseUp({{line.X + 40, line.Y + 40}});
         }},
        {"deleted", [&](CanvasTextControl& control) { press(control, kClose); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        later();
        canvas->SetFrameInputSuppressed(false);
        const auto control = selectText();
        ASSERT_TRUE(control);
        page->SetThumbnail(std::make_shared<Texture>(4, 4));
        const auto before = state();
        edit(*control);
        const auto after = state();
        EXPECT_NE(after, before);
        EXPECT_EQ(page->Thumbnail(), nullptr) << "the planner's tile of the page would not show the edit";
        EXPECT_TRUE(Press("z", {GlobalDefs::EnumKeyboardModifier::Control}));
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(
            Press("z", {GlobalDefs::EnumKeyboardModifier::Control, GlobalDefs::EnumKeyboardModifier::Shift}));
        EXPECT_EQ(state(), after);
    }
    CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::Text, nullptr);
}

TEST_F(AlbumZudodaduViewCommandsTest, RemovingPatternBackgroundsReachesEveryPageOfTheAlbum) {
    const Guid builtIn("2100ff00-1373-4770-9ea3-3aea032e78ed");
    const Guid unknown;
    for (const auto& [page, id] :
         {std::pair{album->Pages[0], builtIn}, std::pair{album->Pages[2], unknown}}) {
        auto zone = AddZone(*page, {std::make_shared<PatternImage>(nullptr, nullptr, id)});
        zone->SetBackgroundDZ(true, {});
    }
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kPatternRemovedFromAllPages));
    EXPECT_TRUE(ZonesOf(*album->Pages[0]).empty());
    EXPECT_EQ(ZonesOf(*album->Pages[2]).size(), 1u) << "only the built-in patterns are found";
}

TEST_F(AlbumZudodaduViewCommandsTest, AChosenPatternBecomesEveryPagesBackgroundUntilRemoved) {
    const Guid builtIn("2100ff00-1373-4770-9ea3-3aea032e78ed");
    bus.FireEvent(std::make_shared<AlbumBackgroundSelectedEvent>(
        std::make_shared<PatternImage>(nullptr, nullptr, builtIn)));
    for (const auto& page : album->Pages) {
        const auto zones = ZonesOf(*page);
        ASSERT_EQ(zones.size(), 1u);
        EXPECT_TRUE(zones[0]->BackgroundDZ());
        ASSERT_EQ(zones[0]->ImageFrames().size(), 1u);
        EXPECT_EQ(zones[0]->ImageFrames()[0]->ImageId(), builtIn);
    }
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kPatternRemovedFromAllPages));
    for (const auto& page : album->Pages)
        EXPECT_TRUE(ZonesOf(*page).empty());
}
