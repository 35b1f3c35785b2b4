#include "persistence/settings/PrintSize.h"
#include "core/log/AppLog.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/JSONItem.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int CountLines(const std::string& text) {
    const auto lines = AppLog::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

std::shared_ptr<PrintSize> Size(const std::string& units, double width, double height, int dpi) {
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetUnits(units);
    size->SetDpi(dpi);
    size->SetWidth(width);
    size->SetHeight(height);
    return size;
}

class PrintSizeTest : public testing::Test {
protected:
    testsupport::TempHome home;
};

TEST_F(PrintSizeTest, NewSizeIsTenByFiveInchesWithPixelsComputedOnlyOnRequest) {
    PrintSize size(PersistenceManager::Instance());
    EXPECT_EQ(size.Units(), "Inches");
    EXPECT_EQ(size.Dpi(), 300);
    EXPECT_EQ(size.PixelWidth(), 0);
    EXPECT_EQ(size.PixelHeight(), 0);
    EXPECT_FALSE(size.ProjectDb());
    EXPECT_TRUE(size.VendorId.IsEmpty());
    size.CalculatePixelWidth();
    size.CalculatePixelHeight();
    EXPECT_EQ(size.PixelWidth(), 3000);
    EXPECT_EQ(size.PixelHeight(), 1500);
}

