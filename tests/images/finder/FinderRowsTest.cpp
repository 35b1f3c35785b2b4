// What the image finder's rows and panels draw: a found file's preview or the placeholder its name
// calls for, the check mark of a selected file, the order of failed files, and the copy progress.
#include "images/finder/FIleCopyErrorControl.h"
#include "images/finder/FIleCopyProgressControl.h"
#include "images/finder/FileErrorDataTemplate.h"
#include "images/finder/FileItemDataTemplate.h"
#include "images/finder/FolderItemPreview.h"

#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/assets/ImageFinderPictures.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/lists/FlatUIListBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingGraphicsContext;

template <class Base> class Painted : public Base {
public:
    using Base::Base;
    RecordingGraphicsContext Painting() {
        RecordingGraphicsContext g;
        this->Event_Paint(g, {});
        return g;
    }
};

std::shared_ptr<FolderItemPreview> FoundFile(const std::string& name) {
    return std::make_shared<FolderItemPreview>(
        platform::FolderItem(std::filesystem::path("/card/DCIM") / name));
}

std::shared_ptr<platform::Picture> PictureOf(int width, int height) {
    return platform::Picture::Create(width, height);
}

const void* PlaceholderOf(const RecordingGraphicsContext& g) {
    const auto pictures = g.CallsNamed("DrawPicture");
    return pictures.empty() ? nullptr : pictures.front().source;
}

} // namespace

TEST(FoundFileRow, ShowsThePreviewOrThePlaceholderItsNameCallsFor) {
    const auto project = std::make_shared<FolderItemPreview>(
        std::make_shared<Image>(PersistenceManager::Instance(), PictureOf(40, 30), "DSC_01.JPG",
                                "/photos/DSC_01.JPG", std::nullopt),
        "/photos/DSC_01.JPG");
    struct Case {
        std::shared_ptr<FolderItemPreview> file;
        std::shared_ptr<platform::Picture> placeholder;
    };
    const Case cases[] = {{FoundFile("DSC_01.JPG"), AssetLibrary::BlankImageIcon2()},
                          {FoundFile("notes.txt"), AssetLibrary::BlankFileIcon2()},
                          {FoundFile("photo.png"), AssetLibrary::BlankFileIcon2()},
                          {project, AssetLibrary::BlankFileIcon2()}};
    for (const auto& c : cases) {
        ASSERT_NE(c.placeholder, nullptr);
        const auto row = std::make_shared<Painted<FileItemDataTemplate>>(c.file);
        const auto g = row->Painting();
        EXPECT_EQ(PlaceholderOf(g), c.placeholder.get()) << c.file->FileName();
        EXPECT_EQ(g.CallsNamed("DrawPicture").front().args[0], 9);
        EXPECT_EQ(g.CallsNamed("DrawString").front().text, c.file->FileName());
    }

    const auto withPreview = FoundFile("IMG_0001.JPG");
    withPreview->SetPreview(PictureOf(60, 40));
    const auto draws =
        std::make_shared<Painted<FileItemDataTemplate>>(withPreview)->Painting().CallsNamed("DrawPicture");
    EXPECT_EQ(std::vector<int>(draws.front().args.begin(), draws.front().args.begin() + 2),
              (std::vector<int>{9, 29}));
}

TEST(FoundFileRow, DrawsTheCheckMarkOnlyWhileTheFileIsSelectedAndSortsByNameIgnoringCase) {
    const auto file = FoundFile("IMG_1.JPG");
    const auto row = std::make_shared<Painted<FileItemDataTemplate>>(file);
    row->SetWidth(500);
    const auto checkMarks = [&] {
        int marks = 0;
        for (const auto& draw : row->Painting().CallsNamed("DrawPicture"))
            marks += draw.source == AssetLibrary::Check64Icon().get() &&
                     draw.args == std::vector<int>{468, 36, 25, 25, 0, 0, -1, -1};
        return marks;
    };
    EXPECT_TRUE(row->IsItemSelected()) << "a new find starts selected";
    EXPECT_EQ(checkMarks(), 1);
    row->DeselectItem();
    EXPECT_FALSE(file->IsSelected());
    EXPECT_EQ(checkMarks(), 0);

    const FileItemDataTemplate lower(FoundFile("img_1.jpg"));
    const FileItemDataTemplate b(FoundFile("b.jpg"));
    const FileItemDataTemplate a(FoundFile("A.jpg"));
    EXPECT_EQ(row->Compare(*row, lower, -1), 0);
    EXPECT_GT(b.Compare(b, a, -1), 0);
}

TEST(FailedFilesList, ListsFailuresByNameTheLaterOfEqualNamesFirst) {
    std::vector<FileCopyEventArgs> failures;
    for (const char* path : {"/card/a/X.JPG", "/card/b.jpg", "/card/A.jpg", "/card/b/x.jpg", "/card/c.JPG"}) {
        FileCopyEventArgs args{platform::FolderItem(path)};
        args.Reason = "Access Denied";
        failures.push_back(std::move(args));
    }
    const auto host = std::make_shared<FlatUIObject>();
    host->Reposition({0, 0, 500, 400});
    const auto panel = std::make_shared<FIleCopyErrorControl>(failures);
    panel->Reposition({0, 0, 500, 400});
    host->AddChild(panel);

    std::vector<std::string> listed;
    for (const auto& item : panel->FileList()->Items())
        listed.push_back(
            std::dynamic_pointer_cast<FileErrorDataTemplate>(item)->File().SourceFile.NativePathText());
    EXPECT_EQ(listed, (std::vector<std::string>{"/card/A.jpg", "/card/b.jpg", "/card/c.JPG", "/card/b/x.jpg",
                                                "/card/a/X.JPG"}));
    EXPECT_EQ(panel->Title(), FIleCopyErrorControl::kSomeImagesCouldNotBeCopied);
}

TEST(CopyProgressPanel, ShowsThePlaceholderThePictureOrNothing) {
    const auto host = std::make_shared<FlatUIObject>();
    const auto panel = std::make_shared<Painted<FIleCopyProgressControl>>();
    panel->Reposition({0, 0, 500, 500});
    host->AddChild(panel);
    EXPECT_EQ(PlaceholderOf(panel->Painting()), AssetLibrary::BlankFileIcon2().get());

    const auto picture = PictureOf(300, 200);
    panel->UpdateProgress("Copied 1 of 4 files", 25, picture, false);
    EXPECT_TRUE(panel->Painting().CallsNamed("DrawPicture").empty());
    EXPECT_EQ(panel->FileActionProgressBar()->Value(), 25);

    panel->UpdateProgress("Copied 2 of 4 files", 50, picture, true);
    const auto g = panel->Painting();
    ASSERT_EQ(g.CallsNamed("DrawPicture").size(), 1u);
    EXPECT_EQ(g.CallsNamed("DrawPicture")[0].args, (std::vector<int>{100, 120, 300, 200, 0, 0, -1, -1}));
    EXPECT_EQ(g.CallsNamed("DrawRect")[1].args, (std::vector<int>{95, 115, 310, 210}));
    EXPECT_EQ(g.CallsNamed("DrawString")[0].text, "Copied 2 of 4 files");

    panel->UpdateProgress("Copied 3 of 4 files", 75, nullptr, true);
    EXPECT_EQ(PlaceholderOf(panel->Painting()), AssetLibrary::BlankFileIcon2().get());
}
