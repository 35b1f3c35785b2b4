#include "brander/view/IBImageFilter.h"

#include "brander/planner/IBPlannerPage.h"
#include "brander/planner/IBPlannerView.h"
#include "model/page/CanvasContent.h"
#include "platform/Numbers.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <algorithm>

namespace {

constexpr const char* kFilterCaptions[] = {IBImageFilter::kShowAllImages, IBImageFilter::kShowHorizontals,
                                           IBImageFilter::kShowVerticals, IBImageFilter::kShowSelected};

} // namespace

IBImageFilter::IBImageFilter(FlatUIObject& view, std::shared_ptr<IBPlannerView> planner,
                             std::function<std::shared_ptr<CanvasContent>()> shown)
    : mPlanner(std::move(planner)), mShown(std::move(shown)) {
    mCounter = std::make_shared<FlatUILabel>("", 18.0, "");
    mCounter->SetTextAlign(FlatUILabel::Alignment::Centre);
    mCounter->SetVisible(false);
    view.AddChild(mCounter);

    mDropDown = std::make_shared<FlatUIPopupMenu>();
    mDropDown->AddRows({kShowAllImages, kShowHorizontals, kShowVerticals, kShowSelected});
    mDropDown->SetListIndex(0);
    // The filter lives as long as the view that holds the drop-down.
    mDropDown->Change().Add([this](FlatUIPopupMenu&, const std::string& text) { Choose(text); });
    mDropDown->SetVisible(false);
    view.AddChild(mDropDown);
}

void IBImageFilter::SetFilter(Type filter) {
    mFilter = filter;
    const int row = static_cast<int>(filter);
    if (row >= 0 && row <= 3)
        mDropDown->SetListIndex(row);
}

bool IBImageFilter::Contains(const std::shared_ptr<CanvasContent>& page, Type filter) const {
    if (!page)
        return false;
    switch (filter) {
    case Type::AllImages:
        return true;
    case Type::Horizontals:
        return page->GetHeight() < page->GetWidth();
    case Type::Verticals:
        return page->GetHeight() >= page->GetWidth();
    case Type::Selected:
        return std::any_of(mPlanner->Pages().begin(), mPlanner->Pages().end(),
                           [&](const auto& p) { return p->Selected() && p->Content() == page; });
    }
    return false;
}

void IBImageFilter::Choose(const std::string& caption) {
    for (int row = 0; row < 4; ++row)
        if (caption == kFilterCaptions[row]) {
            SetFilter(static_cast<Type>(row));
            break;
        }
    Count();
}

std::shared_ptr<CanvasContent> IBImageFilter::After() const {
    const auto shown = mShown();
    std::shared_ptr<CanvasContent> first;
    bool passed = false;
    for (const auto& page : mPlanner->Pages()) {
        const auto& content = page->Content();
        if (Contains(content, mFilter)) {
            if (!first)
                first = content;
            if (passed)
                return content;
        }
        if (content && content == shown)
            passed = true;
    }
    return first;
}

std::shared_ptr<CanvasContent> IBImageFilter::Before() const {
    const auto shown = mShown();
    std::shared_ptr<CanvasContent> candidate;
    for (const auto& page : mPlanner->Pages()) {
        const auto& content = page->Content();
        if (content && content == shown) {
            if (candidate)
                break;
            continue;
        }
        if (Contains(content, mFilter))
            candidate = content;
    }
    return candidate;
}

void IBImageFilter::Count() {
    const auto shown = mShown();
    int count = 0;
    int position = 0;
    for (const auto& page : mPlanner->Pages())
        if (Contains(page->Content(), mFilter)) {
            ++count;
            if (page->Content() == shown)
                position = count;
        }
    mCounter->SetText((position > 0 ? std::to_string(position) : std::string("*")) + "/" +
                      std::to_string(count));
    PlaceCounter();
    mCounter->SetVisible(true);
}

void IBImageFilter::Place(int width, int bottom) {
    mCounterBox = {width / 2 - kCounterWidth / 2, bottom - kCounterBottom, kCounterWidth, kCounterHeight};
    PlaceCounter();
    const auto& box = mCounterBox;
    mDropDown->Reposition({box.Left - kDropDownGap - kDropDownWidth,
                           box.Top + (box.Height - kDropDownHeight) / 2, kDropDownWidth, kDropDownHeight});
}

void IBImageFilter::PlaceCounter() {
    const auto& box = mCounterBox;
    mCounter->SetLeft(platform::TruncateToInt32(box.Left + box.Width / 2.0 - mCounter->Width() / 2.0));
    mCounter->SetTop(platform::TruncateToInt32(box.Top + box.Height / 2.0 - mCounter->Height() / 2.0));
}
