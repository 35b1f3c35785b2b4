// The room wizard and the room service over an open project: a photograph read from its file
// into a new room, measured, given its area and saved as one of the project's rooms; a room
// edited and the edit cancelled; rooms forgotten, or kept because walls show them or they ship
// with the program.
#include "GalleryFixture.h"

#include "core/events/EventListener.h"
#include "core/extensions/TextExtensions.h"
#include "gallery/data/GalleryData.h"
#include "gallery/rooms/AlignRoomStep.h"
#include "gallery/rooms/DetermineScaleStep.h"
#include "gallery/rooms/RoomService.h"
#include "gallery/rooms/RoomView.h"
#include "gallery/rooms/RoomViewHandle.h"
#include "gallery/rooms/RoomWizard.h"
#include "model/project/ProjectEvents.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "support/media/JpegFiles.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUINumberField.h"

#include <algorithm>
#include <fstream>

namespace {

using GD::RoomWizard::AlignRoomStep;
using GD::RoomWizard::DetermineScaleStep;
using GD::RoomWizard::RoomWizard;
using GD::Services::RoomService;

std::shared_ptr<FlatUIRoot::FlatUIRoot> RootOfSize(int width, int height) {
    auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
    fake->bounds = {0, 0, width, height};
    return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
}

class RoomWizardTest : public galleryfixtures::StoredGalleryTest {
protected:
    RoomWizardTest() {
        const auto token = listenerToken;
        for (const std::int32_t id :
             {EventIds::kImageRefsChanged, EventIds::kProjectItemUpdated, EventIds::kCanvasSizeChanged})
            bus.AddEventListener(EventListener(
                                     id, [this, id](const auto&) { events.push_back(id); }, token),
                                 false);
        service.RoomsModified().Add([this](RoomService&) { events.push_back(kRoomsModified); });
    }

    // A photograph of a living room as a camera makes it: 4800 x 3200, a pale wall over a
    // darker floor with a skirting board between.
    std::filesystem::path RoomPhotograph(int width = 4800, int height = 3200) {
        const auto file = home.Documents() / ("IMG_4417-" + std::to_string(width) + ".JPG");
        testsupport::FixtureJpeg photo;
        photo.width = width;
        photo.height = height;
        photo.pixel = [](int, int y) { return y < 2200 ? 0xE8E2D4u : y < 2260 ? 0xFFFFFFu : 0x6B4F3Au; };
        testsupport::WriteFixtureJpeg(file, photo);
        return file;
    }
    // The wizard on a new room of a 2400 x 1600 photograph, shown on its measuring page.
    std::shared_ptr<RoomWizard> NewRoomWizard() {
        // Stored in the open project, as the room service has it.
        auto room =
            RoomWizard::NewRoom(PersistenceManager::Instance(), platform::Picture::Create(2400, 1600, 32));
        const auto wizard = std::make_shared<RoomWizard>(std::move(room));
        root->AddChild(wizard);
        return wizard;
    }
    std::shared_ptr<RoomWizard> OpenWizard() const {
        const auto& children = root->FlatUI()->Children();
        return children.empty() ? nullptr : std::dynamic_pointer_cast<RoomWizard>(children.back());
    }
    template <typename Step> Step& Current(RoomWizard& wizard) {
        auto* step = dynamic_cast<Step*>(wizard.MainPanel()->CurrentStep().get());
        if (!step)
            throw std::runtime_error("the wizard shows another page");
        return *step;
    }
    // Through the root, as the pointer does: press on the handle's centre, drag, release.
    void DragHandle(const FlatUIObject& handle, int dx, int dy) {
        const platform::Point from{handle.AbsoluteLeft() + 2, handle.AbsoluteTop() + 2};
        const platform::Point to{from.X + dx, from.Y + dy};
        root->TextCanvas_MouseDown(from, false);
        root->TextCanvas_MouseDrag({from.X + dx / 2, from.Y + dy / 2});
        root->TextCanvas_MouseDrag(to);
        root->TextCanvas_MouseUp(to);
    }
    // Typed over the field's text.
    static void Type(FlatUINumberField& field, const std::string& keys) {
        field.SetHasFocus(true);
        field.SelectAll();
        for (const char c : keys)
            field.KeyDown(KeyEvent{std::string(1, c), {}});
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> shown;
        for (const auto& dialog : dialogs->ShownDialogs())
            shown.push_back(dialog.message);
        return shown;
    }
    std::shared_ptr<GD::Data::WallTemplateData> StoredRoom(const Guid& id) {
        return SettingsManager::Instance().GetGalleryWallTemplate(id);
    }

