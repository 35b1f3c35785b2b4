#include "export/batch/ExportSizeList.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/types/InterfaceColors.h"
#include "persistence/settings/BatchExportSize.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

namespace {

constexpr platform::Colour kNoFill = 0xFF000000;
constexpr double kCaptionSize = 12;

bool SameSize(const BatchExportSize& a, const BatchExportSize& b) {
    return a.Format == b.Format && a.Quality == b.Quality && a.MaxSize == b.MaxSize;
}

// The outline with a soft shadow along the top edge, over the rows.
class ListFrame : public FlatUIObject {
protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        const int w = Width();
        const int h = Height();
        g.SetForeColor(0x80000000);
        g.DrawRect(0, 0, w, h);
        g.SetForeColor(0x58000000);
        g.DrawLine(0, 0, w, 0);
        g.SetForeColor(0xC0000000);
        g.DrawLine(1, 1, w - 2, 1);
        g.SetForeColor(0xE8000000);
        g.DrawLine(1, 2, w - 2, 2);
    }
};

} // namespace

// --- A row ----------------------------------------------------------------------------------------

std::string ExportSizeListEntry::Caption(const BatchExportSize& size) {
    std::string text = std::to_string(size.MaxSize) + "px ";
    if (size.Format == BatchExportSize::kJpegFormat) {
        text += kJPG;
        text +=
            size.Quality < 100 ? std::to_string(size.Quality) + kPercentQuality : std::string(kMaxQuality);
    } else if (size.Format == BatchExportSize::kPngFormat) {
        text += kPNGLossless;
    }
    return text;
}

void ExportSizeListEntry::Event_Open() {
    auto label = std::make_shared<FlatUILabel>(mSize ? Caption(*mSize) : std::string(), kCaptionSize, "");
    label->Reposition({2, -2, Width(), Height()});
    AddChild(label);
}

void ExportSizeListEntry::Event_MouseEnter(const MouseEvent&) {
    SetBackColor(GlobalDefs::HoverHighlightColor().value);
    Invalidate();
}

void ExportSizeListEntry::Event_MouseExit() {
    SetBackColor(kNoFill);
    Invalidate();
}

bool ExportSizeListEntry::Event_MouseDown(const MouseEvent&) {
    mPressed.Raise(*this);
    return true;
}

// --- The list -------------------------------------------------------------------------------------

void ExportSizeList::Event_Open() {
    const int w = Width();
    const int h = Height();
    mChildLayer = std::make_shared<FlatUIObject>();
    mChildLayer->Reposition({0, 0, w, h});
    mChildLayer->SetLocks(Anchors::All);
    mChildLayer->SetConstrainChildren(true);
    AddChild(mChildLayer);

    mScrollbar = std::make_shared<FlatUIScrollbar>();
    mScrollbar->Reposition({w - kScrollbarWidth, 0, kScrollbarWidth, h});
    const std::weak_ptr<FlatUIObject> layer = mChildLayer;
    mScrollbar->ValueChanged().Add([layer](FlatUIScrollbar&, int value) {
        if (const auto scrolled = layer.lock())
            scrolled->ScrollTo(0, value);
    });
    AddChild(mScrollbar);
    UpdateScrollbar();

    auto frame = std::make_shared<ListFrame>();
    frame->Reposition({0, 0, w, h});
    frame->SetLocks(Anchors::All);
    AddChild(frame);
}

void ExportSizeList::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(0xFFFFFF);
    g.FillRect(0, 0, Width(), Height());
}

bool ExportSizeList::Event_MouseWheel(const WheelEvent& e) {
    if (mScrollbar)
        mScrollbar->SetValue(mScrollbar->Value() + e.DeltaY);
    return false;
}

bool ExportSizeList::SizeIsRedundant(const BatchExportSize& size) const {
    return std::any_of(mListEntries.begin(), mListEntries.end(),
                       [&](const auto& entry) { return entry->Size() && SameSize(*entry->Size(), size); });
}

void ExportSizeList::AddSize(const std::shared_ptr<BatchExportSize>& size) {
    if (!size || SizeIsRedundant(*size))
        return;
    auto entry = std::make_shared<ExportSizeListEntry>(size);
    entry->Reposition({0, 0, Width(), ExportSizeListEntry::kHeight});
    mListEntries.insert(mListEntries.begin(), entry);
    const std::weak_ptr<ExportSizeList> weak = std::static_pointer_cast<ExportSizeList>(shared_from_this());
    entry->Pressed().Add([weak](ExportSizeListEntry& pressed) {
        if (const auto list = weak.lock()) {
            list->mSizeClicked.Raise(*list, pressed.Size());
            list->Invalidate();
        }
    });
    mChildLayer->AddChild(entry);
    ArrangeChildren();
    Invalidate();
}

void ExportSizeList::RemoveSize(const BatchExportSize& size) {
    for (auto it = mListEntries.rbegin(); it != mListEntries.rend(); ++it) {
        if ((*it)->Size() && SameSize(*(*it)->Size(), size)) {
            const auto entry = *it;
            mListEntries.erase(std::next(it).base());
            RemoveChild(entry);
            ArrangeChildren();
            Invalidate();
            return;
        }
    }
}

void ExportSizeList::ArrangeChildren() {
    for (std::size_t i = 0; i < mListEntries.size(); ++i) {
        auto& entry = *mListEntries[i];
        // The rows keep their places in a layer that is scrolled.
        entry.SetTop(static_cast<int>(i) * entry.Height() - mChildLayer->ScrollY());
    }
    UpdateScrollbar();
}

void ExportSizeList::UpdateScrollbar() {
    // Room for one empty row at the bottom.
    const int maximum = mListEntries.empty()
                            ? 0
                            : (static_cast<int>(mListEntries.size()) + 1) * mListEntries.front()->Height() -
                                  mChildLayer->Height();
    mScrollbar->SetMaximum(maximum);
    mScrollbar->SetPageSize(mChildLayer->Height());
    mScrollbar->SetVisible(mScrollbar->Maximum() > 0);
}
