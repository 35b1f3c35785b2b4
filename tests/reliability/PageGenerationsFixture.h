#pragma once
// A private home with the application database, and one project file made and opened by the
// database manager as the program makes them, holding a page whose drop zones all carry the
// page's "generation": a save writes every one of them, so rows of two generations in the file
// would mean a half-written save.
#include "core/config/AppConfig.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/db/SqlConnection.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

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
    // Rewrites a project file in 1 KB pages, as earlier releases wrote it.
    static void WriteInOneKilobytePages(const std::filesystem::path& file);
    // The page size the file opens in.
    static int PageSize(const std::filesystem::path& file);

    testsupport::TempHome home;
};

} // namespace reliability
