#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/FontChoice.h"
#include "core/types/InstanceFactory.h"
#include "platform/db/RecordSet.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using Introspection::TypeInfo;

// A stored class of the given name; the factory knows it only by its descriptor.
template <const char* Name> class Made final : public Introspection::Reflectable {
public:
    static const TypeInfo& ClassInfo() {
        static const TypeInfo info(Name, nullptr, {}, {}, Introspection::Factory<Made>());
        return info;
    }
    const TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
constexpr char kDropZone[] = "DropZone";
constexpr char kCanvasText[] = "CanvasText";
constexpr char kAlbumPage[] = "AlbumPage";
constexpr char kAlbumSinglePage[] = "AlbumSinglePage";
constexpr char kAlbumCover[] = "AlbumCover";
constexpr char kPreference[] = "Preference";

class MakingByTable : public testing::Test {
protected:
    testsupport::TempHome home;
    const TypeInfo noConstructor{"Settings", nullptr, {}, {}};
    // What the classes are made in; these made with nothing take none.
    Introspection::Storage storage;
    const TypeInfo canvasItem = TypeInfo::Interface("ICanvasItem");
    const TypeInfo otherInterface = TypeInfo::Interface("ISelectable");

    MakingByTable() {
        for (const TypeInfo* type :
             {&Made<kDropZone>::ClassInfo(), &Made<kCanvasText>::ClassInfo(), &Made<kAlbumPage>::ClassInfo(),
              &Made<kAlbumSinglePage>::ClassInfo(), &Made<kAlbumCover>::ClassInfo()})
            GlobalDefs::RegisterClass(*type);
    }
    ~MakingByTable() override {
        for (const char* name : {kDropZone, kCanvasText, kAlbumPage, kAlbumSinglePage, kAlbumCover})
            GlobalDefs::UnregisterClass(name);
    }

    static std::string KindOf(const std::shared_ptr<Introspection::Reflectable>& made) {
        return made ? made->GetTypeInfo().FullName() : "nil";
    }
    // A loaded row with one column.
    static platform::RecordSet Row(const std::string& column, std::string value) {
        platform::SqlRows rows;
        rows.columns = {column};
        rows.tables = {"AlbumPage"};
        rows.rows = {{platform::SqlValue(std::move(value))}};
        return platform::RecordSet(std::move(rows), nullptr, std::make_shared<platform::SqlStatus>());
    }
};

} // namespace

TEST_F(MakingByTable, CanvasItemsAreMadeByTheirTable) {
    const auto row = Row("Id", "x");
    const std::pair<const char*, const char*> cases[] = {
        {"DropZone", "DropZone"}, {"canvastext", "CanvasText"}, {"ImageFrame", "nil"}, {"", "nil"}};
    for (const auto& [table, kind] : cases)
        EXPECT_EQ(KindOf(GlobalDefs::CreateInstance(canvasItem, row, table, storage)), kind) << table;
    EXPECT_EQ(KindOf(GlobalDefs::CreateInstance(otherInterface, row, "DropZone", storage)), "nil");
}

TEST_F(MakingByTable, AlbumPagesAreMadeByTheirPageType) {
    const std::pair<const char*, const char*> cases[] = {{"AlbumDouble", "AlbumPage"},
                                                         {"AlbumSingle", "AlbumSinglePage"},
                                                         {"albumcover", "AlbumCover"},
                                                         {"Poster", "AlbumPage"},
                                                         {"", "AlbumPage"}};
    for (const auto& [pageType, kind] : cases)
        EXPECT_EQ(KindOf(GlobalDefs::CreateInstance(Made<kAlbumPage>::ClassInfo(), Row("PageType", pageType),
                                                    "AlbumPage", storage)),
                  kind)
            << pageType;
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("ERROR: Unknown Album PageType = 'Poster', defaulting to generic AlbumPage"),
              std::string::npos);
    EXPECT_NE(lines[1].find("Unknown Album PageType = ''"), std::string::npos);
}

TEST_F(MakingByTable, OtherClassesUseTheirOwnConstructor) {
    const auto row = Row("Id", "x");
    EXPECT_EQ(KindOf(GlobalDefs::CreateInstance(Made<kPreference>::ClassInfo(), row, "Preferences", storage)),
              "Preference");
    EXPECT_TRUE(Made<kPreference>::ClassInfo().CanCreate());
    EXPECT_FALSE(noConstructor.CanCreate());
    EXPECT_FALSE(canvasItem.CanCreate());
    EXPECT_THROW(GlobalDefs::CreateInstance(noConstructor, row, "Settings", storage), FException);
    // A class the row's table chooses must have been registered.
    GlobalDefs::UnregisterClass("dropzone");
    EXPECT_THROW(GlobalDefs::CreateInstance(canvasItem, row, "DropZone", storage), FException);
}

namespace {

class Fonts : public testing::Test {
protected:
    int scans = 0;
    Fonts() {
        GlobalDefs::SetFontListSource([this] {
            ++scans;
            return std::vector<std::string>{"Helvetica Neue", "DejaVu Sans"};
        });
    }
    ~Fonts() override { GlobalDefs::SetFontListSource(nullptr); }
};

} // namespace

TEST_F(Fonts, AnswersAreCachedForTheRun) {
    EXPECT_FALSE(GlobalDefs::FontExists(""));
    EXPECT_EQ(scans, 0);
    EXPECT_FALSE(GlobalDefs::FontExists("Futura"));
    EXPECT_FALSE(GlobalDefs::FontExists("Futura"));
    EXPECT_EQ(scans, 1);
    EXPECT_TRUE(GlobalDefs::FontExists("dejavu sans"));
    EXPECT_TRUE(GlobalDefs::FontExists("DejaVu Sans"));
    EXPECT_EQ(scans, 2);
    EXPECT_TRUE(GlobalDefs::FontInstalled("HELVETICA NEUE"));
    EXPECT_EQ(scans, 3); // the uncached scan
}

TEST_F(Fonts, PickFontFallsBackToTheSystemFont) {
    EXPECT_EQ(GlobalDefs::PickFont("DejaVu Sans", "Helvetica Neue"), "DejaVu Sans");
    EXPECT_EQ(GlobalDefs::PickFont("Futura", "Helvetica Neue"), "Helvetica Neue");
    EXPECT_EQ(GlobalDefs::PickFont("Futura", ""), "System");
}
