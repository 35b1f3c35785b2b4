#include "ordering/galleryorder/GDExportReview.h"

#include "core/extensions/TextExtensions.h"
#include "core/extensions/TextPictures.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallSummary.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/settings/CatalogueRecords.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/FlatUITextDataTemplate.h"
#include "ui/lists/ListItem.h"
#include "ui/widgets/FlatUILabel.h"

#include <cmath>
#include <map>

namespace {

std::shared_ptr<FlatUITextDataTemplate> TextRow(const std::string& text, std::any tag) {
    auto row = std::make_shared<FlatUITextDataTemplate>(text);
    row->SetIndentation(20);
    row->SetTextSize(16);
    row->SetTag(std::move(tag));
    return row;
}

} // namespace

GDExportReview::GDExportReview(std::shared_ptr<GD::Data::GalleryData> gallery,
                               std::shared_ptr<GalleryOrder> order,
                               std::shared_ptr<const GalleryOrderServices> services)
    : GDExportStep(std::move(gallery), std::move(order), std::move(services)) {
    SetName(Order()->IsDirectOrder() ? kReviewGallery : kReviewExport);
    mContainerStyle.SelectionColor = kSelectionColor;
    mContainerStyle.MouseOverColor = kSelectionColor;
    mContainerStyle.UnselectedColor = kListColor;
    ValidateHandlers().Add([](WizardStepBase&) { return true; });
}

void GDExportReview::SummarizeOrder() {
    mRooms = {kAll};
    mRoomProducts = {ProductList()};
    mTotalRooms = 0;
    mTotalProducts = 0;
    // Merged by the product's identity: two products of one name stay two lines.
    std::map<std::string, std::shared_ptr<GD::Data::CanvasProductSummary>> merged;
    ProductList mergedInOrder;
    for (const auto& wall : Order()->SelectedWalls()) {
        GD::Data::WallSummary summary(wall, Order()->IsDirectOrder(), *Services().Settings);
        mRooms.push_back(wall->Name());
        const auto products = summary.GetProductList();
        for (const auto& product : products) {
            const auto key = product->Id().GuidString();
            if (const auto found = merged.find(key); found != merged.end()) {
                found->second->Quantity += product->Quantity;
                continue;
            }
            auto line = std::make_shared<GD::Data::CanvasProductSummary>(product->Product);
            line->Quantity = product->Quantity;
            merged.emplace(key, line);
            mergedInOrder.push_back(std::move(line));
        }
        mRoomProducts.push_back(products);
    }
    for (const auto& line : mergedInOrder)
        mTotalProducts += line->Quantity;
    mRoomProducts.front() = std::move(mergedInOrder);
    mTotalRooms = static_cast<int>(mRooms.size()) - 1;
}

std::shared_ptr<FlatUILabel> GDExportReview::AddLabel(const std::string& text, int size, int left, int top) {
    auto label = std::make_shared<FlatUILabel>(text, size, "");
    label->SetTextColor(0x000000);
    label->ResizeToText();
    label->SetLeft(left);
    label->SetTop(top);
    mReviewPanel->AddChild(label);
    return label;
}

