#pragma once
// One product line of a wall's order check, in the room rows of the gallery export wizard: the
// number of pieces of one wall-art product on the wall and the product's name. A product that is
// not offered through the ordering service carries the tip "Product may be discontinued"; once
// the owner switches the feedback on, a product that is not offered or no longer matches its
// design is outlined and filled in red.
//
// Made with std::make_shared; main thread only.
#include "ui/lists/FlatUIControl.h"

#include <memory>

class FlatUILabel;
namespace GD::Data {
class CanvasProductSummary;
}

class CanvasProductSummaryDataTemplate : public FlatUIControl {
public:
    inline static constexpr const char* kMayBeDiscontinued = "Product may be discontinued";
    static constexpr int kHeight = 20;
    static constexpr platform::Colour kProblemOutline = 0xFF0000;
    static constexpr platform::Colour kProblemFill = 0xAAFF0000;

    // `summary` must not be null, nor its product.
    explicit CanvasProductSummaryDataTemplate(std::shared_ptr<GD::Data::CanvasProductSummary> summary);

    const std::shared_ptr<GD::Data::CanvasProductSummary>& ProductSummary() const { return mProductSummary; }
    // Switched on by the room row when its products fail the check; takes effect at the next paint.
    bool ShowValidationFeedbcak() const { return mShowValidationFeedbcak; }
    void SetShowValidationFeedbcak(bool show) { mShowValidationFeedbcak = show; }
    // Whether the row paints its red highlight now.
    bool ShowsProblem() const;

    // Nothing until the row opens.
    const std::shared_ptr<FlatUILabel>& QtyLabel() const { return mQtyLabel; }
    const std::shared_ptr<FlatUILabel>& NameLabel() const { return mNameLabel; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<GD::Data::CanvasProductSummary> mProductSummary;
    bool mShowValidationFeedbcak = false;
    std::shared_ptr<FlatUILabel> mQtyLabel;
    std::shared_ptr<FlatUILabel> mNameLabel;
};
