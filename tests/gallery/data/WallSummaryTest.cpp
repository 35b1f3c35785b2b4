// The order check of a wall: its products with their quantities, checked against the catalogue
// and the copies the project kept, and its image files on disk.
#include "../GalleryFixture.h"

#include "gallery/data/WallSummary.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/ProductPricing.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using namespace galleryfixtures;
using GD::Data::WallSummary;

class WallSummaryTest : public StoredGalleryTest {
protected:
    // A product offered by the catalogue (the ordering service too when `direct`), with the copy
    // a design keeps in the project.
    static std::shared_ptr<CanvasSizeData> Product(double width, bool direct = true) {
        auto size = Size(width, 16, "CANVAS", 0.75, 1.5);
        size->Name = "Wrap " + std::to_string(static_cast<int>(width));
        size->Direct = direct;
        size->SetProjectDb(false);
        size->Save(SaveFlags::None);
        size->SetProjectDb(true);
        size->Save(SaveFlags::None);
        return size;
    }
    // Changes the catalogue's version of the product only.
    static void ChangeInCatalogue(CanvasSizeData& size, const std::function<void(CanvasSizeData&)>& change) {
        change(size);
        size.SetProjectDb(false);
        size.Save(SaveFlags::None);
    }
    void HangTimes(const std::shared_ptr<CanvasSizeData>& size, int times) {
        for (int i = 0; i < times; ++i)
            Hang(wall, size, 30.0 * i, 0);
    }
    WallSummary Summary(bool direct = false) {
        return WallSummary(wall, direct, SettingsManager::Instance());
    }

    std::shared_ptr<WallData> wall = WallIn(Room(120, 80));
};

TEST_F(WallSummaryTest, AWallWithoutFramesHasNothingToOrderAndNothingMissing) {
    auto summary = Summary(true);
    EXPECT_TRUE(summary.Products().empty());
    EXPECT_TRUE(summary.GetProductList().empty());
    EXPECT_TRUE(summary.VerifyProducts());
    EXPECT_TRUE(summary.VerifyWalls());
    EXPECT_TRUE(summary.AllProductsAvailable());
}

TEST_F(WallSummaryTest, FramesOfOneProductMakeOneLineAndAChangedProductIsMissingOncePerFrame) {
    const auto unchanged = Product(20);
    const auto rebled = Product(24);
    HangTimes(unchanged, 3);
    HangTimes(rebled, 3);
    ChangeInCatalogue(*rebled, [](CanvasSizeData& size) { size.SetOuterBleed(1.25); });

    const auto summary = Summary();
    const auto lines = summary.GetProductList();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Id(), unchanged->Id());
    EXPECT_EQ(lines[0]->Name(), "Wrap 20");
    EXPECT_EQ(lines[0]->Quantity, 3);
    EXPECT_TRUE(lines[0]->Valid);
    EXPECT_EQ(lines[1]->Quantity, 3);
    EXPECT_FALSE(lines[1]->Valid);
    EXPECT_EQ(lines[1]->Pricing, nullptr); // the check loads no prices
    EXPECT_EQ(summary.Products().at(rebled->Id().GuidString()), lines[1]);
    ASSERT_EQ(summary.MissingProducts().size(), 3u);
    EXPECT_EQ(summary.MissingProducts()[0]->Id(), rebled->Id());
    EXPECT_DOUBLE_EQ(summary.MissingProducts()[0]->OuterBleed(), 1.25); // the catalogue's version
    EXPECT_FALSE(summary.AllProductsAvailable());
}

TEST_F(WallSummaryTest, AProductIsComparedByItsSizesAndBleedsToTheLastBit) {
    const auto product = Product(20);
    Hang(wall, product, 0, 0);
    ChangeInCatalogue(*product, [](CanvasSizeData& size) { size.SetWidth(std::nextafter(20.0, 21.0)); });
    EXPECT_FALSE(Summary().AllProductsAvailable());

    // Names, units and the rest are not compared.
    ChangeInCatalogue(*product, [](CanvasSizeData& size) {
        size.SetWidth(20);
        size.Name = "Renamed";
        size.Active = false;
    });
    EXPECT_TRUE(Summary().AllProductsAvailable());
    EXPECT_FALSE(WallSummary::VerifyOriginalProduct(product.get(), nullptr));
}

