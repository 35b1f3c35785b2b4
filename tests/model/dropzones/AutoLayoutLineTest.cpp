#include "model/dropzones/AutoLayoutLine.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoLayoutLineTest, ANewLineIsAUnitBoxWhoseLastImageIsTheLastAppended) {
    AutoLayoutLine line;
    EXPECT_EQ(line.X, 0);
    EXPECT_EQ(line.Y, 0);
    EXPECT_EQ(line.Width, 1);
    EXPECT_EQ(line.Height, 1);
    EXPECT_EQ(line.LastImage(), nullptr);

    const auto first =
        std::make_shared<PlacedFrame>(std::make_shared<ImageFrame>(PersistenceManager::Instance()));
    const auto second =
        std::make_shared<PlacedFrame>(std::make_shared<ImageFrame>(PersistenceManager::Instance()));
    line.Images.push_back(first);
    line.Images.push_back(second);
    EXPECT_EQ(line.LastImage(), second);
}

} // namespace
