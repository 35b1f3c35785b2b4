#include "gallery/pricing/CanvasProductSummaryDataTemplate.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/types/FException.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "ui/widgets/FlatUILabel.h"

CanvasProductSummaryDataTemplate::CanvasProductSummaryDataTemplate(
    std::shared_ptr<GD::Data::CanvasProductSummary> summary)
    : mProductSummary(std::move(summary)) {
    if (!mProductSummary || !mProductSummary->Product)
        throw FException("A product line needs its product");
    SetHeight(kHeight);
}

bool CanvasProductSummaryDataTemplate::ShowsProblem() const {
    return mShowValidationFeedbcak && (!mProductSummary->Product->Direct || !mProductSummary->Valid);
}

void CanvasProductSummaryDataTemplate::Event_Open() {
    mQtyLabel = std::make_shared<FlatUILabel>(std::to_string(mProductSummary->Quantity) + " -", 12, "");
    mQtyLabel->Reposition({20, 2, 16, 16});
    AddChild(mQtyLabel);
    mNameLabel = std::make_shared<FlatUILabel>(mProductSummary->Name(), 12, "");
    mNameLabel->Reposition({38, 2, Width() - 30, 16});
    if (!mProductSummary->Product->Direct)
        mNameLabel->SetToolTip(kMayBeDiscontinued);
    AddChild(mNameLabel);
}

void CanvasProductSummaryDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!ShowsProblem())
        return;
    g.SetForeColor(kProblemOutline);
    g.DrawRect(0, 0, Width(), Height());
    g.SetForeColor(kProblemFill);
    g.FillRect(0, 0, Width(), Height());
}
