// The custom-size album's steps in the new-album wizard: what the size, cover and review steps
// refuse, warn about and hand on to the wizard's album state, and a walk through all of them.
#include "AlbumFixture.h"

#include "album/wizard/AlbumWizard.h"
#include "album/wizard/PickAlbumType.h"
#include "album/wizard/PickCustomCover.h"
#include "album/wizard/PickCustomSize.h"
#include "album/wizard/ReviewStep.h"
#include "album/wizard/WizardMainPanel.h"
#include "album/wizard/WizardSize.h"
#include "album/wizard/WizardStep.h"
#include "core/log/AppLog.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeRoot.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetTestSupport.h"
#include "support/media/JpegFiles.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/FlatUIPopupMenu.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>

namespace {

using namespace albumfixtures;

enum Answer { Yes = 0, No = 1 };

class CustomAlbumStepsTest : public AlbumTest {
protected:
    CustomAlbumStepsTest() {
        platform::EnsureGuiApplication();
        wizard = std::make_shared<AlbumWizard>(ProjectManager::Instance(), nullptr, false);
        wizard->AlbumWizardFinished().Add(
            [this](AlbumWizard&, const MainTopBar::AlbumWizardResult& r) { result = r; });
        root->AddChild(wizard);
        Panel().AlbumTypeStep()->Choose(AlbumType::Custom);
    }

    WizardMainPanel& Panel() { return wizard->AlbumPanel(); }
    WizardMainPanel::AlbumState& State() { return Panel().State(); }
    template <typename Step> Step& Show(int index) {
        auto step = Panel().CustomList().at(static_cast<std::size_t>(index));
        Panel().ChangeStep(*Panel().StepList(), step);
        return dynamic_cast<Step&>(*step);
    }
    PickCustomSize& SizeStep() { return Show<PickCustomSize>(1); }
    PickCustomCover& CoverStep() { return Show<PickCustomCover>(2); }
    ReviewStep& Review() { return Show<ReviewStep>(3); }

