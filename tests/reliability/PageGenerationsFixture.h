#pragma once
// A private home with the application database, and one project file made and opened by the
// database manager as the program makes them, holding a page whose drop zones all carry the
// page's "generation": a save writes every one of them, so rows of two generations in the file
// would mean a half-written save.
#include "ChildProcess.h"

#include "core/config/AppConfig.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/db/SqlConnection.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace reliability {

class PageGenerationsTest : public testing::Test {
protected:
    PageGenerationsTest();
    ~PageGenerationsTest() override;

    static DatabaseManager& Manager() { return DatabaseManager::Instance(); }
    std::filesystem::path ProjectFile() const { return home.Documents() / "Projects" / "Wedding.osd"; }
    ProjectFileInfo Info(const std::filesystem::path& file) const;

    // A page with `zones` drop zones at generation 0.
    static std::shared_ptr<CanvasContent> MakePage(int zones);
    static void SetGeneration(CanvasContent& page, int generation);
    // The stored page's generation and zone count; nullopt generation when its rows disagree.
    struct Stored {
        std::optional<int> generation;
        int zones = 0;
    };
    Stored StoredPage(const Guid& pageId) const;
    std::string IntegrityCheck() const;
    // A child that saves the page once at `generation`, telling "saving" as it starts and "saved"
    // once done, then waits to be killed.
    static std::unique_ptr<ChildProcess> SaveInChild(CanvasContent& page, int generation);
    // How long a save in a child takes, from its start to its end as the parent sees them.
    static std::chrono::duration<double, std::micro> TimedSaveInChild(CanvasContent& page, int generation);
    // After a save was killed: the file opens and the page's `zones` rows are all of one save,
    // whose generation this is; nullopt (and a failure) otherwise.
    std::optional<int> GenerationAfterKill(const Guid& pageId, int zones) const;
    // Rewrites a project file in 1 KB pages, as earlier releases wrote it.
    static void WriteInOneKilobytePages(const std::filesystem::path& file);
    // The page size the file opens in.
    static int PageSize(const std::filesystem::path& file);

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::FreshSingletons singletons;
};

} // namespace reliability
