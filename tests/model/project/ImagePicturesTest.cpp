// The image record's pictures and caches (proxy and thumbnail textures within their caps), its
// checks against the file on disk, its refresh from the file, the embedded metadata blocks and
// the launch of the photographer's editor.
#include "ImageFileFixture.h"

#include "core/drawing/Texture.h"
#include "model/project/ImageWatcher.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Launcher.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

using imagefixtures::Touch;
using imagefixtures::WriteJpeg;
using projectfixtures::Photo;
using Status = GlobalDefs::EnumReviewStatus;

namespace {

class ImagePictures : public imagefixtures::ImageFileTest {
protected:
    // Records in the project's list, each holding a small proxy.
    void AddImagesWithProxies(int count) {
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
            image->SetProxy(Photo(8, 8));
            ProjectManager::Instance().ImageRecords().AddImage(image);
        }
    }
    // Records in the project's list, each with a small thumbnail in memory.
    std::vector<std::shared_ptr<Image>> AddImagesWithThumbs(int count) {
        std::vector<std::shared_ptr<Image>> added;
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
            image->SetThumb(Photo(8, 8));
            ProjectManager::Instance().ImageRecords().AddImage(image);
            added.push_back(image);
        }
        return added;
    }
    static bool AnyProxyHeld() {
        const auto& images = ProjectManager::Instance().Images();
        return std::any_of(images.begin(), images.end(), [](const auto& image) { return image->Proxy(); });
    }
};

} // namespace

TEST_F(ImagePictures, ProxyIsReadFromTheRowOnceAndCountedOnce) {
    const auto image = ImportedImage("a.jpg", 64, 48);
    const auto before = Image::ProxyCount();
    const auto proxy = image->ProxyPicture();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->Width(), 64);
    EXPECT_EQ(image->Proxy(), proxy);
    EXPECT_EQ(Image::ProxyCount(), before + 1);
    EXPECT_EQ(image->ProxyPicture(), proxy); // held: no second read
    EXPECT_EQ(Image::ProxyCount(), before + 1);
    image->FlushProxy();
    EXPECT_EQ(Image::ProxyCount(), before);
}

TEST_F(ImagePictures, ProxyNeededPastTheCapReleasesEveryProxyOfTheProjectFirst) {
    const auto image = ImportedImage("a.jpg");
    const auto before = Image::ProxyCount();
    AddImagesWithProxies(Image::kMaxProxies + 1);
    ASSERT_EQ(Image::ProxyCount(), before + Image::kMaxProxies + 1);

    ASSERT_NE(image->ProxyPicture(), nullptr);
    EXPECT_FALSE(AnyProxyHeld());
    EXPECT_NE(image->Proxy(), nullptr);
    EXPECT_EQ(Image::ProxyCount(), before + 1);
}

TEST_F(ImagePictures, ProxyAtTheCapKeepsTheOthers) {
    const auto image = ImportedImage("a.jpg");
    AddImagesWithProxies(Image::kMaxProxies - Image::ProxyCount());
    image->ProxyPicture();
    EXPECT_TRUE(AnyProxyHeld());
}

TEST_F(ImagePictures, WithoutAnOpenProjectTheThumbnailStandsInAndNoProxyIsLoaded) {
    const auto image = ImportedImage("a.jpg");
    ProjectManager::Instance().SetCurrentProject<Project>(nullptr);
    const auto before = Image::ProxyCount();
    EXPECT_EQ(image->ProxyPicture(), image->Thumb());
    EXPECT_EQ(image->Proxy(), nullptr);
    EXPECT_EQ(Image::ProxyCount(), before);
}

TEST_F(ImagePictures, RecordWithoutProxyOrThumbnailGivesOnePixelAndLogsEachTime) {
    const Image unsaved{PersistenceManager::Instance(), Guid()}; // no row, so neither picture can be read
    const auto before = Image::ProxyCount();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto picture = unsaved.ProxyPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 1);
        EXPECT_EQ(picture->Height(), 1);
    }
    const auto lines = AppLog::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Unable to load proxy or thumbnail for ") !=
                                       std::string::npos;
                            }),
              2);
    EXPECT_EQ(unsaved.Proxy(), nullptr);
    EXPECT_EQ(Image::ProxyCount(), before);
}