    static constexpr std::int32_t kRoomsModified = -1;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = RootOfSize(1400, 900);
    RoomService service{Manager(), SettingsManager::Instance()};
    std::shared_ptr<int> listenerToken = std::make_shared<int>(0);
    std::vector<std::int32_t> events;
};

TEST_F(RoomWizardTest, ANewRoomKeepsAPhotographOfAtMost2400PixelsAndStartsItsSegmentAndArea) {
    struct Case {
        int width, height;
        int keptWidth, keptHeight;
    };
    const std::vector<Case> cases = {{3000, 2400, 3000, 2400},
                                     {3001, 2000, 2400, 1599},
                                     {2000, 2401, 1999, 2400},
                                     {2400, 1600, 2400, 1600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto room = RoomWizard::NewRoom(PersistenceManager::Instance(),
                                              platform::Picture::Create(c.width, c.height, 32));
        ASSERT_TRUE(room->BackgroundImage());
        EXPECT_EQ(room->BackgroundImage()->Width(), c.keptWidth);
        EXPECT_EQ(room->BackgroundImage()->Height(), c.keptHeight);
        EXPECT_EQ(room->SegmentLength(), 0);
    }
    const auto room =
        RoomWizard::NewRoom(PersistenceManager::Instance(), platform::Picture::Create(2400, 1600, 32));
    EXPECT_EQ(std::vector<int>({room->X1(), room->Y1(), room->X2(), room->Y2()}),
              (std::vector<int>{800, 533, 1600, 533}));
    EXPECT_EQ(std::vector<double>({room->PreferredAreaLeft, room->PreferredAreaTop, room->PreferredAreaRight,
                                   room->PreferredAreaBottom}),
              (std::vector<double>{0.25, 1.0 / 6.0, 0.75, 0.5}));
}

TEST_F(RoomWizardTest, ThePanelGrowsWithTheWindowUpTo1200By1000) {
    for (const auto& [size, panel] : std::vector<std::pair<platform::Rect, platform::Rect>>{
             {{0, 0, 1000, 800}, {0, 0, 1000, 800}}, {{0, 0, 1600, 1200}, {200, 100, 1200, 1000}}}) {
        const auto window = RootOfSize(size.Width, size.Height);
        const auto wizard = std::make_shared<RoomWizard>(
            RoomWizard::NewRoom(PersistenceManager::Instance(), platform::Picture::Create(900, 600, 32)));
        window->AddChild(wizard);
        EXPECT_EQ(wizard->MainPanel()->Bounds(), panel);
        // The page follows the panel, and the room view the page.
        auto& step = Current<DetermineScaleStep>(*wizard);
        EXPECT_EQ(step.Width(), panel.Width - 270);
        EXPECT_EQ(step.View()->Height(), step.Height() - 150);
        // The length fields stay centred under the view and as far from the page's bottom.
        const int fromBottom = step.Height() - step.InchesField()->Top();
        step.Reposition({step.Left(), step.Top(), step.Width() + 200, step.Height() + 100});
        EXPECT_EQ(step.InchesField()->Left(), step.Width() / 2 - 90);
        EXPECT_EQ(step.CMField()->Left(), step.Width() / 2 - 90 + 90);
        EXPECT_EQ(step.Height() - step.InchesField()->Top(), fromBottom);
        EXPECT_EQ(step.View()->Height(), step.Height() - 150);
    }
}

TEST_F(RoomWizardTest, AnImportedPhotographIsMeasuredGivenItsAreaAndSavedAsAProjectRoom) {
    service.ImportRoom(*root->FlatUI(), RoomPhotograph());
    const auto wizard = OpenWizard();
    ASSERT_TRUE(wizard);
    // The file was read at half its size: the wizard never holds the whole photograph.
    const auto photograph = wizard->WorkingCopy()->BackgroundImage();
    EXPECT_EQ(std::vector<int>({photograph->Width(), photograph->Height()}), (std::vector<int>{2400, 1600}));
    EXPECT_EQ(wizard->MainPanel()->HeaderText(), RoomWizard::kRoomWizardTitle);

    auto& measure = Current<DetermineScaleStep>(*wizard);
    root->Refresh();
    // The user lays the segment along the skirting board, from one end of the sofa to the other.
    const auto view = measure.View();
    const int startX = wizard->WorkingCopy()->X1();
    DragHandle(*view->HandleSegmentA(), -60, 120);
    DragHandle(*view->HandleSegmentB(), 60, 120);
    const auto room = wizard->WorkingCopy();
    EXPECT_LT(room->X1(), startX);
    EXPECT_GT(room->Y1(), 533);
    EXPECT_EQ(room->Y1(), room->Y2());

    // Next needs the length; the typed length fills the other field.
    wizard->MainPanel()->GotoNextStep();
    EXPECT_EQ(Messages(), (std::vector<std::string>{DetermineScaleStep::kNeedLength}));
    Type(*measure.InchesField(), "96");
    EXPECT_EQ(measure.CMField()->Text(), "243.8");
    EXPECT_DOUBLE_EQ(room->SegmentLength(), 96);
    root->Refresh();

    wizard->MainPanel()->GotoNextStep();
    auto& area = Current<AlignRoomStep>(*wizard);
    DragHandle(*area.View()->HandlePreferredTopLeft(), -40, -40);
    const double left = room->PreferredAreaLeft;
    EXPECT_LT(left, 0.25);
    root->Refresh();
    EXPECT_TRUE(events.empty()) << "nothing is saved or announced before Finish";

    const auto id = wizard->Room()->Id();
    wizard->MainPanel()->GotoNextStep();
    EXPECT_TRUE(wizard->Closed());
    EXPECT_EQ(events, (std::vector<std::int32_t>{EventIds::kImageRefsChanged, EventIds::kProjectItemUpdated,
                                                 EventIds::kCanvasSizeChanged, kRoomsModified}));

    // The room is among the project's rooms, photograph and all, and gives its wall a real size.
    const auto stored = StoredRoom(id);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(SettingsManager::Instance().IsBuiltInGalleryWallTemplateId(id));
    EXPECT_DOUBLE_EQ(stored->SegmentLength(), 96);
    EXPECT_EQ(std::vector<int>({stored->X1(), stored->Y1(), stored->X2(), stored->Y2()}),
              std::vector<int>({room->X1(), room->Y1(), room->X2(), room->Y2()}));
    EXPECT_DOUBLE_EQ(stored->PreferredAreaLeft, left);
    const auto full = SettingsManager::Instance().LoadRoomFullImage(id);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Width(), 2400);
    const double pixelsPerInch = (room->X2() - room->X1()) / 96.0;
    EXPECT_NEAR(stored->Width(), 2400 / pixelsPerInch, 0.01);
}

// A room's photograph shows after the project is saved and reopened as it showed in the wizard,
// pixel for pixel: a photograph read whole is stored as its file gave it, byte for byte; one read
// smaller (a camera's) is stored without loss, never encoded again at a loss.
TEST_F(RoomWizardTest, ARoomsPhotographIsStoredAsGivenAndShowsTheSameWhenReopened) {
    struct Case {
        int width;
        int height;
        bool asGiven;
    };
    for (const auto& c : {Case{2000, 1500, true}, Case{4800, 3200, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A wall in daylight, with the grain of a camera's sensor.
        const auto file = home.Documents() / ("IMG_5120-" + std::to_string(c.width) + ".JPG");
        testsupport::FixtureJpeg photo;
        photo.width = c.width;
        photo.height = c.height;
        photo.quality = 92;
        photo.pixel = [](int x, int y) {
            const auto grain = static_cast<std::uint32_t>((x * 7919 + y * 104729) % 23);
            const std::uint32_t wall = y < 1100 ? 0xC8BEA8u : 0x6B4F3Au;
            return wall + grain * 0x010101u + static_cast<std::uint32_t>(x % 400 / 40) * 0x010000u;
        };
        testsupport::WriteFixtureJpeg(file, photo);
        service.ImportRoom(*root->FlatUI(), file);
        const auto wizard = OpenWizard();
        ASSERT_TRUE(wizard);
        const auto shown = wizard->WorkingCopy()->BackgroundImage();
        ASSERT_TRUE(shown);
        Type(*Current<DetermineScaleStep>(*wizard).InchesField(), "96");
        wizard->MainPanel()->GotoNextStep();
        const auto id = wizard->Room()->Id();
        wizard->MainPanel()->GotoNextStep();
        ASSERT_TRUE(wizard->Closed());

        const auto stored =
            Column("SELECT hex(BackgroundImage) FROM GalleryWallTemplate WHERE Id = ?", {id.GuidString()});
        ASSERT_EQ(stored.size(), 1u);
        const auto bytes = testsupport::ReadFile(file);
        std::string hex;
        for (const unsigned char byte : bytes) {
            constexpr const char* kDigits = "0123456789ABCDEF";
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 15];
        }
        EXPECT_EQ(stored[0] == hex, c.asGiven)
            << "stored " << stored[0].size() / 2 << " bytes for a file of " << bytes.size();
        const auto reopened = SettingsManager::Instance().LoadRoomFullImage(id);
        ASSERT_TRUE(reopened);
        ASSERT_EQ(reopened->Width(), shown->Width());
        ASSERT_EQ(reopened->Height(), shown->Height());
        int differing = 0;
        for (int y = 0; y < shown->Height(); ++y)
            for (int x = 0; x < shown->Width(); ++x)
                differing += (reopened->Row(y)[x] & 0xFFFFFF) != (shown->Row(y)[x] & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "pixels of the reopened room differ from the room the wizard showed";
    }
}

TEST_F(RoomWizardTest, LengthsOfNothingOrBeyondAnyWallAndSegmentsOfNoLengthAreRefused) {
    const auto wizard = NewRoomWizard();
    auto& measure = Current<DetermineScaleStep>(*wizard);
    const auto room = wizard->WorkingCopy();

    Type(*measure.InchesField(), "999999");
    EXPECT_FALSE(measure.Validate());
    EXPECT_EQ(Messages().back(), DetermineScaleStep::kLengthTooLong);

    // A length typed with a decimal comma, in centimetres; clearing it clears the inches too.
    Type(*measure.CMField(), "100,5");
    EXPECT_NEAR(room->SegmentLength(), 1005 / 25.4, 1e-9);
    EXPECT_EQ(measure.InchesField()->Text(), "39.567");
    EXPECT_TRUE(measure.Validate());
    measure.CMField()->SelectAll();
    measure.CMField()->KeyDown(KeyEvent{"\b", {}});
    EXPECT_EQ(measure.InchesField()->Text(), "");
    EXPECT_EQ(room->SegmentLength(), 0);
    EXPECT_FALSE(measure.Validate());

    Type(*measure.InchesField(), "12");
    // Both ends dragged past the photograph's top-left corner meet on it.
    DragHandle(*measure.View()->HandleSegmentA(), -2000, -2000);
    DragHandle(*measure.View()->HandleSegmentB(), -2000, -2000);
    ASSERT_EQ(room->X1(), room->X2());
    EXPECT_FALSE(measure.Validate());
    EXPECT_EQ(Messages().back(), DetermineScaleStep::kNeedSegment);
}

// A line of a few pixels (both handles dropped on nearly one point) gives no scale a wall can be
// hung at, whatever length is typed; one just long enough is only asked about.
TEST_F(RoomWizardTest, AMeasuringLineTooShortToMeasureIsRefused) {
    const auto wizard = NewRoomWizard();
    auto& measure = Current<DetermineScaleStep>(*wizard);
    const auto room = wizard->WorkingCopy();
    Type(*measure.InchesField(), "84");
    struct Case {
        int dx, dy;
        bool accepted;
    };
    for (const auto& c : {Case{0, 0, false}, Case{3, 0, false}, Case{12, 15, false}, Case{0, 19, false},
                          Case{12, 16, true}, Case{900, 0, true}}) {
        room->SetX1(800);
        room->SetY1(900);
        room->SetX2(800 + c.dx);
        room->SetY2(900 + c.dy);
        const auto before = Messages().size();
        // A line of 20 pixels is asked about, and the length kept.
        EXPECT_EQ(measure.Validate(), c.accepted) << c.dx << ", " << c.dy;
        EXPECT_EQ(room->HasUsableScale(), c.accepted) << c.dx << ", " << c.dy;
        EXPECT_EQ(Messages().size(), before + (c.dx == 900 ? 0 : 1));
        if (!c.accepted) {
            EXPECT_EQ(Messages().back(), DetermineScaleStep::kNeedSegment);
        }
    }
}

// A scale that makes the wall wider than a room's (a line along a few pixels of the sofa, or a
// length mistyped), narrower than one (a length typed in feet into the inches field over a long
// line) or a line over less than a hundredth of the photograph is asked about, with the wall's
// width: No stays on the page to measure again, Yes keeps the scale.
TEST_F(RoomWizardTest, AScaleThatMakesTheWallUnlikelyIsAskedAboutWithTheWallsWidth) {
    const auto wizard = NewRoomWizard();
    auto& measure = Current<DetermineScaleStep>(*wizard);
    const auto room = wizard->WorkingCopy();
    struct Case {
        int pixels;
        const char* inches;
        const char* width;    // the width asked about; none for a likely wall
        const char* question; // the question asked
    };
    const char* wide = DetermineScaleStep::kUnlikelyWallWidth;
    const char* narrow = DetermineScaleStep::kNarrowWallWidth;
    const Case cases[] = {
        {27, "84", "622 ft (7,467 in)", wide}, // 27 pixels along a seven-foot sofa
        {100, "60", "120 ft (1,440 in)", wide},
        {23, "1", "9 ft (104 in)", wide},     // under 1 % of 2400 pixels
        {1500, "2", "3 in", narrow},          // two feet typed as inches over a long line
        {800, "12", "3 ft (36 in)", nullptr}, // the narrowest likely wall
        {900, "84", nullptr, nullptr},        // the sofa measured end to end: 224 inches
        {60, "24", nullptr, nullptr},         // 80 feet, over 2.5 % of the photograph
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " pixels for " + c.inches + " in");
        room->SetX1(800);
        room->SetY1(900);
        room->SetX2(800 + c.pixels);
        room->SetY2(900);
        Type(*measure.InchesField(), c.inches);
        const auto before = Messages().size();
        if (!c.question) {
            EXPECT_TRUE(measure.Validate());
            EXPECT_EQ(Messages().size(), before);
            continue;
        }
        dialogs->QueueAnswer(1); // No
        EXPECT_FALSE(measure.Validate());
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Messages().back(), Extensions::ReplaceFirst(c.question, "{0}", c.width));
        EXPECT_EQ(dialogs->ShownDialogs().back().buttons, (std::vector<std::string>{"Yes", "No"}));
        dialogs->QueueAnswer(0); // Yes
        EXPECT_TRUE(measure.Validate());
    }
}

TEST_F(RoomWizardTest, ACancelledEditLeavesTheRoomAndTheWallsShowingItAsTheyWere) {
    auto room =
        RoomWizard::NewRoom(PersistenceManager::Instance(), platform::Picture::Create(2400, 1600, 32));
    room->SetSegmentLength(120);
    room->Save(SaveFlags::None);
    const auto wall = galleryfixtures::WallIn(room);
    const double wallWidth = wall->Width();

    const auto wizard = std::make_shared<RoomWizard>(room);
    root->AddChild(wizard);
    auto& measure = Current<DetermineScaleStep>(*wizard);
    EXPECT_EQ(measure.InchesField()->Text(), "120.0");
    EXPECT_EQ(measure.CMField()->Text(), "304.8");
    Type(*measure.InchesField(), "0");
    DragHandle(*measure.View()->HandleSegmentA(), 100, 40);
    wizard->MainPanel()->ClosePressed(*wizard->MainPanel()->CloseButton());

    EXPECT_TRUE(wizard->Closed());
    EXPECT_TRUE(events.empty());
    EXPECT_DOUBLE_EQ(room->SegmentLength(), 120);
    EXPECT_EQ(room->X1(), 800);
    EXPECT_DOUBLE_EQ(wall->Width(), wallWidth);
    EXPECT_DOUBLE_EQ(StoredRoom(room->Id())->SegmentLength(), 120);
}

TEST_F(RoomWizardTest, ARoomInUseIsEditedOnlyOnYesAndNeverForgotten) {
    auto room =
        RoomWizard::NewRoom(PersistenceManager::Instance(), platform::Picture::Create(2400, 1600, 32));
    room->SetSegmentLength(120);
    room->Save(SaveFlags::None);
    // The open gallery's wall shows it, though the gallery has not been saved since.
    Manager().AddSubProject(GlobalDefs::EnumSubProjects::Gallery, "Smith");
    const auto gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(Manager().CurrentGallery());
    ASSERT_TRUE(gallery && !gallery->Walls.empty());
    gallery->Walls.front()->SetWallTemplate(room);
    gallery->Walls.front()->SetWallTemplateId(room->Id());

    const Image asset(PersistenceManager::Instance(), room->Id());
    dialogs->QueueAnswer(0); // Yes, forget it
    service.DeleteRoom(asset);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{RoomService::kDeleteRoomPrompt, RoomService::kCantDeleteRoomInUse}));
    EXPECT_TRUE(StoredRoom(room->Id()));

    dialogs->QueueAnswer(1); // No, leave it
    service.ModifyRoom(asset, *root->FlatUI());
    EXPECT_FALSE(OpenWizard());
    dialogs->QueueAnswer(0);
    service.ModifyRoom(asset, *root->FlatUI());
    ASSERT_TRUE(OpenWizard());
    EXPECT_EQ(Messages().back(), RoomService::kModifyRoomInUsePrompt);
    EXPECT_EQ(OpenWizard()->Room()->Id(), room->Id());
}

