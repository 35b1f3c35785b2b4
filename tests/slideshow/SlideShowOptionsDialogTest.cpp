// The slideshow options popup: the music list, imports and removals, previews one at a time, and
// what Play, Save and Cancel store and leave for the image browser.
#include "SlideshowFixture.h"

#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "platform/GuiSession.h"
#include "platform/db/SqlConnection.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/AudioSelectionDataTemplate.h"
#include "slideshow/options/SlideShowOptionsDialog.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/RadioOptionsGroupControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace slideshowtest;

namespace {

class SlideshowOptions : public testing::Test {
protected:
    SlideshowOptions() {
        platform::EnsureGuiApplication();
        // Imported tracks are rows of the application database.
        std::string error;
        EXPECT_TRUE(ApplicationSchema::WriteSeed(mAppFile, kKey, error)) << error;
        SetDatabaseAccess(std::make_shared<FileDatabaseAccess>(mAppFile, kKey));
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 900, 700};
        mRoot = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }

    ~SlideshowOptions() override {
        SetDatabaseAccess(nullptr);
        platform::CloseAllDatabaseConnections();
    }

    std::shared_ptr<SlideShowOptionsDialog> Open() {
        mOptions = std::make_shared<SlideshowOptionsData>(mSettings);
        auto popup =
            OrvixPopup::Create<SlideShowOptionsDialog>(mOptions, mSettings, 1, [this](const AudioFile&) {
                mSounds.push_back(std::make_shared<FakeSound>());
                return mSounds.back();
            });
        mRoot->AddChild(popup);
        return popup;
    }
    std::string Action(SlideShowOptionsDialog& popup) const {
        return popup.ValueDictionary.Lookup<std::string>(SlideShowOptionsDialog::kActionKey, {});
    }
    std::shared_ptr<AudioSelectionDataTemplate> Row(SlideShowOptionsDialog& popup, const std::string& key) {
        return popup.LoadedAudio().at(key);
    }
    std::string Song(const std::string& name) {
        const auto path = mHome.Root() / name;
        std::ofstream(path, std::ios::binary) << std::string(300, 'm');
        return path.string();
    }

    static constexpr const char* kKey = "slideshow-test-key";
    testsupport::TempHome mHome;
    std::filesystem::path mAppFile = mHome.Root() / "ApplicationDb.osa";
    testsupport::ScopedDialogs mDialogs;
    MemorySettings mSettings;
    std::shared_ptr<SlideshowOptionsData> mOptions;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    std::vector<std::shared_ptr<FakeSound>> mSounds;
};

} // namespace

TEST_F(SlideshowOptions, ListsTheBuiltInTracksThenTheLibraryEachOnce) {
    auto first = std::make_shared<AudioFile>();
    first->Path = "/music/a.mp3";
    first->Title = "Vows";
    auto duplicate = std::make_shared<AudioFile>();
    duplicate->Path = first->Path;
    mSettings.Library = {first, duplicate};
    mSettings.Values[SlideshowOptionsData::kAudioTrackKey] = Variant("/music/a.mp3");

    const auto popup = Open();
    const auto& rows = popup->MusicDropDown()->List();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(std::dynamic_pointer_cast<AudioSelectionDataTemplate>(rows[0])->Audio()->ResourceName(),
              "slideshow_track_01");
    EXPECT_EQ(rows.back()->ToString(), ": Vows");
    ASSERT_TRUE(mOptions->AudioTrack);
    EXPECT_EQ(mOptions->AudioTrack->ResourceName(), "/music/a.mp3");
    EXPECT_EQ(popup->MusicDropDown()->ListIndex(), 10);
    EXPECT_EQ(mOptions->TargetWindow, 1) << "the screen of the main window";
}

TEST_F(SlideshowOptions, ImportsListAndStoreEachFileOnceAndChooseTheLast) {
    const auto popup = Open();
    const auto first = Song("First Dance.mp3");
    const auto second = Song("Recessional.m4a");
    mDialogs->QueueFiles({first, second, first});
    popup->ImportAudioClicked();
    EXPECT_EQ(popup->MusicDropDown()->List().size(), 12u);
    ASSERT_TRUE(mOptions->AudioTrack);
    EXPECT_EQ(mOptions->AudioTrack->ResourceName(), first);
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(mDialogs->ShownDialogs()[0].message, SlideShowOptionsDialog::kSelectAudioToImport);
    // Stored once each in the music library of the application database.
    SettingsManager library;
    std::vector<std::shared_ptr<AudioFile>> stored;
    library.GetAudioFiles(stored);
    EXPECT_EQ(stored.size(), 2u);

    // Removing an imported track stops its preview and takes it out of the list and the library.
    const auto row = Row(*popup, second);
    row->Play();
    ASSERT_TRUE(row->IsPreviewPlaying());
    popup->HandleRemoverRequested(*row);
    EXPECT_FALSE(row->IsPreviewPlaying());
    EXPECT_EQ(popup->MusicDropDown()->List().size(), 11u);
    EXPECT_FALSE(popup->LoadedAudio().contains(second));
}

