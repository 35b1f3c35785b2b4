// The slideshow options popup: the music list, imports and removals, previews one at a time, what
// Play, Save and Cancel store and leave for the image browser, the editor of an imported track's
// texts, and the music-licensing footer under the list.
#include "SlideshowFixture.h"

#include "core/config/InstallationSettings.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Desktop.h"
#include "platform/GuiSession.h"
#include "platform/WebBrowser.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"
#include "slideshow/music/PlayableMusic.h"
#include "slideshow/music/SlideshowMusic.h"
#include "slideshow/options/AudioFileEditPanel.h"
#include "slideshow/options/AudioSelectionDataTemplate.h"
#include "slideshow/options/AudioSelectionFooter.h"
#include "slideshow/options/SlideShowOptionsDialog.h"
#include "slideshow/options/SlideshowOptionsData.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/RadioOptionsGroupControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace slideshowtest;

namespace {

class SlideshowOptions : public testing::Test {
protected:
    SlideshowOptions() {
        platform::EnsureGuiApplication();
        // Imported tracks are rows of the application database.
        std::string error;
        EXPECT_TRUE(ApplicationSchema::WriteSeed(testsupport::Connections(), mAppFile, kKey, error)) << error;
        PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), testsupport::Connections(), mAppFile, kKey));
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 900, 700};
        mRoot = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }

    ~SlideshowOptions() override {
        PersistenceManager::Instance().UseAccess(nullptr);
        testsupport::Connections()->CloseAllDatabaseConnections();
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
    // The stored rows of the music library, by path.
    static std::map<std::string, std::shared_ptr<AudioFile>> StoredLibrary() {
        SettingsManager library(PersistenceManager::Instance());
        std::vector<std::shared_ptr<AudioFile>> stored;
        library.GetAudioFiles(stored);
        std::map<std::string, std::shared_ptr<AudioFile>> byPath;
        for (const auto& track : stored)
            byPath[track->Path] = track;
        return byPath;
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The row's context-menu item of that caption, chosen.
    static void Choose(AudioSelectionDataTemplate& row, const std::string& caption) {
        platform::MenuItem menu;
        row.SetWidth(400);
        row.ConstructContextualMenu(menu, {row.Left() + 1, row.Top() + 1});
        for (const auto& item : menu.Children())
            if (item->Text() == caption) {
                row.ContextualMenuAction(item);
                return;
            }
        ADD_FAILURE() << "no menu item " << caption;
    }
    void Click(platform::Point at) {
        mRoot->Event_MouseDown(at, false);
        mRoot->Event_MouseUp(at);
    }
    // A music file of a few seconds' sound: an M4A by its name, else an MP3.
    std::string Song(const std::string& name) {
        const bool m4a = name.ends_with(".m4a");
        return WriteMusic(mHome.Root(), name, m4a ? M4aFile(4) : Mp3Sound(4)).string();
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
    auto first = std::make_shared<AudioFile>(PersistenceManager::Instance());
    first->Path = "/music/a.mp3";
    first->Title = "Vows";
    auto duplicate = std::make_shared<AudioFile>(PersistenceManager::Instance());
    duplicate->Path = first->Path;
    mSettings.Library = {first, duplicate};
    mSettings.values[SlideshowOptionsData::kAudioTrackKey] = Variant("/music/a.mp3");

    const auto popup = Open();
    const auto& rows = popup->MusicDropDown()->List();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(std::dynamic_pointer_cast<AudioSelectionDataTemplate>(rows[0])->Audio()->ResourceName(),
              "slideshow_track_01");
    EXPECT_EQ(rows.back()->ToString(), "Vows");
    ASSERT_TRUE(mOptions->AudioTrack);
    EXPECT_EQ(mOptions->AudioTrack->ResourceName(), "/music/a.mp3");
    EXPECT_EQ(popup->MusicDropDown()->ListIndex(), 10);
    EXPECT_EQ(mOptions->TargetWindow, 1) << "the screen of the main window";
}

// An imported WAV or MP3 without tags is named by its file, in its row and in the closed list,
// so two such tracks can be told apart; a title, once given, is what shows.
TEST_F(SlideshowOptions, ATrackWithoutATitleIsNamedByItsFile) {
    const struct {
        const char* path;
        const char* title;
        const char* artist;
        const char* shownTitle;
        const char* listed;
    } cases[] = {
        {"/music/Processional.wav", "", "", "Processional", "Processional"},
        {"/music/Recessional.v2.mp3", "", "", "Recessional.v2", "Recessional.v2"},
        {"/music/a.mp3", "Vows", "", "Vows", "Vows"},
        {"/music/b.mp3", "", "The Band", "b", "The Band: b"},
        {"/music/c.mp3", "Vows", "The Band", "Vows", "The Band: Vows"},
    };
    for (const auto& c : cases) {
        auto track = std::make_shared<AudioFile>(PersistenceManager::Instance());
        track->Path = c.path;
        track->Title = c.title;
        track->Artist = c.artist;
        mSettings.Library.push_back(track);
    }
    const auto popup = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto row = Row(*popup, c.path);
        EXPECT_EQ(row->TitleLabel()->Text(), c.shownTitle);
        EXPECT_EQ(row->ArtistLabel()->Text(), c.artist);
        EXPECT_EQ(row->ToString(), c.listed);
    }
    // The built-in tracks keep their names.
    EXPECT_EQ(Row(*popup, "slideshow_track_01")->ToString(), "Orvix Studio Ensemble: Morning Light");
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
    EXPECT_EQ(mDialogs->ShownDialogs()[0].explanation, mHome.Documents().string())
        << "without a Music folder the chooser starts in Documents";
    // Stored once each in the music library of the application database.
    SettingsManager library(PersistenceManager::Instance());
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

// Music that cannot be played never joins the list: each such file is named with why, in one
// message, and the track chosen stays the last one that can play.
TEST_F(SlideshowOptions, MusicThatCannotBePlayedIsRefusedByName) {
    const auto popup = Open();
    const auto song = Song("First Dance.mp3");
    const auto empty = WriteMusic(mHome.Root(), "Empty.mp3", "").string();
    const auto text = WriteMusic(mHome.Root(), "Playlist.wav", "1. First Dance\n2. Recessional\n").string();
    const auto cut = WriteMusic(mHome.Root(), "Cut off.mp3", Mp3Sound(4).substr(0, 10000)).string();
    mDialogs->QueueFiles({song, empty, text, cut});
    popup->ImportAudioClicked();
    EXPECT_EQ(popup->MusicDropDown()->List().size(), 11u) << "the ten built-in tracks and the song";
    for (const auto& refused : {empty, text, cut})
        EXPECT_FALSE(popup->LoadedAudio().contains(refused)) << refused;
    ASSERT_TRUE(mOptions->AudioTrack);
    EXPECT_EQ(mOptions->AudioTrack->ResourceName(), song);
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 2u);
    const auto told = mDialogs->ShownDialogs()[1];
    EXPECT_EQ(told.message, "3 files cannot be played and were not added.");
    EXPECT_EQ(told.explanation, std::string("Empty.mp3: ") + SlideshowMusic::kEmptyFile + "\nPlaylist.wav: " +
                                    SlideshowMusic::kNotMusic + "\nCut off.mp3: " + SlideshowMusic::kNoSound);
    SettingsManager library(PersistenceManager::Instance());
    std::vector<std::shared_ptr<AudioFile>> stored;
    library.GetAudioFiles(stored);
    EXPECT_EQ(stored.size(), 1u) << "only the song is in the music library";

    popup->ImportAudioFiles({cut});
    EXPECT_EQ(mDialogs->ShownDialogs().back().message, "\"Cut off.mp3\" cannot be played and was not added.");
    EXPECT_EQ(popup->MusicDropDown()->List().size(), 11u);
}

// The music chooser opens in the Music folder, never wherever the program's last chooser was left
// (an export folder).
TEST_F(SlideshowOptions, TheMusicChooserStartsInTheMusicFolder) {
    std::filesystem::create_directories(mHome.Root() / "Music");
    const auto popup = Open();
    popup->ImportAudioClicked();
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(mDialogs->ShownDialogs()[0].explanation, (mHome.Root() / "Music").string());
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
    EXPECT_TRUE(mSettings.values.empty()) << "Cancel stores nothing";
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
    mSettings.values[SlideshowOptionsData::kDisplayTimeKey] = Variant(9);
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

namespace {

// The middle of a control of an editor panel, in its dialog window: the panel fills the window.
platform::Point Middle(const FlatUIObject& control) {
    return {control.AbsoluteLeft() + control.Width() / 2, control.AbsoluteTop() + control.Height() / 2};
}

} // namespace

// The row's Edit opens the editor over the screen; what is typed there and saved is the track's
// row in the library, and the music file is never written.
TEST_F(SlideshowOptions, EditingAnImportedTrackStoresItsTextsAndLeavesItsFileAlone) {
    const auto song =
        WriteMusic(mHome.Root(), "Vows.mp3", Mp3Sound(3) + Tag("Vows", "The Band", "Live", "2019", "rough"));
    const auto untouched = Bytes(song);
    const auto popup = Open();
    popup->ImportAudioFiles({song.string()});
    const auto row = Row(*popup, song.string());
    const auto track = row->Audio();

    // Where the editor's fields and buttons lie: laid out as in its window.
    const auto layout = std::make_shared<AudioFileEditPanel>(track);
    auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
    fake->bounds = {0, 0, AudioFileEditPanel::kWidth, AudioFileEditPanel::kHeight};
    const auto probe = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    probe->AddChild(layout);
    EXPECT_EQ(layout->TitleTextBox()->Text(), "Vows");
    EXPECT_EQ(layout->ArtistTextBox()->Text(), "The Band");
    EXPECT_EQ(layout->CommentTextBox()->Text(), "rough");

    bool closedBySave = false;
    mDialogs->QueueModal([&] {
        testsupport::SyntheticInput input("");
        const auto retype = [&](const FlatUIObject& field, const std::string& text) {
            input.Click(Middle(field));
            input.Type('a', {.ctrl = true});
            input.PressKey(testsupport::SpecialKey::Backspace);
            for (const char c : text)
                c == '\n' ? input.PressKey(testsupport::SpecialKey::Return) : input.Type(c);
        };
        retype(*layout->TitleTextBox(), "First Dance");
        retype(*layout->ArtistTextBox(), "");
        retype(*layout->CommentTextBox(), "Played at\nthe reception");
        input.Click(Middle(*layout->OkButton()));
        closedBySave = testsupport::ProcessDesktopEventsUntil([] {
            const auto windows = platform::OpenWindows();
            return std::none_of(windows.begin(), windows.end(), [](const auto& w) { return w.IsOpen(); });
        });
    });
    Choose(*row, AudioSelectionDataTemplate::kEditAudio);
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_TRUE(closedBySave) << "Save closes the editor";

    // The track the popup holds has the new texts; its row has them too, the rest as it was.
    EXPECT_EQ(track->Title, "First Dance");
    EXPECT_EQ(track->Artist, "");
    EXPECT_EQ(track->Comment,
              std::string("Played at") + FlatUIMultiLineTextField::kNewLine + "the reception");
    const auto stored = StoredLibrary();
    ASSERT_TRUE(stored.contains(song.string()));
    const auto& saved = *stored.at(song.string());
    EXPECT_EQ(saved.Id(), track->Id());
    EXPECT_EQ(saved.Title, track->Title);
    EXPECT_EQ(saved.Artist, "");
    EXPECT_EQ(saved.Comment, track->Comment);
    EXPECT_EQ(saved.Album, "Live");
    EXPECT_EQ(saved.Year, "2019");
    EXPECT_EQ(Bytes(song), untouched);
}

TEST_F(SlideshowOptions, CancellingTheEditorChangesNothingAndARefusedSaveIsKept) {
    const auto song = Song("Recessional.mp3");
    const auto popup = Open();
    popup->ImportAudioFiles({song});
    const auto track = Row(*popup, song)->Audio();
    track->Title = "Recessional";
    track->Save(SaveFlags::None);

    int closeRequests = 0;
    const auto edit = [&] {
        auto panel = std::make_shared<AudioFileEditPanel>(track);
        panel->CloseRequest().Add([&](FlatUIDialogPanelBase&) { ++closeRequests; });
        mRoot->AddChild(panel);
        panel->TitleTextBox()->SetText("Exit Music");
        panel->ArtistTextBox()->SetText("Quartet");
        panel->CommentTextBox()->SetText("take 2");
        return panel;
    };
    const auto cancelled = edit();
    cancelled->CancelButton()->Action().Raise(*cancelled->CancelButton());
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(track->Title, "Recessional");
    EXPECT_EQ(track->Artist, "");
    EXPECT_EQ(StoredLibrary().at(song)->Title, "Recessional");
    EXPECT_TRUE(mDialogs->ShownDialogs().empty());

    // The library's table is gone, as in a damaged database: the edit is kept, as the program keeps
    // every change its file refuses, and waits to be saved.
    {
        platform::SQLiteDatabase db(testsupport::Connections(), mAppFile, kKey);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("DROP TABLE AudioFile"));
    }
    const auto failing = edit();
    failing->OkButton()->Action().Raise(*failing->OkButton());
    EXPECT_EQ(closeRequests, 2);
    EXPECT_EQ(track->Title, "Exit Music");
    const auto problems = PersistenceManager::Instance().Kept().Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Reason, PendingWrites::Cause::Refused);
    EXPECT_EQ(problems[0].File.filename(), mAppFile.filename());
}

