// The Photoshop export wizard: its two steps over the run's options and exporter, the options
// step's controls, checks and stored choices, and the confirmation step that prepares the export
// behind a wait message and then starts the script.
#include "PsdFixture.h"

#include "export/psd/PSDExportConfirmationStep.h"
#include "export/psd/PSDExportOptionsStep.h"
#include "export/psd/PSDExportWizardFactory.h"
#include "export/psd/PsdExportManifest.h"
#include "export/psd/PsdStepList.h"
#include "export/run/PhotoWarnings.h"
#include "model/page/PageWrite.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "modules/wizard/WizardBase.h"
#include "support/FakeClock.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "support/FileModes.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIMessageOverlay.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/OptionsControl.h"
#include "ui/controls/TextInputUserControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

using namespace psdfixtures;

namespace {

using Step = PSDExportOptionsStep;

class PsdExportWizardTest : public PsdExportTest {
protected:
    PsdExportWizardTest() {
        options->SetExportFolder(platform::FolderItem(exportPath));
        root->AddChild(wizard);
    }

    WizardMainPanelBase& Panel() const { return *wizard->MainPanel(); }
    Step& OptionsStep() const { return dynamic_cast<Step&>(*Panel().CurrentStep()); }
    void TypeDPI(const std::string& text) const {
        // The resolution field is the control's only text field.
        for (const auto& child : OptionsStep().DPIControl()->Children())
            if (const auto field = std::dynamic_pointer_cast<FlatUITextField>(child))
                field->SetText(text);
    }
    void PressNext() const { Panel().GotoNextStep(); }
    void NameThePsdFolder(const std::string& name) const {
        OptionsStep().AlbumFolderNameControl()->OverrideOption()->SetSelected(false);
        for (const auto& field : OptionsStep().AlbumFolderNameControl()->Children())
            if (const auto text = std::dynamic_pointer_cast<FlatUITextField>(field))
                text->SetText(name);
    }
    // What the export folder holds, its subfolders' files as "folder/file".
    std::vector<std::string> FilesInExport() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(exportPath))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), exportPath).string());
        std::sort(files.begin(), files.end());
        return files;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs->ShownDialogs())
            messages.push_back(shown.message);
        return messages;
    }

    // The photographs are on disk, so the pages may be chosen.
    std::shared_ptr<Album> album = WeddingAlbum([this] {
        std::filesystem::create_directories(home.Root() / "photos");
        return home.Root() / "photos";
    }());
    std::shared_ptr<PSDExportOptions> options = Options(album);
    std::shared_ptr<PsdAlbumExporter> exporter =
        std::make_shared<PsdAlbumExporter>(album, options, ProjectManager::Instance().Work(), Opener());
    std::shared_ptr<WizardBase> wizard = PSDExportWizardFactory::CreateWizard(options, exporter);
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
    testsupport::TimerPump pump;
};