TEST_F(RoomWizardTest, AnUnusedRoomIsForgottenOnYesAndAShippedRoomNever) {
    auto room =
        RoomWizard::NewRoom(PersistenceManager::Instance(), platform::Picture::Create(2400, 1600, 32));
    room->SetSegmentLength(120);
    room->Save(SaveFlags::None);
    const Image asset(PersistenceManager::Instance(), room->Id());

    dialogs->QueueAnswer(1);
    service.DeleteRoom(asset);
    EXPECT_TRUE(StoredRoom(room->Id()));
    dialogs->QueueAnswer(0);
    service.DeleteRoom(asset);
    EXPECT_FALSE(StoredRoom(room->Id()));
    EXPECT_EQ(events, (std::vector<std::int32_t>{kRoomsModified}));

    // The shipped rooms come first in no database: asking to forget one changes nothing.
    const auto rooms = SettingsManager::Instance().GetGalleryWallTemplates();
    const auto shipped = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) {
        return SettingsManager::Instance().IsBuiltInGalleryWallTemplateId(r->Id());
    });
    ASSERT_NE(shipped, rooms.end());
    const auto before = SettingsManager::Instance().GetGalleryWallTemplates().size();
    dialogs->QueueAnswer(0);
    service.DeleteRoom(Image(StoredNowhere{}, (*shipped)->Id()));
    service.ModifyRoom(Image(StoredNowhere{}, (*shipped)->Id()), *root->FlatUI());
    EXPECT_FALSE(OpenWizard());
    EXPECT_EQ(SettingsManager::Instance().GetGalleryWallTemplates().size(), before);
    EXPECT_EQ(events, (std::vector<std::int32_t>{kRoomsModified}));
}