    std::vector<std::string> Messages() {
        std::vector<std::string> shown;
        for (const auto& dialog : dialogs->ShownDialogs())
            shown.push_back(dialog.message);
        return shown;
    }
    // The messages shown after the first `count`.
    std::vector<std::string> MessagesSince(std::size_t count) {
        const auto all = Messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
    }
    // Every text shown in the review's summary box, top to bottom.
    std::vector<std::string> SummaryLines(ReviewStep& step) {
        std::vector<std::string> lines;
        for (const auto& child : step.ReviewPanel()->Children())
            if (auto label = std::dynamic_pointer_cast<FlatUILabel>(child))
                lines.push_back(label->Text());
        return lines;
    }

    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
    std::shared_ptr<AlbumWizard> wizard;
    std::optional<MainTopBar::AlbumWizardResult> result;
};

// ---- Custom size step ------------------------------------------------------------------------

TEST_F(CustomAlbumStepsTest, AnEmptyPageSizeOpensOnSpreadsOnlyAndIsRefused) {
    auto& step = SizeStep();
    EXPECT_TRUE(step.LeftButton()->Selected());
    EXPECT_FALSE(step.RightButton()->Selected());
    EXPECT_FALSE(step.Validate());
    EXPECT_EQ(Messages(), std::vector<std::string>{PickCustomSize::kTooSmall});
    EXPECT_EQ(State().PSize->Width(), 0);
}

TEST_F(CustomAlbumStepsTest, SpreadsOnlyChecksThePixelSize) {
    struct Case {
        double width, height;
        int dpi;
        std::string units;
        std::vector<int> answers;
        bool passes;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {20, 10, 300, "Inches", {}, true, {}},
        {8.33, 4.2, 72, "Inches", {No}, false, {PickCustomSize::kVerySmall}},
        {8.35, 4.2, 72, "Inches", {}, true, {}},
        {1000, 300, 0, "Pixels", {No}, false, {PickCustomSize::kVerySmall}},
        {1000, 301, 0, "Pixels", {}, true, {}},
        {14000, 7000, 0, "Pixels", {}, true, {}},
        {14001, 7000, 0, "Pixels", {No}, false, {PickCustomSize::kVeryLarge}},
        {14000, 7001, 0, "Pixels", {Yes}, true, {PickCustomSize::kVeryLarge}},
        {30000, 7000, 0, "Pixels", {Yes}, true, {PickCustomSize::kVeryLarge}},
        {30001, 7000, 0, "Pixels", {}, false, {PickCustomSize::kTooLarge}},
        {300, 300, 300, "Millimeters", {}, true, {}},
        {1e20, 10, 300, "Inches", {}, false, {PickCustomSize::kTooLarge}},
        {20, 10, 0, "Inches", {}, false, {PickCustomSize::kTooSmall}},
        {20, 10, 300, "", {}, false, {PickCustomSize::kTooSmall}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " + c.units);
        State().PSize = Size(0, 0);
        State().PSize->SetUnits("");
        State().PSize->Direct = true;
        State().CoverSize->SetUnits("");
        auto& step = SizeStep();
        *step.LeftSpreadsSize() = WizardSize(c.width, c.height, c.dpi, c.units);
        for (const int answer : c.answers)
            dialogs->QueueAnswer(answer);
        const auto before = dialogs->ShownDialogs().size();

        EXPECT_EQ(step.Validate(), c.passes);
        EXPECT_EQ(MessagesSince(before), c.messages);
        const auto& page = *State().PSize;
        if (c.passes) {
            EXPECT_EQ(page.Width(), c.width);
            EXPECT_EQ(page.Height(), c.height);
            EXPECT_EQ(page.Dpi(), c.dpi);
            EXPECT_EQ(page.Units(), c.units);
            EXPECT_FALSE(page.Direct);
            EXPECT_FALSE(page.SingleFirstLast);
            EXPECT_EQ(State().CoverSize->Units(), c.units);
        } else {
            EXPECT_EQ(page.Width(), 0) << "a refused or declined size is not written";
            EXPECT_TRUE(page.Direct);
        }
    }
}

TEST_F(CustomAlbumStepsTest, SingleFirstLastChecksSpreadAgainstPage) {
    struct Case {
        double spreadWidth, spreadHeight, pageWidth, pageHeight;
        std::string units;
        std::vector<int> answers;
        bool passes;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {20, 10, 10, 10, "Inches", {}, true, {}},
        {20, 10, 9, 10, "Inches", {No}, false, {PickCustomSize::kInconsistentWidth}},
        {20,
         10,
         9,
         10.01,
         "Inches",
         {Yes, No},
         false,
         {PickCustomSize::kInconsistentHeight, PickCustomSize::kInconsistentWidth}},
        {20, 10, 10, 10.01, "Inches", {Yes}, true, {PickCustomSize::kInconsistentHeight}},
        {2200, 1000, 1000, 1000, "Pixels", {}, true, {}},
        {1800, 1000, 1000, 1000, "Pixels", {}, true, {}},
        {14000, 7000, 7000, 7000, "Pixels", {}, true, {}},
        {14000, 7000, 7001, 7000, "Pixels", {No}, false, {PickCustomSize::kVeryLarge}},
        {20, 10, 0, 10, "Inches", {}, false, {PickCustomSize::kTooSmall}},
        {20, 10, 10, 1e12, "Inches", {}, false, {PickCustomSize::kTooLarge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pageWidth) + " x " + std::to_string(c.pageHeight));
        State().PSize = Size(0, 0);
        auto& step = SizeStep();
        step.RightButton()->SetSelected(true);
        *step.RightSpreadsSize() = WizardSize(c.spreadWidth, c.spreadHeight, 300, c.units);
        step.RightPageSize()->Width = c.pageWidth;
        step.RightPageSize()->Height = c.pageHeight;
        for (const int answer : c.answers)
            dialogs->QueueAnswer(answer);
        const auto before = dialogs->ShownDialogs().size();

        EXPECT_EQ(step.Validate(), c.passes);
        EXPECT_EQ(MessagesSince(before), c.messages);
        EXPECT_EQ(State().PSize->SingleFirstLast, c.passes);
        if (c.passes) {
            EXPECT_EQ(State().PSize->Width(), c.spreadWidth);
            EXPECT_EQ(State().PSize->SingleWidth, c.pageWidth);
            EXPECT_EQ(State().PSize->SingleHeight, c.pageHeight);
        }
    }
}

TEST_F(CustomAlbumStepsTest, TheSizeStepReopensOnWhatItWrote) {
    State().PSize = Size(20, 10);
    State().PSize->SetUnits("MM");
    State().PSize->SingleFirstLast = true;
    State().PSize->SingleWidth = 10;
    State().PSize->SingleHeight = 9;
    auto* step = &SizeStep();
    EXPECT_TRUE(step->RightButton()->Selected());
    EXPECT_EQ(step->RightSpreadsSize()->Width, 20);
    EXPECT_EQ(step->RightSpreadsSize()->Units, "Millimeters");
    EXPECT_EQ(step->RightPageSize()->Height, 9);
    EXPECT_EQ(step->LeftSpreadsSize()->Width, 20) << "both choices start from the page size";

    step->LeftButton()->SetSelected(true);
    step->LeftSpreadsSize()->Width = 2000;
    step->LeftSpreadsSize()->Height = 1000;
    ASSERT_TRUE(step->Validate());
    EXPECT_EQ(State().PSize->Units(), "Millimeters");
    step = &Show<PickCustomSize>(1);
    EXPECT_TRUE(step->LeftButton()->Selected());
    EXPECT_EQ(step->LeftSpreadsSize()->Width, 2000);
}

// ---- Custom cover step -----------------------------------------------------------------------

class CustomCoverTest : public CustomAlbumStepsTest {
protected:
    CustomCoverTest() {
        State().PSize = Size(20, 10);
        State().PSize->SetUnits("Pixels");
    }
    // A JPEG template; its JFIF header names `dpi` dots per inch (0: an aspect ratio only).
    std::string WriteTemplate(const std::string& name, int width, int height, int dpi = 0) {
        const auto path = home.Root() / name;
        testsupport::FixtureJpeg photo;
        photo.width = width;
        photo.height = height;
        photo.densityUnit = dpi > 0 ? 1 : 0;
        photo.xDensity = photo.yDensity = dpi > 0 ? dpi : 1;
        testsupport::WriteFixtureJpeg(path, photo);
        return path.string();
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes) {
        const auto path = home.Root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};

TEST_F(CustomCoverTest, ANewAlbumStartsWithoutCoverAndCanKeepNone) {
    auto& step = CoverStep();
    EXPECT_TRUE(step.NoCoverButton()->Selected());
    EXPECT_EQ(step.CustomCoverSize()->Width, 0);
    EXPECT_EQ(step.TemplateAddSwap()->Text(), PickCustomCover::kSelectFile);
    ASSERT_TRUE(step.Validate());
    EXPECT_FALSE(State().PSize->CoverId);
    EXPECT_EQ(State().CoverSize->Width(), 0);
    EXPECT_EQ(State().CoverPath, "");
}

TEST_F(CustomCoverTest, ACustomCoverIsCheckedInThePageUnits) {
    struct Case {
        double width, height;
        int dpi;
        std::vector<int> answers;
        bool passes;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {30000, 100, 0, {Yes}, true, {PickCustomCover::kVeryLarge}},
        {30001, 100, 0, {}, false, {PickCustomCover::kTooLarge}},
        {100, 30001, 0, {}, false, {PickCustomCover::kTooLarge}},
        {15000, 8000, 0, {}, true, {}},
        {15001, 8000, 0, {No}, false, {PickCustomCover::kVeryLarge}},
        {10000, 9000, 0, {No}, false, {PickCustomCover::kVeryLarge}},
        {0, 100, 300, {}, false, {PickCustomCover::kTooSmall}},
        {1e30, 100, 300, {}, false, {PickCustomCover::kTooLarge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto& step = CoverStep();
        step.CustomButton()->SetSelected(true);
        *step.CustomCoverSize() = WizardSize(c.width, c.height, c.dpi, WizardSize::kNoUnits);
        for (const int answer : c.answers)
            dialogs->QueueAnswer(answer);
        const auto before = dialogs->ShownDialogs().size();
        State().PSize->CoverId.reset();

        EXPECT_EQ(step.Validate(), c.passes);
        EXPECT_EQ(MessagesSince(before), c.messages);
        EXPECT_EQ(State().PSize->CoverId.has_value(), c.passes);
        if (c.passes) {
            EXPECT_EQ(*State().PSize->CoverId, State().CoverSize->Id());
            EXPECT_EQ(State().CoverSize->PrintType, GlobalDefs::EnumPrintType::Cover);
            EXPECT_EQ(State().CoverSize->Width(), c.width);
            EXPECT_EQ(State().CoverSize->Units(), "Pixels");
        }
    }
}

TEST_F(CustomCoverTest, AnInchCoverWithoutResolutionIsRefused) {
    State().PSize->SetUnits("Inches");
    auto& step = CoverStep();
    EXPECT_EQ(step.CustomCoverSize()->Units, WizardSize::kNoUnits);
    step.CustomButton()->SetSelected(true);
    *step.CustomCoverSize() = WizardSize(12, 12, 0, WizardSize::kNoUnits);
    EXPECT_FALSE(step.Validate());
    EXPECT_EQ(Messages(), std::vector<std::string>{PickCustomCover::kTooSmall});
}

TEST_F(CustomCoverTest, ATemplateFileBecomesTheCover) {
    const auto path = WriteTemplate("cover.jpg", 360, 180);
    auto& step = CoverStep();
    dialogs->QueueFile(path);
    step.TemplateAddSwap()->Action().Raise(*step.TemplateAddSwap());

    EXPECT_TRUE(step.TemplateButton()->Selected());
    EXPECT_FALSE(step.NoCoverButton()->Selected());
    EXPECT_EQ(step.TemplateAddSwap()->Text(), PickCustomCover::kChangeFile);
    EXPECT_EQ(State().CoverPath, path);
    ASSERT_TRUE(step.Validate());
    EXPECT_EQ(*State().PSize->CoverId, State().CoverSize->Id());
    EXPECT_EQ(State().CoverSize->Width(), 360);
    EXPECT_EQ(State().CoverSize->Height(), 180);
    EXPECT_EQ(State().CoverSize->Units(), "Pixels");
    ASSERT_TRUE(State().CoverImg);
    EXPECT_EQ(State().CoverImg->Width(), 360);

    // Reopened, the template choice shows again.
    auto& again = CoverStep();
    EXPECT_TRUE(again.TemplateButton()->Selected());
}

// A template prints at the resolution its file names, which the review shows and the cover's
// files are tagged with; a file that names none is taken at 72.
TEST_F(CustomCoverTest, ATemplateCoverHasTheResolutionItsFileNames) {
    for (const auto& [dpi, taken] : {std::pair{300, 300}, std::pair{150, 150}, std::pair{0, 72}}) {
        SCOPED_TRACE(dpi);
        const auto path = WriteTemplate("cover" + std::to_string(dpi) + ".jpg", 3780, 1890, dpi);
        auto& step = CoverStep();
        dialogs->QueueFile(path);
        step.TemplateAddSwap()->Action().Raise(*step.TemplateAddSwap());
        ASSERT_TRUE(step.Validate());
        EXPECT_EQ(State().CoverSize->Dpi(), taken);
        EXPECT_EQ(State().CoverSize->PixelWidth(), 3780);
    }
}

TEST_F(CustomCoverTest, TemplatesThatCannotBeUsedAreRefusedWhenPicked) {
    struct Case {
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {WriteBytes("huge.png", testsupport::PngClaimingSize(40000, 10)), PickCustomCover::kTemplateTooLarge},
        // Within the sides a cover may have, but more pixels than one picture may take.
        {WriteBytes("huge.jpg", testsupport::JpegClaimingSize(29000, 29000)),
         PickCustomCover::kTemplateTooLarge},
        {WriteBytes("broken.jpg", "not a picture at all"), PickCustomCover::kTemplateUnreadable},
        {(home.Root() / "missing.jpg").string(), PickCustomCover::kTemplateUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto& step = CoverStep();
        dialogs->QueueFile(c.file);
        step.TemplateAddSwap()->Action().Raise(*step.TemplateAddSwap());
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(State().CoverPath, "");
        EXPECT_FALSE(State().CoverImg);
        EXPECT_TRUE(step.NoCoverButton()->Selected());
        EXPECT_FALSE(step.TemplateButton()->Selected());
    }
}

TEST_F(CustomCoverTest, ATemplateGoneByNextIsRefused) {
    const auto path = WriteTemplate("cover.jpg", 200, 100);
    auto& step = CoverStep();
    dialogs->QueueFile(path);
    step.TemplateAddSwap()->Action().Raise(*step.TemplateAddSwap());
    std::filesystem::remove(path);
    EXPECT_FALSE(step.Validate());
    EXPECT_EQ(Messages().back(), PickCustomCover::kTemplateUnreadable);
    EXPECT_FALSE(State().PSize->CoverId);
}

TEST_F(CustomCoverTest, PickingTheTemplateChoiceWithoutAFileAsksForOne) {
    auto& step = CoverStep();
    step.TemplateButton()->SetSelected(true); // the dialog is cancelled
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, PickCustomCover::kOpenCoverTemplate);
    EXPECT_TRUE(step.NoCoverButton()->Selected());
    EXPECT_FALSE(step.TemplateButton()->Selected());
}

// The template picked by Down from the custom size and its chooser cancelled: the keyboard is on
// No Cover, the choice that holds, not on the choice turned down.
TEST_F(CustomCoverTest, TheFocusIsOnNoCoverOnceTheTemplatesChooserIsCancelled) {
    auto& step = CoverStep();
    step.CustomButton()->SetSelected(true);
    step.CustomButton()->SetHasFocus(true);
    EXPECT_TRUE(root->Event_KeyDown({std::string(1, platform::KeyCodes::kDown), {}}));
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_TRUE(step.NoCoverButton()->Selected());
    EXPECT_TRUE(step.NoCoverButton()->HasFocus());
    EXPECT_FALSE(step.TemplateButton()->HasFocus());
}

TEST_F(CustomCoverTest, LongPathsShowTheirEnd) {
    for (const std::size_t length : {60u, 61u}) {
        State().CoverPath = "/" + std::string(length - 1, 'a');
        auto& step = CoverStep();
        const std::string shown = step.TemplateFileLabel()->Text();
        EXPECT_EQ(shown.size(), 60u);
        EXPECT_EQ(shown.rfind("...", 0) == 0, length > 60);
    }
}

// ---- Review step -----------------------------------------------------------------------------

TEST_F(CustomAlbumStepsTest, TheReviewSummarisesACustomAlbum) {
    State().PSize = Size(24, 12, 300, true);
    State().PSize->SingleWidth = 12;
    State().PSize->SingleHeight = 12;
    State().CoverSize = Size(25.5, 13);
    State().PSize->CoverId = State().CoverSize->Id();
    auto& step = Review();
    EXPECT_EQ(SummaryLines(step),
              (std::vector<std::string>{"Album Type:", "Custom Size Album",
                                        "Album Size:", "Single First/Last Pages (Right Start)",
                                        "Spread - 24in x 12in @ 300dpi", "Single - 12in x 12in @ 300dpi",
                                        "Cover:", "Custom - 25.5in x 13in @ 300dpi"}));
    EXPECT_EQ(step.ReviewPanel()->Height(), 270);
    EXPECT_FALSE(step.CustomizeLink());
}

TEST_F(CustomAlbumStepsTest, ThePresetSizeCanBeCustomised) {
    auto lab = Size(12, 6);
    lab->VendorId = Guid();
    lab->Name = "12x6 Flush";
    lab->GroupTag = "Classic";
    lab->CoverId = State().CoverSize->Id();
    State().PSize = lab;
    State().PrintCompany = std::make_shared<Company>(PersistenceManager::Instance());
    State().PrintCompany->Name = "Lab One";
    State().CoverPath = "/covers/front.jpg";
    State().CoverImg = platform::Picture::Create(10, 10);
    auto& step = Review();
    const auto lines = SummaryLines(step);
    EXPECT_EQ(lines[1], "Basic Album");
    EXPECT_EQ(lines[3], "Lab One");
    EXPECT_EQ(lines[5], "Classic");
    EXPECT_EQ(lines[7], "12x6 Flush");
    EXPECT_EQ(lines[10], "Template - front.jpg");
    ASSERT_TRUE(step.CustomizeLink());

    step.CustomizeLink()->Action().Raise(*step.CustomizeLink());
    EXPECT_EQ(Panel().CurrentAlbumType(), AlbumType::Custom);
    EXPECT_EQ(Panel().CurrentStep(), Panel().CustomList()[1]);
    EXPECT_NE(State().PSize, lab);
    EXPECT_NE(State().PSize->Id(), lab->Id());
    EXPECT_TRUE(State().PSize->VendorId.IsEmpty());
    EXPECT_EQ(State().PSize->Width(), 12);
    EXPECT_EQ(State().PSize->CoverId, lab->CoverId) << "the album keeps its cover";
    EXPECT_FALSE(lab->VendorId.IsEmpty()) << "the catalogue's size is not changed";
}

TEST_F(CustomAlbumStepsTest, TheNameMustBeGivenAndFree) {
    auto other = std::make_shared<Album>(PersistenceManager::Instance());
    other->Name = "Wedding";
    ProjectManager::Instance().SubProjectList().Map()[0].push_back(other);
    State().PSize = Size(20, 10);
    auto& step = Review();
    EXPECT_FALSE(step.Validate());
    step.NameField()->SetText("WEDDING");
    EXPECT_FALSE(step.Validate());
    EXPECT_EQ(Messages(), (std::vector<std::string>{ReviewStep::kNeedName, ReviewStep::kDuplicateName}));
    EXPECT_EQ(State().AlbumName, "");
    // The blanks around a name are not part of it: a folder made of it would keep them.
    step.NameField()->SetText("Wedding ");
    EXPECT_FALSE(step.Validate());
    step.NameField()->SetText("   ");
    EXPECT_FALSE(step.Validate());
    EXPECT_EQ(Messages(), (std::vector<std::string>{ReviewStep::kNeedName, ReviewStep::kDuplicateName,
                                                    ReviewStep::kDuplicateName, ReviewStep::kNeedName}));
    step.NameField()->SetText(" \u0141ukasz & Ana ");
    EXPECT_TRUE(step.Validate());
    EXPECT_EQ(State().AlbumName, "\u0141ukasz & Ana");
}

// The size step worked as a photographer works it, with presses and keys through the window: a
// width typed, the Units drop-down opened and left with Escape, millimetres chosen, and a height
// typed after a click into its field.
TEST_F(CustomAlbumStepsTest, TheUnitsDropDownClosesOnEscapeAndTheFieldsTakeWhatIsTyped) {
    Panel().GotoNextStep();
    auto& step = dynamic_cast<PickCustomSize&>(*Panel().CurrentStep());
    const auto units = ObjectsOfType<FlatUIPopupMenu>(step);
    const auto fields = ObjectsOfType<FlatUINumberField>(step);
    ASSERT_FALSE(units.empty());
    ASSERT_GE(fields.size(), 2u);
    const auto& width = fields[0];
    const auto& height = fields[1];
    ASSERT_EQ(width->CueText(), WizardStep::kWidth);
    ASSERT_EQ(height->CueText(), WizardStep::kHeight);
    const auto click = [&](const FlatUIObject& object, int dy = 0) {
        const platform::Point at{object.AbsoluteLeft() + object.Width() / 2,
                                 object.AbsoluteTop() + object.Height() / 2 + dy};
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    };
    const auto type = [&](const std::string& keys) {
        for (const char c : keys)
            root->Event_KeyDown({std::string(1, c), {}});
    };

    click(*width);
    type("12");
    click(*units.front());
    ASSERT_TRUE(units.front()->Popup()) << "the drop-down opened";
    EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
    EXPECT_FALSE(units.front()->Popup()) << "Escape closed the drop-down";
    EXPECT_FALSE(wizard->Closed()) << "and only the drop-down";
    EXPECT_EQ(width->Text(), "12");
    EXPECT_EQ(step.LeftSpreadsSize()->Width, 12);

    click(*units.front());
    ASSERT_TRUE(units.front()->Popup());
    click(*units.front()->PopupRows().at(1));
    EXPECT_EQ(units.front()->Text(), "Millimeters");
    // Chosen over no units, the numbers stay as typed; the empty height shows 0.
    EXPECT_EQ(width->Text(), "12");
    EXPECT_EQ(height->Text(), "0");
    click(*height);
    type("610");
    EXPECT_EQ(height->Text(), "610");
    EXPECT_EQ(step.LeftSpreadsSize()->Height, 610);

    // With nothing open over it, Escape still cancels the wizard.
    EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
    EXPECT_TRUE(wizard->Closed());
    EXPECT_FALSE(result);
}

// Millimetres picked in the drop-down of a size with no units yet, then the lengths typed: the
// step goes on with the size in millimetres and the program logs no error on the way (nothing
// to convert from, no length worked out in no units).
TEST_F(CustomAlbumStepsTest, MillimetresPickedBeforeTheLengthsAreTypedLogNoError) {
    const auto errors = [] {
        const auto lines = AppLog::Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("ERROR") != std::string::npos; });
    };
    const auto before = errors();
    Panel().GotoNextStep();
    auto& step = dynamic_cast<PickCustomSize&>(*Panel().CurrentStep());
    const auto units = ObjectsOfType<FlatUIPopupMenu>(step);
    const auto fields = ObjectsOfType<FlatUINumberField>(step);
    ASSERT_FALSE(units.empty());
    ASSERT_GE(fields.size(), 3u);
    const auto click = [&](const FlatUIObject& object) {
        const platform::Point at{object.AbsoluteLeft() + object.Width() / 2,
                                 object.AbsoluteTop() + object.Height() / 2};
        root->Event_MouseDown(at, false);
        root->Event_MouseUp(at);
    };
    const auto type = [&](FlatUIObject& field, const std::string& keys) {
        click(field);
        for (const char c : keys)
            root->Event_KeyDown({std::string(1, c), {}});
    };
    click(*units.front());
    ASSERT_TRUE(units.front()->Popup());
    click(*units.front()->PopupRows().at(1));
    ASSERT_EQ(units.front()->Text(), "Millimeters");
    type(*fields[0], "300");
    type(*fields[1], "150");
    type(*fields[2], "254");
    Panel().GotoNextStep();
    EXPECT_TRUE(dynamic_cast<PickCustomCover*>(Panel().CurrentStep().get())) << "the size was refused";
    const auto& page = *State().PSize;
    EXPECT_EQ(page.Units(), "Millimeters");
    EXPECT_EQ(page.PixelWidth(), 3000);
    EXPECT_EQ(page.PixelHeight(), 1500);
    EXPECT_EQ(errors(), before) << "the program logged an error";
}

TEST_F(CustomAlbumStepsTest, ANewCustomAlbumWalksThroughItsSteps) {
    Panel().GotoNextStep();
    auto* size = dynamic_cast<PickCustomSize*>(Panel().CurrentStep().get());
    ASSERT_TRUE(size);
    *size->LeftSpreadsSize() = WizardSize(20, 10, 300, "Inches");
    Panel().GotoNextStep();
    auto* cover = dynamic_cast<PickCustomCover*>(Panel().CurrentStep().get());
    ASSERT_TRUE(cover);
    cover->CustomButton()->SetSelected(true);
    *cover->CustomCoverSize() = WizardSize(21, 11, 300, WizardSize::kNoUnits);
    Panel().GotoNextStep();
    auto* review = dynamic_cast<ReviewStep*>(Panel().CurrentStep().get());
    ASSERT_TRUE(review);
    review->NameField()->SetText("Portfolio");
    Panel().GotoNextStep();

    ASSERT_TRUE(result);
    EXPECT_EQ(result->Name, "Portfolio");
    EXPECT_EQ(result->PageSize->Width(), 20);
    EXPECT_EQ(result->PageSize->Units(), "Inches");
    ASSERT_TRUE(result->CoverSize);
    EXPECT_EQ(result->CoverSize->Width(), 21);
    EXPECT_EQ(result->CoverPath, "");
    EXPECT_TRUE(Messages().empty());
}

} // namespace