TEST_F(PsdExportWizardTest, TheWizardIsTheOptionsThenTheConfirmationOverTheRunsObjects) {
    EXPECT_EQ(Panel().HeaderText(), PSDExportWizardFactory::kWizardHeader);
    ASSERT_EQ(Panel().Steps().size(), 2u);
    const auto first = std::dynamic_pointer_cast<Step>(Panel().Steps()[0]);
    const auto second = std::dynamic_pointer_cast<PSDExportConfirmationStep>(Panel().Steps()[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Data(), options);
    EXPECT_EQ(second->Data(), options);
    EXPECT_EQ(first->Exporter(), exporter);
    EXPECT_EQ(second->Exporter(), exporter);
    EXPECT_EQ(std::any_cast<std::shared_ptr<PSDExportOptions>>(wizard->WizardData()), options);
    const auto list = std::dynamic_pointer_cast<PsdStepList>(Panel().StepList());
    ASSERT_TRUE(list && list->UsageLabel() && list->PatternLabel());
    EXPECT_EQ(list->PatternLabel()->Text(), PsdStepList::kNoPatternExport);

    // Another wizard of the same run has steps of its own.
    const auto other = PSDExportWizardFactory::CreateWizard(options, exporter);
    EXPECT_NE(other->MainPanel()->Steps()[0], first);
}

TEST_F(PsdExportWizardTest, TheOptionsStepShowsTheStoredChoicesAndFlatteningDropsTheCoverTemplate) {
    auto& step = OptionsStep();
    EXPECT_EQ(step.DestinationFolderControl()->Folder(), platform::FolderItem(exportPath));
    EXPECT_EQ(step.DPIControl()->Text(), "300");
    EXPECT_TRUE(step.PagesAllOption()->Selected());
    auto& choices = *step.Options();
    EXPECT_TRUE(choices.GetValue(Step::kExportCoverTemplate));

    choices.SetOption(Step::kFlattenPSD, true);
    EXPECT_FALSE(choices.GetValue(Step::kExportCoverTemplate));
    EXPECT_FALSE(choices.Options().at(Step::kExportCoverTemplate)->Enabled());
    choices.SetOption(Step::kFlattenPSD, false);
    EXPECT_TRUE(choices.Options().at(Step::kExportCoverTemplate)->Enabled());
    EXPECT_FALSE(choices.GetValue(Step::kExportCoverTemplate));
}

TEST_F(PsdExportWizardTest, TheChecksStopAtTheFirstEntryThatFails) {
    auto& step = OptionsStep();
    step.DestinationFolderControl()->SetFolder(std::nullopt);
    step.AlbumFolderNameControl()->OverrideOption()->SetSelected(false);
    PressNext();
    EXPECT_EQ(Messages(), std::vector<std::string>{Step::kProvideExportFolder});

    step.DestinationFolderControl()->SetFolder(platform::FolderItem(exportPath));
    PressNext();
    EXPECT_EQ(Messages().back(), Step::kProvidePSDFolderName);

    // The album's own name holds a "/": it cannot name one folder.
    step.AlbumFolderNameControl()->OverrideOption()->SetSelected(true);
    PressNext();
    EXPECT_EQ(Messages().back(), Step::kInvalidPSDFolderName);
    EXPECT_EQ(Panel().CurrentStep().get(), &step);
    EXPECT_EQ(options->DPI, 300);
}

TEST_F(PsdExportWizardTest, OnlyAWholeResolutionWithinReasonIsAccepted) {
    struct Case {
        const char* text;
        const char* message; // nothing: accepted
        int stored;
    };
    const Case cases[] = {
        {"", Step::kDPIFormatError, 0},
        {"0", Step::kDPIFormatError, 0},
        {"300dpi", Step::kDPIFormatError, 0},
        {" 300", Step::kDPIFormatError, 0},
        {"3.5", Step::kDPIFormatError, 0},
        {"-5", Step::kDPIFormatError, 0},
        {"2401", Step::kDPITooLarge, 0},
        {"99999999999", Step::kDPITooLarge, 0},
        {"007", nullptr, 7},
        {"2400", nullptr, 2400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Step::ReadDPI(c.text).has_value() && *Step::ReadDPI(c.text) >= 1 &&
                      *Step::ReadDPI(c.text) <= Step::kMaxDPI,
                  c.message == nullptr)
            << c.text;
    }
    auto& step = OptionsStep();
    step.AlbumFolderNameControl()->OverrideOption()->SetSelected(false);
    for (const auto& field : step.AlbumFolderNameControl()->Children())
        if (const auto text = std::dynamic_pointer_cast<FlatUITextField>(field))
            text->SetText("Smith wedding PSD");
    TypeDPI("0");
    PressNext();
    EXPECT_EQ(Messages().back(), Step::kDPIFormatError);
    TypeDPI("2401");
    PressNext();
    EXPECT_EQ(Messages().back(), Step::kDPITooLarge);
    EXPECT_EQ(Panel().CurrentStep().get(), &step);
}

TEST_F(PsdExportWizardTest, PassingEntriesAreStoredAndThePreparedExportStartsTheScript) {
    auto& step = OptionsStep();
    step.PagesRangeOption()->SetSelected(true);
    step.PagesRangeOption()->SetText("2, 0");
    step.Options()->SetOption(Step::kExportGuides, true);
    step.AlbumFolderNameControl()->OverrideOption()->SetSelected(false);
    for (const auto& field : step.AlbumFolderNameControl()->Children())
        if (const auto text = std::dynamic_pointer_cast<FlatUITextField>(field))
            text->SetText("Smith wedding PSD");
    TypeDPI("150");
    PressNext();
    ASSERT_TRUE(Messages().empty()) << Messages().front();

    EXPECT_EQ(options->DPI, 150);
    EXPECT_EQ(options->PSDFilesFolderName, "Smith wedding PSD");
    EXPECT_TRUE(options->ExportGuides);
    ASSERT_EQ(options->Pages.size(), 2u);
    EXPECT_EQ(options->Pages[0]->PageIndex(), 1);
    EXPECT_EQ(options->Pages[1]->PageIndex(), 0);
    EXPECT_EQ(SettingsManager::Instance().GetPreference(PSDExportOptions::kDPIKey).ToInt32(), 150);

    // Preparing: the wait message, no Next; 25 ms later the manifest and "Create PSDs".
    auto& confirmation = dynamic_cast<PSDExportConfirmationStep&>(*Panel().CurrentStep());
    EXPECT_TRUE(confirmation.PrepOverlay()->Visible());
    EXPECT_FALSE(Panel().NextButton()->Visible());
    pump.Advance(PSDExportConfirmationStep::kPrepareDelay);
    EXPECT_TRUE(std::filesystem::exists(exportPath / PsdExportManifest::kManifestFileName));
    EXPECT_TRUE(Panel().NextButton()->Visible());
    EXPECT_EQ(Panel().NextButton()->Label(), PSDExportConfirmationStep::kFinishButtonText);
    ASSERT_TRUE(confirmation.FinishOverlay());

    bool finished = false;
    wizard->WizardFinished().Add([&](WizardBase&) { finished = true; });
    PressNext();
    EXPECT_TRUE(finished);
    EXPECT_EQ(opened, std::vector<std::string>{(exportPath / PsdAlbumExporter::kScriptFileName).string()});
}

// A prepared export left before "Create PSDs" (closed with x, or gone back from) leaves the folder
// as it found it: the manifest written is taken away again, or the earlier one put back, and the
// folders it made go.
TEST_F(PsdExportWizardTest, AnExportLeftBeforeCreatePsdsLeavesTheFolderAsItFoundIt) {
    struct Case {
        const char* what;
        bool earlier; // another album's export is in the folder
        bool close;   // closed with x; else gone back from
        bool ending;  // the program ends meanwhile (a quit, a TERM), which closes the window under it
    };
    for (const Case c : {Case{"closed", false, true, false}, Case{"gone back from", false, false, false},
                         Case{"closed over an earlier export", true, true, false},
                         Case{"the program's end", false, false, true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(exportPath);
        std::filesystem::create_directories(exportPath);
        if (c.earlier)
            testsupport::WriteFile(exportPath / PsdExportManifest::kManifestFileName,
                                   "another album's manifest");
        auto local = PSDExportWizardFactory::CreateWizard(options, exporter);
        root->AddChild(local);
        auto& panel = *local->MainPanel();
        auto& step = dynamic_cast<Step&>(*panel.CurrentStep());
        step.AlbumFolderNameControl()->OverrideOption()->SetSelected(false);
        for (const auto& field : step.AlbumFolderNameControl()->Children())
            if (const auto text = std::dynamic_pointer_cast<FlatUITextField>(field))
                text->SetText("Smith wedding PSD");
        if (c.earlier)
            dialogs->QueueAnswer(2);
        panel.GotoNextStep();
        ASSERT_NE(dynamic_cast<PSDExportConfirmationStep*>(panel.CurrentStep().get()), nullptr);
        pump.Advance(PSDExportConfirmationStep::kPrepareDelay);
        ASSERT_TRUE(std::filesystem::exists(exportPath / PsdExportManifest::kManifestFileName));
        // The press on "Create PSDs" waits for the photographer: no work for a quit to wait for.
        EXPECT_FALSE(ProjectManager::Instance().Work().AnyRunning());
        if (c.ending) {
            ProjectManager::Instance().Work().StopAll();
            local->Close();
        } else if (c.close) {
            panel.ClosePressed(*panel.CloseButton());
        } else {
            panel.GotoStep(0);
        }
        EXPECT_EQ(FilesInExport(), c.earlier ? std::vector<std::string>{PsdExportManifest::kManifestFileName}
                                             : std::vector<std::string>{});
        if (c.earlier) {
            EXPECT_EQ(testsupport::ReadFile(exportPath / PsdExportManifest::kManifestFileName),
                      "another album's manifest");
        }
        EXPECT_FALSE(std::filesystem::exists(exportPath / "Smith wedding PSD"));
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(ProjectManager::Instance().Work().ReadLeftUndone().Notes().empty())
            << "a preparation taken back is told at the next start";
    }
}

// Another album's Photoshop export in the folder (its manifest and PSD files): Next asks before
// the step lets it be replaced, and any answer but Replace keeps the step and the files.
TEST_F(PsdExportWizardTest, AnEarlierExportInTheFolderIsReplacedOnlyWhenTheAnswerIsReplace) {
    std::filesystem::create_directories(exportPath / "Smith PSD");
    testsupport::WriteFile(exportPath / PsdExportManifest::kManifestFileName, "another album's manifest");
    OptionsStep().AlbumFolderNameControl()->OverrideOption()->SetSelected(false);
    for (const auto& field : OptionsStep().AlbumFolderNameControl()->Children())
        if (const auto text = std::dynamic_pointer_cast<FlatUITextField>(field))
            text->SetText("Smith PSD");
    for (const int answer : {0, 1}) {
        dialogs->QueueAnswer(answer);
        PressNext();
        EXPECT_EQ(Panel().CurrentStep().get(), &OptionsStep()) << answer;
    }
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "1 file in \"" + exportPath.string() + "\" would be replaced by this export.");
    EXPECT_EQ(testsupport::ReadFile(exportPath / PsdExportManifest::kManifestFileName),
              "another album's manifest");
    dialogs->QueueAnswer(2);
    PressNext();
    EXPECT_NE(dynamic_cast<PSDExportConfirmationStep*>(Panel().CurrentStep().get()), nullptr);
}

TEST_F(PsdExportWizardTest, APreparationThatFailsIsShownAndOffersNoScript) {
    auto& step = OptionsStep();
    step.AlbumFolderNameControl()->OverrideOption()->SetSelected(false);
    for (const auto& field : step.AlbumFolderNameControl()->Children())
        if (const auto text = std::dynamic_pointer_cast<FlatUITextField>(field))
            text->SetText("Smith wedding PSD");
    PressNext();
    ASSERT_TRUE(Messages().empty());
    // A file took the export folder's place before the data was written.
    std::filesystem::remove_all(exportPath);
    std::ofstream(exportPath) << "not a folder";
    pump.Advance(PSDExportConfirmationStep::kPrepareDelay);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "The folder \"" + exportPath.string() +
                                 "\" could not be made: a file of that name is in its place.");
    EXPECT_EQ(dialogs->ShownDialogs()[0].explanation, "Nothing was written.");
    // Back on the options, ready for another folder.
    EXPECT_EQ(Panel().CurrentStep().get(), &OptionsStep());
    EXPECT_TRUE(Panel().NextButton()->Visible());
    EXPECT_TRUE(opened.empty());
}

// A photograph too small for its frame and a damaged one shown on both spreads: Next puts them
// to the photographer in one question, each once, before anything is stored or written; Cancel
// keeps the step, Export Anyway goes on to the confirmation.
TEST_F(PsdExportWizardTest, EnlargedAndDamagedPhotographsAreOneQuestionBeforeAnythingIsStored) {
    const auto small = Photo(home.Root() / "photos", "PXL_0007.jpg", 200, 120);
    const auto damaged = Photo(home.Root() / "photos", "DSC_0009.jpg", 3000, 2000);
    damaged->SetDamage("Premature end of JPEG file");
    const auto& pages = album->Pages;
    auto zone = DropZone::Create(pages[2]->Engine(), 0.05, 0.1, 0.4, 0.8, pages[2]->Id());
    zone->AddImage(small, {});
    pages[2]->AddChild(zone, {});
    for (const auto& page : {pages[1], pages[2]}) {
        auto more = DropZone::Create(page->Engine(), 0.6, 0.8, 0.3, 0.15, page->Id());
        more->AddImage(damaged, {});
        page->AddChild(more, {});
    }
    NameThePsdFolder("Smith wedding PSD");
    dialogs->QueueAnswer(1); // Cancel
    PressNext();
    EXPECT_EQ(Panel().CurrentStep().get(), &OptionsStep());
    EXPECT_TRUE(options->PSDFilesFolderName.empty()) << "stored before the answer";
    EXPECT_TRUE(FilesInExport().empty());
    dialogs->QueueAnswer(0); // Export Anyway
    PressNext();
    EXPECT_NE(dynamic_cast<PSDExportConfirmationStep*>(Panel().CurrentStep().get()), nullptr);

    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u) << "one question each time";
    EXPECT_EQ(shown[0].message, Step::kEnlargedPhotosTxt);
    const auto& listed = shown[0].explanation;
    EXPECT_TRUE(listed.starts_with("Smith wedding PSD/003-004.psd: PXL_0007.jpg enlarged ")) << listed;
    const auto damagedAt = listed.find(PhotoWarnings::kDamagedPhotosTxt);
    ASSERT_NE(damagedAt, std::string::npos) << listed;
    EXPECT_EQ(listed.substr(damagedAt + std::string(PhotoWarnings::kDamagedPhotosTxt).size()),
              "\nSmith wedding PSD/001-002.psd: DSC_0009.jpg\n\n" +
                  std::string(PhotoWarnings::kDamagedPhotosHint));
}