TEST_F(RoomWizardTest, TheOpenDialogOffersJpegFilesAndACancelOrAFileThatIsNoPhotographOpensNothing) {
    dialogs->QueueFile(std::nullopt);
    service.ImportRoom(*root->FlatUI());
    EXPECT_FALSE(OpenWizard());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, RoomService::kImportTitle);
    EXPECT_EQ(dialogs->ShownDialogs()[0].buttons,
              (std::vector<std::string>{".jpg", ".jpeg", ".jpe", ".jfif"}));

    const auto file = home.Documents() / "notes.jpg";
    std::ofstream(file) << "not a picture";
    dialogs->QueueFile(file.string());
    service.ImportRoom(*root->FlatUI());
    service.ImportRoom(*root->FlatUI(), home.Documents() / "missing.jpg");
    EXPECT_FALSE(OpenWizard());
    EXPECT_EQ(dialogs->ShownDialogs().size(), 2u) << "no message beyond the two open dialogs";

    dialogs->QueueFile(RoomPhotograph().string());
    service.ImportRoom(*root->FlatUI());
    EXPECT_TRUE(OpenWizard());
    EXPECT_TRUE(events.empty());
}

// A room photograph too small to show a wall sharply: the photographer is warned with its size,
// and may use it all the same or leave it.
TEST_F(RoomWizardTest, ARoomPhotographTooSmallToShowAWallSharplyIsWarnedOf) {
    dialogs->QueueAnswer(1);
    service.ImportRoom(*root->FlatUI(), RoomPhotograph(300, 200));
    EXPECT_FALSE(OpenWizard()) << "cancelled";
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    const auto warning = dialogs->ShownDialogs()[0];
    EXPECT_NE(warning.message.find("only 300 x 200 pixels"), std::string::npos) << warning.message;
    EXPECT_EQ(warning.buttons,
              (std::vector<std::string>{RoomService::kUseSmallRoom, RoomService::kCancelSmallRoom}));

    dialogs->QueueAnswer(0);
    service.ImportRoom(*root->FlatUI(), RoomPhotograph(300, 200));
    ASSERT_TRUE(OpenWizard());
    EXPECT_EQ(OpenWizard()->WorkingCopy()->BackgroundImage()->Width(), 300);

    // A photograph of enough pixels opens the wizard without a word.
    OpenWizard()->Close();
    service.ImportRoom(*root->FlatUI(), RoomPhotograph(1800, 1200));
    EXPECT_TRUE(OpenWizard());
    EXPECT_EQ(dialogs->ShownDialogs().size(), 2u);
}

} // namespace
