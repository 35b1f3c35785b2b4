// Wall-art sizes: the front that hangs toward the room, in the size's units and in inches.
#include "persistence/gallery/CanvasSizeData.h"
#include "core/log/AppLog.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GD::Data::CanvasSizeData;

std::shared_ptr<CanvasSizeData> Size(double width, double height, const std::string& type, double inner,
                                     double outer, const std::string& units = "Inches", int dpi = 300) {
    auto size = std::make_shared<CanvasSizeData>(PersistenceManager::Instance());
    size->SetUnits(units);
    size->SetDpi(dpi);
    size->SetWidth(width);
    size->SetHeight(height);
    size->ProductType = type;
    size->SetInnerBleed(inner);
    size->SetOuterBleed(outer);
    return size;
}

TEST(CanvasSizeFront, ACanvasLosesItsLargerBleedAndOtherProductsTheirOuterBleed) {
    struct Case {
        const char* type;
        double inner, outer;
        double frontWidth, frontHeight;
    };
    const Case cases[] = {
        {"CANVAS", 0.75, 1.5, 7, 5}, {"CANVAS", 2, 1, 6, 4},   {"METALPRINT", 2, 0.125, 9.75, 7.75},
        {"", 2, 0.125, 9.75, 7.75},  {"CANVAS", 6, 0, -2, -4}, // a bleed larger than the size gives a
                                                               // negative front
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.inner) + "/" + std::to_string(c.outer));
        const auto size = Size(10, 8, c.type, c.inner, c.outer);
        EXPECT_DOUBLE_EQ(size->FrontWidth(), c.frontWidth);
        EXPECT_DOUBLE_EQ(size->FrontHeight(), c.frontHeight);
        EXPECT_DOUBLE_EQ(size->FrontWidthInches(), c.frontWidth);
        EXPECT_DOUBLE_EQ(size->FrontHeightInches(), c.frontHeight);
        EXPECT_DOUBLE_EQ(size->WidthInches(), 10);
    }
}

TEST(CanvasSizeFront, EveryUnitIsMeasuredInInches) {
    struct Case {
        double width, height;
        const char* units;
        int dpi;
        double inchesWide, inchesHigh;
    };
    const Case cases[] = {
        {254, 203.2, "MM", 300, 10, 8},
        {254, 203.2, "Millimeters", 300, 10, 8},
        {3000, 2400, "Pixels", 300, 10, 8},
        {3000, 2400, "Pixels", 0, 0, 0}, // pixels without a resolution have no length
        {12, 9, "Inches", 0, 12, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " at " + std::to_string(c.dpi));
        const auto size = Size(c.width, c.height, "CANVAS", 0, 0, c.units, c.dpi);
        EXPECT_NEAR(size->WidthInches(), c.inchesWide, 1e-9);
        EXPECT_NEAR(size->HeightInches(), c.inchesHigh, 1e-9);
        EXPECT_NEAR(size->FrontWidthInches(), c.inchesWide, 1e-9);
    }

    // A unit the conversion does not know keeps the values, and the log says why.
    const auto points = Size(1152, 1440, "CANVAS", 0, 0, "Points");
    EXPECT_DOUBLE_EQ(points->FrontWidthInches(), 1152);
    const auto lines = AppLog::Lines();
    EXPECT_NE(lines.back().find("ConvertUnits failed because FromUnits = Points"), std::string::npos);
}

TEST(CanvasSizeFront, ASizeMadeInInchesIsAt300DpiWithoutBleed) {
    const CanvasSizeData size(PersistenceManager::Instance(), 20, 16);
    EXPECT_EQ(size.Units(), "Inches");
    EXPECT_EQ(size.Dpi(), 300);
    EXPECT_EQ(size.PixelWidth(), 6000);
    EXPECT_DOUBLE_EQ(size.FrontWidthInches(), 20);
    EXPECT_DOUBLE_EQ(size.FrontHeightInches(), 16);
}

} // namespace
