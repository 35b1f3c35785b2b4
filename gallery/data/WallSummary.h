#pragma once
// The order check of one wall, made by the gallery's order review before its walls are exported
// or ordered: the products its frames use with their quantities, the products that can no longer
// be ordered as they were designed, and the image files on the wall that are gone.
//
// A product is checked by its two versions, both read by the frame's product Id: the catalogue's
// (the application database) and the copy the project kept when it was designed (the project
// database). It is missing when the catalogue no longer has it, when the project has no copy, when
// their sizes or bleeds differ in any bit, or, for an order through the online ordering service,
// when the service does not offer it; it is listed once for every frame that uses it.
//
// The lists describe the wall and the databases as they were at the last check; nothing watches
// the wall afterwards. Database failures are the settings manager's to log; here they make
// products missing. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

class SettingsManager;

namespace GD::Data {

class CanvasProductSummary;
class CanvasSizeData;
class WallData;

class WallSummary {
public:
    // Name and description of the product that stands in for one the catalogue no longer has.
    inline static constexpr const char* kNotFound = "Not Found";

    // Checks the wall at once. `wall` must not be null; `settings` must outlive the summary.
    WallSummary(std::shared_ptr<WallData> wall, bool direct, SettingsManager& settings);

    const std::shared_ptr<WallData>& Wall() const { return mWall; }
    const std::string& Name() const;
    // The check serves an order through the online ordering service. Setting it (also to the
    // same value) checks again.
    bool Direct() const { return mDirect; }
    void SetDirect(bool direct);

    // Both checks again.
    void Refresh();
    // Rebuilds the product lines and the missing products; true when none is missing.
    bool VerifyProducts();
    // Rebuilds the missing images; true when none is missing.
    bool VerifyWalls();
    // Whether the design-time product and the catalogue's are the same product: equal width,
    // height and bleeds, exactly. False when either is missing.
    static bool VerifyOriginalProduct(const CanvasSizeData* designed, const CanvasSizeData* catalogue);
    // Whether the last product check left nothing missing; checks nothing.
    bool AllProductsAvailable() const { return mMissingProducts.empty(); }

    // One line per product, in the order the frames first use them; the lines carry no prices.
    std::vector<std::shared_ptr<CanvasProductSummary>> GetProductList() const { return mProductList; }
    // The lines by the product Id's text.
    const std::map<std::string, std::shared_ptr<CanvasProductSummary>>& Products() const { return mProducts; }
    // The catalogue's version (or its stand-in) of each failing product, once per frame.
    const std::vector<std::shared_ptr<CanvasSizeData>>& MissingProducts() const { return mMissingProducts; }
    // The paths of the wall's image files that are not on disk.
    const std::vector<std::string>& MissingImages() const { return mMissingImages; }

private:
    std::shared_ptr<WallData> mWall;
    SettingsManager& mSettings;
    bool mDirect = false;
    std::map<std::string, std::shared_ptr<CanvasProductSummary>> mProducts;
    std::vector<std::shared_ptr<CanvasProductSummary>> mProductList;
    std::vector<std::shared_ptr<CanvasSizeData>> mMissingProducts;
    std::vector<std::string> mMissingImages;
};

} // namespace GD::Data
