#pragma once
// The image finder as the program opens it (the top bar's service, over a window's interface), in
// a temporary home with the application object, and a photographer's shoot on disk: two camera
// bodies whose file names clash, a phone, a photograph stored sideways, a sidecar, a damaged
// file and a text file. Pages are driven as the photographer does: choices, typed names, chosen
// folders, Next.
#include "app/WizardServices.h"
#include "app/finder/ImageFinderExecuteStep.h"
#include "app/finder/ImageFinderReviewStep.h"
#include "images/finder/FileItemDataTemplate.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/WizardBase.h"
#include "platform/MainThread.h"
#include "support/AppFixture.h"
#include "support/FakeSurfaceHost.h"
#include "support/media/JpegFiles.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace findertest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ImageFinderTest : public testsupport::RegisteredAppTest {
protected:
    ImageFinderTest() {
        fs::create_directories(home.Documents());
        WriteShoot();
        root->FlatUI()->Reposition({0, 0, 1200, 800});
    }
    ~ImageFinderTest() override { root->FlatUI()->Close(); }

    static ProjectManager& Projects() { return ProjectManager::Instance(); }
    fs::path Shoot() const { return home.Root() / "shoot"; }
    platform::FolderItem ShootFile(const std::string& relative) const {
        return platform::FolderItem(Shoot() / relative);
    }

    // A project made as the dashboard makes it, holding the shoot's files given.
    void OpenProject(const std::string& name, const std::vector<std::string>& files = {}) {
        Projects().AddProject(name, platform::FolderItem(home.Documents() / (name + ".osd")));
        std::vector<platform::FolderItem> items;
        for (const auto& file : files)
            items.push_back(ShootFile(file));
        if (!items.empty())
            Projects().ImageRecords().AddFiles(items, false);
    }
    std::vector<std::string> ProjectFileNames() const {
        std::vector<std::string> names;
        for (const auto& image : Projects().Images())
            names.push_back(image->FileName());
        return names;
    }

    // The image finder (or its new-project variant) opened from the top bar's service.
    void Launch(bool newProject = false) {
        const auto open = MainTopBarServices().OpenImageFinder;
        ASSERT_TRUE(open) << "the image finder is part of the program";
        open(*root->FlatUI(), newProject);
        wizard = std::dynamic_pointer_cast<WizardBase>(root->FlatUI()->Children().back());
        ASSERT_TRUE(wizard);
    }
    WizardMainPanelBase& Panel() const { return *wizard->MainPanel(); }
    template <class Page> Page& Current() const {
        auto* page = dynamic_cast<Page*>(Panel().CurrentStep().get());
        EXPECT_NE(page, nullptr) << "the page shown is " << Panel().CurrentStep()->Name();
        return *page;
    }
    void Next() const { Panel().GotoNextStep(); }

    // Waits for the review's search to end; the names of the files listed, in list order.
    std::vector<std::string> Reviewed() const {
        auto& review = Current<ImageFinderReviewStep>();
        EXPECT_TRUE(platform::RunEventsUntil([&] { return review.ImagesFoundLabel()->Visible(); }, 10s));
        std::vector<std::string> names;
        for (const auto& item : review.FileReviewList()->Items())
            names.push_back(std::dynamic_pointer_cast<FileItemDataTemplate>(item)->FileName());
        return names;
    }
    // Waits for the results page to finish its work.
    ImageFinderExecuteStep& Results() const {
        auto& results = Current<ImageFinderExecuteStep>();
        EXPECT_TRUE(platform::RunEventsUntil([&] { return !results.Working(); }, 20s));
        return results;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> shown;
        for (const auto& dialog : dialogs->ShownDialogs())
            shown.push_back(dialog.message);
        return shown;
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = [] {
        auto host = std::make_unique<testsupport::FakeSurfaceHost>();
        host->bounds = {0, 0, 1200, 800};
        return FlatUIRoot::FlatUIRoot::Create(std::move(host));
    }();
    std::shared_ptr<WizardBase> wizard;

private:
    void WriteShoot() const {
        testsupport::FixtureJpeg photo;
        photo.width = 96;
        photo.height = 64;
        for (const char* file : {"bodyA/IMG_0001.JPG", "bodyA/IMG_0003.JPG", "bodyB/IMG_0001.JPG",
                                 "bodyB/IMG_0004.JPG", "phone/PXL_20230612_101500.jpg"}) {
            fs::create_directories((Shoot() / file).parent_path());
            testsupport::WriteFixtureJpeg(Shoot() / file, photo);
        }
        // Portrait, stored sideways with its orientation in the EXIF data.
        photo.app1 = {testsupport::MakeExif(6, "2023:06:12 10:15:00")};
        testsupport::WriteFixtureJpeg(Shoot() / "bodyA/IMG_0002.JPG", photo);
        testsupport::WriteFile(Shoot() / "bodyA/IMG_0002.xmp", "<x:xmpmeta/>");
        fs::create_directories(Shoot() / "broken");
        testsupport::WriteFile(Shoot() / "broken/IMG_0005.jpg", "not a photograph");
        testsupport::WriteFile(Shoot() / "notes.txt", "shot list");
    }
};

} // namespace findertest