// Under the music list: pressing the footer opens the licensing service's site once, wherever the
// button comes up, and leaves the list open as it was; an address that is not https is never
// handed to the browser.
TEST_F(SlideshowOptions, TheMusicFooterOpensTheLicensingSiteOnlyAtAnHttpsAddress) {
    std::vector<std::string> opened;
    platform::SetURLHandlerForTesting([&](const std::string& url) { opened.push_back(url); });
    InstallationSettings::SetValueForTesting(AudioSelectionFooter::kServiceNameSetting, "Tunes & Co");
    const auto popup = Open();
    const auto& list = popup->MusicDropDown();
    const auto footer = std::dynamic_pointer_cast<AudioSelectionFooter>(list->Footer());
    ASSERT_TRUE(footer);
    EXPECT_EQ(
        AudioSelectionFooter::Text().find("Looking for the perfect soundtrack? We recommend Tunes & Co, the "
                                          "acclaimed music licensing service loved by the world\u2019s top "
                                          "photographers.  Use the coupon code Kelpo25"),
        0u);

    Click({list->AbsoluteLeft() + 5, list->AbsoluteTop() + 5});
    ASSERT_TRUE(list->Popup());
    ASSERT_EQ(footer->Parent(), list->Popup());
    const int chosen = list->ListIndex();
    const platform::Point inside{footer->AbsoluteLeft() + 20, footer->AbsoluteTop() + 20};
    const platform::Point outside{footer->AbsoluteLeft() + 20, footer->AbsoluteTop() + footer->Height() + 30};
    const auto cursor = footer->MouseCursor();
    mRoot->Event_MouseMove(inside);
    EXPECT_EQ(footer->MouseCursor(), platform::MouseCursor::FingerPointer);
    mRoot->Event_MouseDown(inside, false);
    mRoot->Event_MouseUp(outside);
    EXPECT_EQ(opened, std::vector<std::string>{AudioSelectionFooter::kDefaultServiceSite});
    EXPECT_TRUE(list->Popup()) << "the list stays open";
    EXPECT_EQ(list->ListIndex(), chosen);
    mRoot->Event_MouseMove(outside);
    EXPECT_EQ(footer->MouseCursor(), cursor);

    for (const char* site : {"http://music.example.test", "file:///etc/passwd", "javascript:alert(1)", ""}) {
        InstallationSettings::SetValueForTesting(AudioSelectionFooter::kServiceSiteSetting, site);
        ASSERT_TRUE(list->Popup());
        mRoot->Event_MouseMove(inside);
        Click(inside);
        EXPECT_EQ(opened.size(), 1u) << site;
    }
    InstallationSettings::SetValueForTesting(AudioSelectionFooter::kServiceSiteSetting,
                                             "https://shop.example.test/music?ref=orvix");
    Click(inside);
    EXPECT_EQ(opened.back(), "https://shop.example.test/music?ref=orvix");
    EXPECT_EQ(opened.size(), 2u);

    platform::SetURLHandlerForTesting(nullptr);
    InstallationSettings::Reload();
}