TEST_F(PrintSizeTest, LengthsConvertToWholePixelsPerUnit) {
    struct Case {
        const char* units;
        double value;
        int dpi;
        std::int32_t pixels;
    };
    const Case cases[] = {
        {"MM", 297, 300, 3507},          {"Millimeters", 254, 300, 3000},
        {"millimeters", 254, 300, 3000}, {"Points", 100, 300, 416},
        {"Inches", 8.333, 300, 2499},    {"Pixels", 1234.9, 300, 1234},
        {"Pixels", 1234.9, 72, 1234},    {"pixels", -3.7, 300, -3},
        {"Inches", 0, 300, 0},           {"Inches", 1e9, 300, std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        PrintSize size(PersistenceManager::Instance());
        size.SetUnits(c.units);
        size.SetDpi(c.dpi);
        EXPECT_EQ(size.ConvertValueToPixels(c.value, 77), c.pixels) << c.units << " " << c.value;
    }
}

TEST_F(PrintSizeTest, UnitNameWithBlanksIsTrimmedAndConverts) {
    PrintSize size(PersistenceManager::Instance());
    size.SetUnits(" MM ");
    EXPECT_EQ(size.ConvertValueToPixels(297, 1000), 3507);
    EXPECT_EQ(size.Units(), "MM");
}

TEST_F(PrintSizeTest, UnrecognisedUnitLogsAndFallsBackExceptForZero) {
    auto size = Size("cm", 0, 0, 300);
    const int before = CountLines("Unrecognized print size unit 'cm'");
    size->SetWidth(30);
    EXPECT_EQ(size->PixelWidth(), 2000);
    EXPECT_EQ(CountLines("Unrecognized print size unit 'cm'"), before + 1);
    size->SetHeight(0);
    EXPECT_EQ(size->PixelHeight(), 0);
    EXPECT_EQ(CountLines("Unrecognized print size unit 'cm'"), before + 1);
    size->SingleHeight = 4;
    EXPECT_EQ(size->GetSinglePixelHeight(), 1000);
}

TEST_F(PrintSizeTest, EmptyUnitsRecomputeNothingOnDpiButWidthLogs) {
    PrintSize size(PersistenceManager::Instance());
    size.SetUnits("");
    size.SetDpi(600);
    EXPECT_EQ(size.PixelWidth(), 0);
    EXPECT_EQ(CountLines("Unrecognized"), 0);
    size.SetWidth(12);
    EXPECT_EQ(size.PixelWidth(), 2000);
    EXPECT_EQ(CountLines("Unrecognized print size unit ''"), 1);
}

TEST_F(PrintSizeTest, UnitsDifferingOnlyInCaseAreNotStored) {
    auto size = Size("Inches", 10, 5, 300);
    size->SetUnits("inches");
    EXPECT_EQ(size->Units(), "Inches");
    size->SetUnits("MM");
    EXPECT_EQ(size->PixelWidth(), 118); // 10 mm at 300 dpi
}

TEST_F(PrintSizeTest, ShortUnits) {
    const std::pair<const char*, const char*> cases[] = {{"Inches", "in"},      {"MILLIMETERS", "mm"},
                                                         {"Millimeters", "mm"}, {"MM", "MM"},
                                                         {"Points", "Points"},  {"Pixels", "px"}};
    for (const auto& [units, expected] : cases) {
        PrintSize size(PersistenceManager::Instance());
        size.SetUnits(units);
        EXPECT_EQ(size.GetShortUnits(), expected) << units;
    }
}

TEST_F(PrintSizeTest, WindowedCoverGeometry) {
    struct Case {
        bool direct;
        int coverDpi;
        double coverSide;
        bool windowed;
        std::int32_t bookHeight;
        std::int32_t bookWidth;
    };
    const Case cases[] = {
        {true, 300, 8, true, 3675, 3675},     // 8 in < 10.2 in both ways
        {true, 600, 8, true, 7350, 7350},     // each size measured at its own resolution
        {false, 300, 8, false, 2400, 3675},   // not orderable: its own height; width scaled by 2400 / 3675
        {true, 300, 10.2, false, 3060, 3675}, // not strictly smaller than 85 %
        {true, 300, 11, false, 3300, 3675},
    };
    const auto page = Size("Inches", 24, 12, 300);
    for (const auto& c : cases) {
        auto cover = Size("Inches", c.coverSide, c.coverSide, c.coverDpi);
        cover->Direct = c.direct;
        EXPECT_EQ(cover->IsWindowed(page.get()), c.windowed) << c.coverSide << " at " << c.coverDpi;
        EXPECT_EQ(cover->BookHeight(page.get()), c.bookHeight) << c.coverSide << " at " << c.coverDpi;
        const std::int32_t width =
            c.windowed ? c.bookWidth
                       : static_cast<std::int32_t>(static_cast<std::int64_t>(3675) * c.bookHeight / 3675);
        EXPECT_EQ(cover->BookWidth(page.get()), width) << c.coverSide << " at " << c.coverDpi;
    }
    EXPECT_FALSE(Size("Inches", 8, 8, 300)->IsWindowed(nullptr));
}

TEST_F(PrintSizeTest, BookWidthOfLargeSizesDoesNotOverflow) {
    // 60 x 60 inches at 1200 dpi: the product of the two pixel counts passes 2^31.
    auto cover = Size("Inches", 60, 60, 1200);
    cover->Direct = false;
    const auto page = Size("Inches", 100, 50, 1200);
    const std::int32_t w = 60300; // (120000 / 2 + 300)
    const std::int32_t h = 60300; // 60000 + 300
    EXPECT_EQ(cover->BookWidth(page.get()),
              static_cast<std::int32_t>(static_cast<std::int64_t>(w) * cover->PixelHeight() / h));
}

TEST_F(PrintSizeTest, PageWithoutResolutionGivesTheCoversOwnSize) {
    auto cover = Size("Inches", 8, 8, 300);
    cover->Direct = true;
    auto page = Size("Inches", 24, 12, 300);
    page->SetDpi(0);
    EXPECT_FALSE(cover->IsWindowed(page.get()));
    EXPECT_EQ(cover->BookHeight(page.get()), 2400);
    EXPECT_EQ(cover->BookWidth(page.get()), 2400);
}

TEST_F(PrintSizeTest, JsonFormKeepsNameAndOuterBleed) {
    auto size = Size("MM", 297, 210, 300);
    size->Name = "A4 landscape";
    size->SetOuterBleed(3.5);
    size->SetInnerBleed(2);
    size->ColorSpace = "sRGB";
    size->VendorId = Guid();
    size->GroupTag = "Layflat";
    size->MaxPages = 40;
    size->Direct = true;
    size->SetExportAsSplits(true);
    size->PrintType = GlobalDefs::EnumPrintType::Standard;

    const auto text = size->ToJsonItem().ToString();
    PrintSize read(PersistenceManager::Instance());
    read.FromJsonItem(platform::JSONItem::Parse(text));
    EXPECT_EQ(read.Id(), size->Id());
    EXPECT_EQ(read.VendorId, size->VendorId);
    EXPECT_EQ(read.Name, "A4 landscape");
    EXPECT_DOUBLE_EQ(read.OuterBleed(), 3.5);
    EXPECT_DOUBLE_EQ(read.InnerBleed(), 2);
    EXPECT_EQ(read.GroupTag, "Layflat");
    EXPECT_EQ(read.MaxPages, 40);
    EXPECT_TRUE(read.Direct);
    EXPECT_TRUE(read.ExportAsSplits());
    EXPECT_EQ(read.PrintType, GlobalDefs::EnumPrintType::Standard);
    EXPECT_EQ(read.PixelWidth(), 3507);
    EXPECT_EQ(read.PixelHeight(), 2480);
}

TEST_F(PrintSizeTest, OlderJsonFormWithTheNameUnderOuterBleedStillReads) {
    const auto item = platform::JSONItem::Parse(
        R"({"Id":"bf526dd8-52d9-11e3-a860-7b9fab7c6aa1","ColorSpace":"RGB","CompanyId":"",)"
        R"("Dpi":300,"Height":10,"InnerBleed":0.25,"OuterBleed":"Press Book 10x10","PrintType":1,)"
        R"("SingleFirstLast":true,"SingleHeight":10,"SingleWidth":10,"Units":"Inches","Width":20})");
    PrintSize read(PersistenceManager::Instance());
    read.FromJsonItem(item);
    EXPECT_EQ(read.Name, "Press Book 10x10");
    EXPECT_DOUBLE_EQ(read.OuterBleed(), 0.0);
    EXPECT_TRUE(read.VendorId.IsEmpty());
    EXPECT_EQ(read.MaxPages, 0);
    EXPECT_FALSE(read.Direct);
    EXPECT_EQ(read.PixelWidth(), 6000);
}

TEST_F(PrintSizeTest, JsonWithoutARequiredMemberFails) {
    auto item = Size("Inches", 10, 5, 300)->ToJsonItem();
    platform::JSONItem withoutWidth = platform::JSONItem::MakeObject();
    for (const auto& name : item.Names()) {
        if (name != "Width")
            withoutWidth.SetValue(name, item.Value(name));
    }
    PrintSize read(PersistenceManager::Instance());
    EXPECT_THROW(read.FromJsonItem(withoutWidth), platform::JSONException);
}

} // namespace