// A project file whose stored proxy and thumbnail claim more pixels than a picture may take, as
// the 462-byte JPEG a fuzzer found claims 18904 x 65496, or far more than any stored thumbnail or
// proxy is (the import writes them at most 1500 pixels long) though a photograph may be that
// large, gives the one-pixel stand-in, never the memory for the pixels; one of a proxy's size
// still reads.
TEST_F(ImagePictures, AStoredProxyAndThumbnailClaimingMoreThanTheyCanBeAreNotDecoded) {
    struct Case {
        const char* what;
        std::string bytes;
        bool reads;
    };
    const Case cases[] = {
        {"more pixels than any picture", testsupport::JpegClaimingSize(18904, 65496), false},
        {"a side far beyond a proxy's", testsupport::JpegClaimingSize(12000, 90), false},
        {"a PNG of such a side", testsupport::PngClaimingSize(90, 9000), false},
        {"a proxy's own size", testsupport::JpegClaimingSize(1500, 1000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppLog::ResetForTesting();
        const auto image = ImportedImage("a.jpg");
        Execute(*ProjectManager::Instance().CurrentProject()->ProjectDbFile,
                "UPDATE Images SET Proxy = ?, Thumb = ? WHERE Id = ?",
                {platform::SqlBlob(c.bytes.begin(), c.bytes.end()),
                 platform::SqlBlob(c.bytes.begin(), c.bytes.end()), image->Id().GuidString()});
        const auto stored = std::make_shared<Image>(PersistenceManager::Instance(), image->Id());
        stored->Load(false, nullptr);
        const auto thumb = stored->Thumb();
        const auto picture = stored->ProxyPicture();
        ASSERT_NE(picture, nullptr);
        if (c.reads) {
            ASSERT_NE(thumb, nullptr);
            EXPECT_EQ(thumb->Width(), 1500);
            EXPECT_EQ(picture->Width(), 1500);
        } else {
            EXPECT_EQ(thumb, nullptr);
            EXPECT_EQ(picture->Width(), 1);
            EXPECT_TRUE(Logged("Unable to load proxy or thumbnail for a.jpg"));
        }
        image->Delete();
    }
}

TEST_F(ImagePictures, CountSettersIgnoreNegativeValues) {
    const auto proxies = Image::ProxyCount();
    const auto textures = Image::ThumbTextureCount();
    Image::SetProxyCount(-1);
    Image::SetThumbTextureCount(-1);
    EXPECT_EQ(Image::ProxyCount(), proxies);
    EXPECT_EQ(Image::ThumbTextureCount(), textures);
}

TEST_F(ImagePictures, TextureUsesTheThumbnailForSmallDrawsAndTheProxyForLargeOnesWhateverCameBefore) {
    const auto path = Folder() / "wide.jpg";
    WriteJpeg(path, 1500, 1000);
    auto stored = std::make_shared<Image>(PersistenceManager::Instance(),
                                          platform::Picture::Open(platform::FolderItem(path)), "wide.jpg",
                                          path.string(), std::nullopt);
    stored->Save(SaveFlags::None);
    const auto image = std::make_shared<Image>(PersistenceManager::Instance(), stored->Id());
    stored.reset();
    const auto textures = Image::ThumbTextureCount();

    const auto small = image->Texture(200, 200);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Width(), 525);
    EXPECT_EQ(small->Height(), 350);
    EXPECT_TRUE(small->MipMapped());
    EXPECT_EQ(image->Proxy(), nullptr);
    EXPECT_EQ(Image::ThumbTextureCount(), textures + 1);
    EXPECT_EQ(image->Texture(100, 100), small); // kept

    const auto large = image->Texture(600, 400);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(image->Proxy(), nullptr);
    EXPECT_EQ(large->Width(), 1500);
    EXPECT_TRUE(large->MipMapped());
    EXPECT_EQ(large, image->ProxyTexture());
    // The proxy texture replaces the thumbnail texture.
    EXPECT_EQ(Image::ThumbTextureCount(), textures);
    // A small draw takes the thumbnail again, proxy held or not: what a frame shows depends on its
    // size only, never on what an earlier draw loaded.
    EXPECT_EQ(image->Texture(200, 200)->Width(), 525);
    // A new proxy makes a new texture.
    image->SetProxy(Photo(40, 30));
    EXPECT_EQ(image->Texture(600, 400)->Width(), 40);
}

TEST_F(ImagePictures, TextureWithNothingToShowIsAStandInNeverNothing) {
    ProjectManager::Instance().SetCurrentProject<Project>(nullptr);
    const Image empty{PersistenceManager::Instance(), Guid()};
    const auto texture = empty.Texture(10, 10);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1);
}