TEST_F(SlideshowOptions, OnePreviewPlaysAtATimeAndLeavingStopsIt) {
    const auto popup = Open();
    const auto one = Row(*popup, "slideshow_track_01");
    const auto two = Row(*popup, "slideshow_track_02");
    one->ToggleTrack();
    EXPECT_TRUE(one->IsPreviewPlaying());
    two->ToggleTrack();
    EXPECT_TRUE(two->IsPreviewPlaying());
    EXPECT_FALSE(one->IsPreviewPlaying());
    popup->CancelButtonPressed();
    EXPECT_FALSE(two->IsPreviewPlaying());
    EXPECT_EQ(Action(*popup), "cancel");
    EXPECT_TRUE(mSettings.Values.empty()) << "Cancel stores nothing";
}

TEST_F(SlideshowOptions, PlayStoresTheControlsAndAsksToPlay) {
    const auto popup = Open();
    popup->ShowFileNamesCheckBox()->SetSelected(true);
    popup->ImageTimeSlider()->SetValue(4);
    popup->FilterOptionsControl()->OptionsList()[1]->SetSelected(true);
    popup->PlaybackOptions()->OptionsList()[1]->SetSelected(true);
    popup->MusicDropDown()->SetSelection(Row(*popup, "slideshow_track_03"));
    popup->PlayButtonPressed();
    EXPECT_EQ(Action(*popup), "play");
    EXPECT_TRUE(popup->Closed());

    const SlideshowOptionsData stored(mSettings);
    EXPECT_TRUE(stored.ShowFileNames);
    EXPECT_EQ(stored.DisplayTime, 4);
    EXPECT_EQ(stored.Filter, SlideshowOptionsData::kFilterFavorites);
    EXPECT_EQ(stored.PlaybackSequence, SlideshowOptionsData::EnumPlaybackSequence::ByDate);
    ASSERT_TRUE(stored.AudioTrack);
    EXPECT_EQ(stored.AudioTrack->ResourceName(), "slideshow_track_03");
    EXPECT_EQ(stored.TargetWindow, 1);
}

TEST_F(SlideshowOptions, AStoredTimeOutsideTheRangeIsShownAndSavedClamped) {
    mSettings.Values[SlideshowOptionsData::kDisplayTimeKey] = Variant(9);
    const auto popup = Open();
    EXPECT_EQ(popup->ImageTimeSlider()->Value(), 5);
    EXPECT_EQ(popup->ImageTimeTextBox()->Text(), "5");
    popup->SaveButtonPressed();
    EXPECT_EQ(Action(*popup), "save");
    EXPECT_EQ(SlideshowOptionsData(mSettings).DisplayTime, 5);
}

TEST_F(SlideshowOptions, AFailedSaveIsShownAndThePopupStays) {
    const auto popup = Open();
    mSettings.Broken = true;
    popup->PlayButtonPressed();
    EXPECT_EQ(Action(*popup), "");
    EXPECT_FALSE(popup->Closed());
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(mDialogs->ShownDialogs()[0].message, SlideShowOptionsDialog::kSaveFailed);
}

TEST_F(SlideshowOptions, ARowsMenuOffersEditAndRemoveOnlyForImportedTracks) {
    const auto popup = Open();
    const auto items = [](AudioSelectionDataTemplate& row) {
        platform::MenuItem menu;
        row.SetWidth(400);
        row.ConstructContextualMenu(menu, {row.Left() + 1, row.Top() + 1});
        std::vector<std::string> texts;
        for (const auto& item : menu.Children())
            texts.push_back(item->Text());
        return texts;
    };
    EXPECT_EQ(items(*Row(*popup, "slideshow_track_01")), (std::vector<std::string>{"Play"}));
    const auto song = Song("Vows.mp3");
    popup->ImportAudioFiles({song});
    EXPECT_EQ(items(*Row(*popup, song)), (std::vector<std::string>{"Play", "Edit", "Remove From Library"}));
}
