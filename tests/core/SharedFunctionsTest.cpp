#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "core/types/FontChoice.h"
#include "core/types/InstanceFactory.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

// The persistence engine's base class lives above this library; the factory only hands out
// pointers to it, so these tests give it a body of their own.
class PersistentObject {
public:
    virtual ~PersistentObject() = default;
    virtual std::string Kind() const = 0;
};

namespace {

template <const char* Name> class Made final : public PersistentObject {
public:
    std::string Kind() const override { return Name; }
};
constexpr char kDropZone[] = "DropZone";
constexpr char kCanvasText[] = "CanvasText";
constexpr char kAlbumPage[] = "AlbumPage";
constexpr char kAlbumSinglePage[] = "AlbumSinglePage";
constexpr char kAlbumCover[] = "AlbumCover";
constexpr char kPreference[] = "Preference";

class Factory : public testing::Test {
protected:
    testsupport::TempHome home;

    Factory() {
        Register<kDropZone>();
        Register<kCanvasText>();
        Register<kAlbumPage>();
        Register<kAlbumSinglePage>();
        Register<kAlbumCover>();
        Register<kPreference>();
    }
    ~Factory() override {
        for (const char* name :
             {kDropZone, kCanvasText, kAlbumPage, kAlbumSinglePage, kAlbumCover, kPreference})
            GlobalDefs::UnregisterConstructor(name);
    }
    template <const char* Name> static void Register() {
        GlobalDefs::RegisterConstructor(Name, [] { return std::make_shared<Made<Name>>(); });
    }
    static std::string KindOf(const std::shared_ptr<PersistentObject>& made) {
        return made ? made->Kind() : "nil";
    }
    static GlobalDefs::RowColumnText PageType(std::string type) {
        return [type](const std::string& column) { return column == "PageType" ? type : std::string(); };
    }
};

} // namespace

TEST_F(Factory, CanvasItemsAreMadeByTheirTable) {
    const GlobalDefs::TypeInfo canvasItem{"ICanvasItem", true};
    const std::pair<const char*, const char*> cases[] = {
        {"DropZone", "DropZone"}, {"canvastext", "CanvasText"}, {"ImageFrame", "nil"}, {"", "nil"}};
    for (const auto& [table, kind] : cases)
        EXPECT_EQ(KindOf(GlobalDefs::CreateInstance(canvasItem, {}, table)), kind) << table;
    EXPECT_EQ(KindOf(GlobalDefs::CreateInstance({"ISelectable", true}, {}, "DropZone")), "nil");
}

TEST_F(Factory, AlbumPagesAreMadeByTheirPageType) {
    const std::pair<const char*, const char*> cases[] = {{"AlbumDouble", "AlbumPage"},
                                                         {"AlbumSingle", "AlbumSinglePage"},
                                                         {"albumcover", "AlbumCover"},
                                                         {"Poster", "AlbumPage"},
                                                         {"", "AlbumPage"}};
    for (const auto& [pageType, kind] : cases)
        EXPECT_EQ(KindOf(GlobalDefs::CreateInstance({"AlbumPage"}, PageType(pageType), "AlbumPage")), kind)
            << pageType;
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("ERROR: Unknown Album PageType = 'Poster', defaulting to generic AlbumPage"),
              std::string::npos);
    EXPECT_NE(lines[1].find("Unknown Album PageType = ''"), std::string::npos);
}

TEST_F(Factory, OtherClassesUseTheirRegisteredConstructor) {
    EXPECT_EQ(KindOf(GlobalDefs::CreateInstance({"preference"}, {}, "Preferences")), "Preference");
    EXPECT_TRUE(GlobalDefs::GetParameterlessConstructor({"Preference"}));
    EXPECT_FALSE(GlobalDefs::GetParameterlessConstructor({"Unknown"}));
    EXPECT_FALSE(GlobalDefs::GetParameterlessConstructor({"DropZone", true}));
    EXPECT_THROW(GlobalDefs::CreateInstance({"Unknown"}, {}, "Unknown"), FException);
    GlobalDefs::UnregisterConstructor("DropZone");
    EXPECT_THROW(GlobalDefs::CreateInstance({"ICanvasItem", true}, {}, "DropZone"), FException);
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