TEST_F(ImagePictures, ThumbnailTexturePastTheCapReleasesAllOthersFirst) {
    const auto before = Image::ThumbTextureCount();
    const auto images = AddImagesWithThumbs(Image::kMaxThumbTextures + 1);
    for (int i = 0; i < Image::kMaxThumbTextures - before; ++i)
        images[static_cast<std::size_t>(i)]->Texture(4, 4);
    ASSERT_EQ(Image::ThumbTextureCount(), Image::kMaxThumbTextures);

    ASSERT_NE(images.back()->Texture(4, 4), nullptr);
    EXPECT_EQ(Image::ThumbTextureCount(), before + 1);
    // The first image's texture was released: it makes a new one.
    images.front()->Texture(4, 4);
    EXPECT_EQ(Image::ThumbTextureCount(), before + 2);
}

TEST_F(ImagePictures, FlushThumbTextureHonoursItsCutoff) {
    testsupport::TimerPump pump;
    const auto image = AddImagesWithThumbs(1).front();
    const auto textures = Image::ThumbTextureCount();
    const struct {
        const char* what;
        double offset; // cutoff minus the time of last use; NaN for a cutoff of 0
        bool released;
    } cases[] = {
        {"cutoff 0 always releases", std::nan(""), true},
        {"cutoff equal to the last use keeps", 0, false},
        {"cutoff before the last use keeps", -5, false},
        {"cutoff after the last use releases", 0.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pump.Advance(1000);
        image->Texture(4, 4);
        ASSERT_EQ(Image::ThumbTextureCount(), textures + 1);
        image->FlushThumbTexture(std::isnan(c.offset) ? 0 : image->ThumbTextureLastUsed + c.offset);
        EXPECT_EQ(Image::ThumbTextureCount(), c.released ? textures : textures + 1);
        image->FlushThumbTexture(0);
    }
}

TEST_F(ImagePictures, NewThumbnailOrDestructionReleasesTheThumbnailTexture) {
    const auto textures = Image::ThumbTextureCount();
    auto image = AddImagesWithThumbs(1).front();
    image->Texture(4, 4);
    image->SetThumb(Photo(6, 6));
    EXPECT_EQ(Image::ThumbTextureCount(), textures);
    image->Texture(4, 4);
    ProjectManager::Instance().ImageRecords().SetImages({});
    image.reset();
    EXPECT_EQ(Image::ThumbTextureCount(), textures);
}

TEST_F(ImagePictures, PictureUsesTheThumbnailWhenItCoversTheSizeWhateverWasLoadedBefore) {
    const auto image = ImportedImage("a.jpg", 64, 48);
    image->SetThumb(Photo(32, 24));
    EXPECT_EQ(image->Picture(30, 20), image->Thumb());
    EXPECT_EQ(image->Proxy(), nullptr);
    const auto larger = image->Picture(50, 40);
    EXPECT_EQ(larger->Width(), 64);
    EXPECT_EQ(larger, image->Proxy());
    // A proxy held since changes nothing for a size the thumbnail covers.
    EXPECT_EQ(image->Picture(30, 20), image->Thumb());
}

TEST_F(ImagePictures, FileChecks) {
    const auto image = ImportedImage("a.jpg");
    const auto path = Folder() / "a.jpg";
    EXPECT_TRUE(image->FileExists());
    EXPECT_TRUE(image->FileCurrent());

    Touch(path, 30);
    EXPECT_TRUE(image->FileExists());
    EXPECT_FALSE(image->FileCurrent());

    const auto undated = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    undated->SetFolderPath(path.string());
    EXPECT_FALSE(undated->FileCurrent()); // the file reports a time the record lacks

    std::filesystem::remove(path);
    EXPECT_FALSE(image->FileExists());
    EXPECT_FALSE(image->FileCurrent());
}

TEST_F(ImagePictures, UpdateFromFileTakesTheFileAndKeepsIdentityAndRating) {
    const auto image = ImportedImage("a.jpg", 64, 48);
    image->SetRating(4);
    image->Save(SaveFlags::None);
    const auto path = Folder() / "a.jpg";
    WriteJpeg(path, 80, 120);
    Touch(path, 30);
    const auto proxies = Image::ProxyCount();
    std::vector<std::string> changes;
    const auto subscriber = std::make_shared<int>(0);
    image->AddPropertySubscriber(
        "Thumb", [&](const std::string& name) { changes.push_back(name); }, subscriber);

    ASSERT_TRUE(image->UpdateFromFile(platform::FolderItem(path), true));
    EXPECT_EQ(image->Rating(), 4);
    EXPECT_EQ(image->ReviewStatus(), Status::Favorite);
    EXPECT_EQ(image->Proxy(), nullptr);
    EXPECT_EQ(Image::ProxyCount(), proxies);
    EXPECT_EQ(image->OriginalWidth(), 80);
    EXPECT_EQ(image->Thumb()->Height(), 120);
    EXPECT_TRUE(image->FileCurrent());
    EXPECT_NE(std::find(changes.begin(), changes.end(), "Thumb"), changes.end());

    // It was saved.
    const auto read = std::make_shared<Image>(PersistenceManager::Instance(), image->Id());
    EXPECT_EQ(read->OriginalWidth(), 80);
    EXPECT_EQ(read->ReviewStatus(), Status::Favorite);
    EXPECT_EQ(read->LastModified(), image->LastModified());
}

TEST_F(ImagePictures, UpdateFromUnreadableFileChangesNothing) {
    const auto image = ImportedImage("a.jpg", 64, 48);
    const auto path = Folder() / "a.jpg";
    testsupport::WriteFile(path, "not a picture");
    const auto stored = image->LastModified();
    EXPECT_FALSE(image->UpdateFromFile(platform::FolderItem(path), true));
    EXPECT_EQ(image->OriginalWidth(), 64);
    EXPECT_EQ(image->ReviewStatus(), Status::NotReviewed);
    EXPECT_EQ(image->LastModified(), stored);
}

TEST_F(ImagePictures, MetadataIsReadOnDemandAndAgainWhileEmpty) {
    const auto image = ImportedImage("a.jpg");
    int reads = 0;
    Image::Services services;
    services.ReadMetaData = [&](const std::string& path) -> std::optional<Image::MetaData> {
        ++reads;
        EXPECT_EQ(path, (Folder() / "a.jpg").string());
        return Image::MetaData{"exif", "", "icc"};
    };
    Image::SetServices(std::move(services));

    EXPECT_EQ(image->GetColorProfile(), "icc");
    EXPECT_EQ(image->GetExifData(), "exif");
    EXPECT_EQ(reads, 1);
    // No XMP packet: every request reads the file again.
    EXPECT_EQ(image->GetXMPData(), "");
    EXPECT_EQ(image->GetXMPData(), "");
    EXPECT_EQ(reads, 3);
    // A release of the proxy drops the blocks too.
    image->FlushProxy();
    EXPECT_EQ(image->ExifData, "");
    EXPECT_EQ(image->GetExifData(), "exif");
    EXPECT_EQ(reads, 4);
}

namespace {

class ImageEditorLaunch : public ImagePictures {
protected:
    ImageEditorLaunch() {
        ImageWatcher::SetApplicationWatcher(watcher);
        platform::SetDesktopHandlerForTesting([this](const std::string& path) {
            opened.push_back(path);
            return desktopCode;
        });
    }
    ~ImageEditorLaunch() override {
        platform::SetDesktopHandlerForTesting(nullptr);
        ImageWatcher::SetApplicationWatcher(nullptr);
    }

    void UseEditor(std::string path, std::string chosen = "") {
        editor = std::move(path);
        Image::Services services;
        services.EditorPath = [this] { return editor; };
        services.ChooseEditor = [this, chosen] {
            ++questions;
            if (!chosen.empty())
                editor = chosen;
        };
        Image::SetServices(std::move(services));
    }

    // An executable that writes the arguments it was given, one a line, next to itself.
    std::filesystem::path RecordingEditor() {
        const auto script = home.Root() / "editor.sh";
        testsupport::WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                                       "\"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }

    std::shared_ptr<Image> ImageAt(const std::string& name) {
        auto image = ImportedImage("x.jpg");
        std::filesystem::rename(Folder() / "x.jpg", Folder() / name);
        image->SetFile((Folder() / name).string());
        return image;
    }

    std::shared_ptr<ImageWatcher> watcher = std::make_shared<ImageWatcher>(false, false);
    testsupport::ScopedDialogs dialogs;
    std::string editor;
    int questions = 0;
    int desktopCode = 0;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(ImageEditorLaunch, PathsReachTheEditorUnchangedWithoutAShell) {
    const auto script = RecordingEditor();
    UseEditor(script.string());
    for (const std::string name : {"it's \"quoted\".jpg", "$HOME `id` ; touch pwned.jpg"}) {
        SCOPED_TRACE(name);
        const auto image = ImageAt(name);
        std::filesystem::remove(script.string() + ".args");
        image->OpenEdit();
        const auto args = script.string() + ".args";
        for (int wait = 0; wait < 500 && !std::filesystem::exists(args); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(testsupport::ReadFile(args), (Folder() / name).string() + "\n");
        EXPECT_EQ(watcher->WatchList().back(), image);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_EQ(questions, 0);
}

TEST_F(ImageEditorLaunch, EditorThatCannotBeStartedIsReportedAndNotWatched) {
    const auto notExecutable = home.Root() / "editor.txt";
    testsupport::WriteFile(notExecutable, "text");
    const struct {
        std::string editor;
        const char* code;
    } cases[] = {{notExecutable.string(), "13"}, {(home.Root() / "missing").string(), "2"}};
    const auto image = ImageAt("a.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        UseEditor(c.editor);
        const auto shown = dialogs->ShownDialogs().size();
        image->OpenEdit();
        ASSERT_EQ(dialogs->ShownDialogs().size(), shown + 1);
        EXPECT_EQ(dialogs->ShownDialogs().back().message,
                  std::string("Error while launching photo editing application. (Shell error code:  ") +
                      c.code + ")\n\nPlease verify locations of image and editing application.");
    }
    EXPECT_TRUE(watcher->WatchList().empty());
}

TEST_F(ImageEditorLaunch, MissingFileIsReportedAndNothingStarts) {
    const auto script = RecordingEditor();
    UseEditor(script.string());
    const auto image = ImageAt("a.jpg");
    std::filesystem::remove(Folder() / "a.jpg");
    image->OpenEdit();
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message,
              "Unable to find original image at " + (Folder() / "a.jpg").string() +
                  " \n\nGo to Edit->Manage Images->Re-Sync to update from the new location");
    EXPECT_TRUE(watcher->WatchList().empty());
    EXPECT_EQ(questions, 0);
}

TEST_F(ImageEditorLaunch, UnsetOrDefaultEditorAsksFirst) {
    const auto image = ImageAt("a.jpg");
    const auto path = (Folder() / "a.jpg").string();

    // Nothing chosen: a silent stop.
    UseEditor("");
    image->OpenEdit();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    EXPECT_TRUE(watcher->WatchList().empty());

    // "Default" left standing: the desktop's handler opens the file.
    UseEditor("Default");
    image->OpenEdit();
    EXPECT_EQ(questions, 2);
    ASSERT_EQ(opened, std::vector<std::string>{path});
    EXPECT_EQ(watcher->WatchList().size(), 1u);

    // A desktop that refuses is reported.
    desktopCode = 1;
    image->OpenEdit();
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(watcher->WatchList().size(), 1u);

    // A program chosen then is started.
    const auto script = RecordingEditor();
    UseEditor("", script.string());
    image->OpenEdit();
    EXPECT_EQ(questions, 4);
    EXPECT_EQ(watcher->WatchList().size(), 2u);
}