void GDExportReview::Event_Open() {
    SummarizeOrder();
    AddHeader("");
    mReviewPanel = std::make_shared<FlatUIObject>();
    mReviewPanel->SetBackColor(kPanelColor);
    const int top = LayoutY();
    mReviewPanel->Reposition({10, top, Width() - 20, Height() - top});
    AddChild(mReviewPanel);
    const int w = mReviewPanel->Width();
    const int h = mReviewPanel->Height();
    const auto rightAligned = [w](const std::string& text) {
        const double width = Extensions::StringWidth(text, 14);
        return std::isfinite(width) ? w - static_cast<int>(width) - 20 : 0;
    };

    AddLabel(kRooms, 16, 10, 10);
    mRoomList = std::make_shared<FlatUIListBox>();
    mRoomList->SetBackColor(kListColor);
    mRoomList->Reposition({10, 35, w - 20, 140});
    mRoomList->SetSelectionType(FlatUIListBox::SelectionKind::SelectionSingle);
    mRoomList->SetAlternateRowColors(false);
    mRoomList->SetItemContainerStyle(mContainerStyle);
    mRoomList->SetClickDeslects(false);
    mRoomList->SelectionChanged().Add(
        [this](FlatUIListBox&, ListItem& item) { HandleRoomSelectionChange(item); });
    mReviewPanel->AddChild(mRoomList);
    std::shared_ptr<FlatUITextDataTemplate> allRow;
    for (std::size_t i = 0; i < mRooms.size(); ++i) {
        auto row = TextRow(mRooms[i], static_cast<std::int32_t>(i));
        if (i == 0)
            allRow = row;
        mRoomList->Add(row);
    }

    const auto roomsTotal = Extensions::ReplaceFirst(kTotalRooms, "{0}", std::to_string(mTotalRooms));
    mTotalRoomsLabel = AddLabel(roomsTotal, 14, rightAligned(roomsTotal), 180);
    mItemsLabel = AddLabel(kProducts, 16, 10, 200);
    mNumItemsLabel = AddLabel("", 14, 10, 435);
    mProductList = std::make_shared<FlatUIListBox>();
    mProductList->SetBackColor(kListColor);
    mProductList->Reposition({10, 225, w - 20, 200});
    mProductList->SetSelectionType(FlatUIListBox::SelectionKind::SelectionNone);
    mProductList->SetItemContainerStyle(mContainerStyle);
    mProductList->SetAlternateRowColors(false);
    mReviewPanel->AddChild(mProductList);
    mRoomList->SelectItem(allRow);

    const auto itemsTotal = Extensions::ReplaceFirst(kTotalProducts, "{0}", std::to_string(mTotalProducts));
    mTotalProductsLabel = AddLabel(itemsTotal, 14, rightAligned(itemsTotal), 435);
    if (Order()->IsDirectOrder()) {
        const auto& vendor = Order()->Vendor();
        mClosingLabel =
            AddLabel(Extensions::ReplaceFirst(kDirectLab, "{0}", vendor ? vendor->Name : ""), 14, 15, h - 30);
    } else if (Order()->ExportType() == GlobalDefs::EnumExportType::Print) {
        mClosingLabel = std::make_shared<FlatUILabel>(
            Extensions::ReplaceFirst(kFilesSavedAt, "{0}", Order()->OrdersFolder().NativePath().string()), 12,
            "");
        mClosingLabel->SetTextColor(0x000000);
        mClosingLabel->SetMultiline(true);
        mClosingLabel->Reposition({15, h - 50, w - 30, 45});
        mReviewPanel->AddChild(mClosingLabel);
    }
    mRoomList->Invalidate();
    mProductList->Invalidate();
}

void GDExportReview::Event_Closed() {
    mReviewPanel.reset();
    mRoomList.reset();
    mProductList.reset();
    mItemsLabel.reset();
    mNumItemsLabel.reset();
    mTotalRoomsLabel.reset();
    mTotalProductsLabel.reset();
    mClosingLabel.reset();
}

void GDExportReview::UpdateProductList(std::size_t room) {
    if (room >= mRooms.size() || !mProductList)
        return;
    mProductList->Clear();
    int count = 0;
    for (const auto& product : mRoomProducts[room]) {
        mProductList->Add(
            TextRow(std::to_string(product->Quantity) + " - " + product->Name(), product->Name()));
        count += product->Quantity;
    }
    mProductList->Sort(-1);
    mItemsLabel->SetText(Extensions::ReplaceFirst(kProducts, "{0}", mRooms[room]));
    mItemsLabel->ResizeToText();
    mNumItemsLabel->SetText(Extensions::ReplaceFirst(
        Extensions::ReplaceFirst(kItemsIn, "{0}", std::to_string(count)), "{1}", mRooms[room]));
    mNumItemsLabel->ResizeToText();
    mProductList->Invalidate();
    Invalidate();
}

void GDExportReview::HandleRoomSelectionChange(ListItem& item) {
    const auto* index = item.Item() ? std::any_cast<std::int32_t>(&item.Item()->Tag()) : nullptr;
    if (index && *index >= 0)
        UpdateProductList(static_cast<std::size_t>(*index));
}