// What keeps the export from being written, found as its confirmation prepares it: a folder
// that cannot be written, or a photograph's file gone since the question (a card pulled). One
// message with the reason, nothing written, no "Create PSDs", and the options shown again with
// Next, ready for another folder.
TEST_F(PsdExportWizardTest, AFolderThatCannotBeWrittenOrAPhotographGoneIsToldAndNothingIsWritten) {
    const auto gone = home.Root() / "photos" / "IMG_0003.jpg";
    struct Case {
        const char* what;
        std::string message;
    };
    const Case cases[] = {
        {"a folder that cannot be written",
         "The folder \"" + exportPath.string() +
             "\" cannot be written to: choose another folder, or allow writing in it."},
        {"a photograph gone", "The export could not run: the photograph \"" + gone.string() +
                                  "\" could not be read: its file was moved, renamed or cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = dialogs->ShownDialogs().size();
        NameThePsdFolder("Smith wedding PSD");
        PressNext();
        ASSERT_NE(dynamic_cast<PSDExportConfirmationStep*>(Panel().CurrentStep().get()), nullptr);
        std::optional<testsupport::ScopedImmutable> locked;
        if (&c == &cases[0]) {
            locked.emplace(exportPath);
            if (!locked->Held())
                continue;
        } else {
            std::filesystem::rename(gone, home.Root() / "moved.jpg");
        }
        pump.Advance(PSDExportConfirmationStep::kPrepareDelay);
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().message, c.message);
        EXPECT_EQ(shown.back().explanation, "Nothing was written.");
        EXPECT_EQ(Panel().CurrentStep().get(), &OptionsStep());
        EXPECT_TRUE(Panel().NextButton()->Visible());
        locked.reset();
        EXPECT_TRUE(FilesInExport().empty());
        EXPECT_TRUE(opened.empty());
    }
}

} // namespace