TEST_F(WallSummaryTest, AProductGoneFromTheCatalogueOrTheProjectIsMissing) {
    const auto gone = Product(20);
    Hang(wall, gone, 0, 0);
    Execute("DELETE FROM PrintSize WHERE Id = ?", {gone->Id().GuidString()}); // the project's copy
    const auto notCopied = Product(30);
    Hang(wall, notCopied, 30, 0);
    ASSERT_NE(SettingsManager::Instance().GetCanvasSize(gone->Id(), false), nullptr);
    const auto withoutCopy = Summary();
    EXPECT_EQ(withoutCopy.MissingProducts().size(), 1u);

    // Taken out of the catalogue, the product stands in as "Not Found", and is missing even when
    // its copy has the sizes of the stand-in.
    const auto removed = std::make_shared<CanvasSizeData>(PersistenceManager::Instance());
    removed->Name = "Gone";
    removed->SetProjectDb(true);
    removed->Save(SaveFlags::None);
    Hang(wall, removed, 60, 0);
    const auto summary = Summary();
    const auto line = summary.Products().at(removed->Id().GuidString());
    EXPECT_EQ(line->Name(), WallSummary::kNotFound);
    EXPECT_EQ(line->Product->Description, WallSummary::kNotFound);
    EXPECT_FALSE(line->Valid);
    EXPECT_EQ(summary.MissingProducts().size(), 2u);
}

TEST_F(WallSummaryTest, AnOrderThroughTheServiceMissesWhatTheServiceDoesNotOffer) {
    Hang(wall, Product(20, false), 0, 0);
    auto summary = Summary(false);
    EXPECT_TRUE(summary.AllProductsAvailable());
    summary.SetDirect(true);
    EXPECT_EQ(summary.MissingProducts().size(), 1u);
    EXPECT_TRUE(summary.GetProductList()[0]->Valid);
}

TEST_F(WallSummaryTest, MissingImageFilesAreListed) {
    const auto path = home.Root() / "Shoot" / "IMG_0042.jpg";
    auto image =
        std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(30, 20, 32),
                                "IMG_0042.jpg", path.string(), std::nullopt);
    Manager().ImageRecords().AddImage(image);
    Show(*Hang(wall, Product(20), 0, 0)->Content(), {image});
    auto summary = Summary();
    EXPECT_EQ(summary.MissingImages(), std::vector<std::string>{path.string()});

    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteFile(path, "jpeg");
    EXPECT_TRUE(summary.VerifyWalls());
    EXPECT_TRUE(summary.MissingImages().empty());
}

TEST_F(WallSummaryTest, AProductLineLoadsThePricesOnRequestZeroWhenNoneAreStored) {
    const auto product = Product(20);
    GD::Data::CanvasProductSummary line(product);
    const auto pricing = line.GetProductPricing(SettingsManager::Instance());
    ASSERT_NE(pricing, nullptr);
    EXPECT_EQ(line.Pricing, pricing);
    EXPECT_EQ(pricing->Id(), product->Id());
    EXPECT_EQ(pricing->Tier1, Currency{});
    EXPECT_EQ(pricing->Tier3, Currency{});
}

// The price editor's three tiers are kept to the ten-thousandth in the application database and a
// product line loads them as they were last saved.
TEST_F(WallSummaryTest, TheThreePriceTiersOfAProductAreStoredAndReadBack) {
    const auto product = Product(24);
    GD::Data::ProductPricing pricing(PersistenceManager::Instance(), product->Id());
    pricing.Tier1 = Currency{1299900};
    pricing.Tier2 = Currency{1495000};
    pricing.Tier3 = Currency{1};
    pricing.Save(SaveFlags::None);
    pricing.Tier3 = Currency{2500001};
    pricing.Save(SaveFlags::None);

    GD::Data::CanvasProductSummary line(product);
    const auto read = line.GetProductPricing(SettingsManager::Instance());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Tier1, Currency{1299900});
    EXPECT_EQ(read->Tier2, Currency{1495000});
    EXPECT_EQ(read->Tier3, Currency{2500001});
    EXPECT_FALSE(read->Changed);
}

} // namespace
