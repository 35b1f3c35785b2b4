#pragma once
// A page graph to edit, a clock the tests move, an empty undo history, and a project database
// for the saves of the history's tests.
#include "PageFixtures.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/FakeClock.h"
#include "support/StorageWiring.h"
#include "support/TextItemState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace historyfixtures {

// The page's stored state, its whole tree, as one text to compare.
inline std::string Describe(const CanvasContent& page) {
    std::ostringstream text;
    text << page.Width() << "x" << page.Height() << " look " << page.LookId().GuidString();
    for (const auto& item : page.Children()) {
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item)) {
            text << " | zone " << zone->Id().GuidString() << " " << zone->LeftPercent() << ","
                 << zone->TopPercent() << " " << zone->WidthPercent() << "x" << zone->HeightPercent() << " o"
                 << zone->Opacity() << (zone->Fill() ? " fill" : "");
            for (const auto& frame : zone->ImageFrames())
                text << " [frame " << frame->Id().GuidString() << " " << frame->ImageId().GuidString() << " s"
                     << frame->Scale() << " t" << frame->Tilt() << " o" << frame->Opacity() << "]";
        } else if (const auto caption = std::dynamic_pointer_cast<CanvasText>(item)) {
            text << " | " << testsupport::TextItemState(*caption);
        }
    }
    return text.str();
}

class HistoryTest : public pagefixtures::ModelTest {
protected:
    HistoryTest() { platform::SetClock(clock); }
    ~HistoryTest() override { platform::SetClock(nullptr); }

    // A page with a zone of two frames and a caption, stored through the test program's engine.
    std::shared_ptr<CanvasContent> MakePage() {
        auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        page->SetWidth(3000);
        page->SetHeight(2000);
        auto zone = DropZone::Create(page->Engine(), 0.1, 0.1, 0.5, 0.5, page->Id());
        zone->AddImage(pagefixtures::MakeImage(300, 200), {});
        zone->AddImage(pagefixtures::MakeImage(200, 300), {});
        page->AddChild(zone, {});
        auto caption = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
        caption->SetText("First caption", {});
        page->AddChild(caption, {});
        return page;
    }

    static std::shared_ptr<DropZone> ZoneOf(const CanvasContent& page, std::size_t index = 0) {
        return std::dynamic_pointer_cast<DropZone>(page.Children().at(index));
    }

    // Records, then moves the clock past the merge window.
    void RecordAndWait(std::optional<History::Run> run = std::nullopt) {
        History::Record(std::move(run));
        clock->AdvanceMilliseconds(200);
    }

    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
};

// The page tables of a project database in a file of the test's home, registered as the open
// project's database.
class SavingHistoryTest : public HistoryTest {
protected:
    SavingHistoryTest() {
        access->SetProjectDatabase(CreateProjectFile("Project.osd"), kKey);
        PersistenceManager::Instance().UseAccess(access);
        RegisterPageModelClasses();
    }
    ~SavingHistoryTest() override {
        // These tests start background saves, which write through the access: they must end
        // before it goes.
        History::Reset();
        PersistenceManager::Instance().UseAccess(nullptr);
        testsupport::Connections()->CloseAllDatabaseConnections();
    }

    std::filesystem::path CreateProjectFile(const std::string& name, bool withTables = true) {
        const auto file = home.Root() / name;
        platform::SQLiteDatabase db(testsupport::Connections(), file, kKey);
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
        if (withTables) {
            for (const char* table : {"Page", "DropZone", "ImageFrame", "CanvasText"})
                EXPECT_TRUE(db.SQLExecute(ProjectSchema::CreateStatement(table))) << db.ErrorMessage();
        } else {
            EXPECT_TRUE(db.SQLExecute("CREATE TABLE Other (Id VARCHAR(36))")) << db.ErrorMessage();
        }
        db.Close();
        return file;
    }

    // The page as stored in the file, or nothing when it has no row there.
    std::shared_ptr<CanvasContent> Stored(const CanvasContent& page, const std::filesystem::path& file) {
        platform::SQLiteDatabase db(testsupport::Connections(), file, kKey);
        EXPECT_TRUE(db.Connect()) << db.ErrorMessage();
        auto rs = db.SQLSelect("SELECT Id FROM Page WHERE Id = ?", {page.Id().GuidString()});
        const bool found = rs && !rs->AfterLastRow();
        rs.reset();
        if (!found) {
            db.Close();
            return nullptr;
        }
        auto loaded = std::make_shared<CanvasContent>(PersistenceManager::Instance(), page.Id());
        loaded->Load(false, &db);
        db.Close();
        return loaded;
    }

    std::filesystem::path ProjectFile() { return access->ProjectDataFile(); }

    static constexpr const char* kKey = "history-test-key";
    std::shared_ptr<FileDatabaseAccess> access = std::make_shared<FileDatabaseAccess>(
        PersistenceManager::Instance(), testsupport::Connections(), home.Root() / "app.db", kKey);
};

} // namespace historyfixtures
