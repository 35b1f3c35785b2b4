#include "export/batch/ExportSizeList.h"

#include "core/drawing/IGraphicsContext.h"
#include "persistence/settings/BatchExportSize.h"
#include "platform/SurfaceHost.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <algorithm>

namespace {

constexpr platform::Colour kRowHover = 0x83A8B4;
constexpr platform::Colour kNoFill = 0xFF000000;

bool Equal(const BatchExportSize& a, const BatchExportSize& b) {
    return a.Format == b.Format && a.Quality == b.Quality && a.MaxSize == b.MaxSize;
}

// The frame over the rows: an outline and a soft shadow along the top edge.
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

std::string ExportSizeListEntry::Caption(const BatchExportSize& size) {
    std::string text = std::to_string(size.MaxSize) + "px ";
    if (size.Format == BatchExportSize::kJpegFormat)
        text += size.Quality < 100 ? std::string(kJPG) + std::to_string(size.Quality) + kPercentQuality
                                   : std::string(kJPG) + kMaxQuality;
    else if (size.Format == BatchExportSize::kPngFormat)
        text += kPNGLossless;
    return text;
}

void ExportSizeListEntry::Event_Open() {
    auto label = std::make_shared<FlatUILabel>(mSize ? Caption(*mSize) : std::string(), 12, "");
    label->Reposition({2, -2, Width(), Height()});
    AddChild(label);
}

bool ExportSizeListEntry::Event_MouseDown(const MouseEvent&) {
    // Kept alive while the list removes the row in answer.
    const auto self = shared_from_this();
    mClicked.Raise(*this);
    return true;
}

void ExportSizeListEntry::Event_MouseEnter(const MouseEvent&) {
    SetLit(true);
}

void ExportSizeListEntry::Event_MouseExit() {
    SetLit(false);
}

void ExportSizeListEntry::SetLit(bool lit) {
    SetBackColor(lit ? kRowHover : kNoFill);
    Invalidate();
}

std::vector<std::shared_ptr<BatchExportSize>> ExportSizeList::Sizes() const {
    std::vector<std::shared_ptr<BatchExportSize>> sizes;
    for (const auto& entry : mListEntries)
        sizes.push_back(entry->Size());
    return sizes;
}

std::shared_ptr<BatchExportSize> ExportSizeList::EqualSize(const BatchExportSize& size) const {
    for (const auto& entry : mListEntries)
        if (entry->Size() && Equal(*entry->Size(), size))
            return entry->Size();
    return nullptr;
}

void ExportSizeList::Event_Open() {
    mChildLayer = std::make_shared<FlatUIObject>();
    mChildLayer->Reposition({0, 0, Width(), Height()});
    mChildLayer->SetLocks(Anchors::All);
    mChildLayer->SetConstrainChildren(true);
    AddChild(mChildLayer);

    mScrollbar = std::make_shared<FlatUIScrollbar>();
    mScrollbar->Reposition({Width() - kScrollbarWidth, 0, kScrollbarWidth, Height()});
    const std::weak_ptr<ExportSizeList> weak = std::static_pointer_cast<ExportSizeList>(shared_from_this());
    mScrollbar->ValueChanged().Add([weak](FlatUIScrollbar&, int value) {
        if (const auto list = weak.lock(); list && list->mChildLayer)
            list->mChildLayer->ScrollTo(0, value);
    });
    AddChild(mScrollbar);
    UpdateScrollbar();

    auto frame = std::make_shared<ListFrame>();
    frame->Reposition({0, 0, Width(), Height()});
    frame->SetLocks(Anchors::All);
    AddChild(frame);
}

void ExportSizeList::AddSize(const std::shared_ptr<BatchExportSize>& size) {
    if (!size || EqualSize(*size) || !mChildLayer)
        return;
    auto entry = std::make_shared<ExportSizeListEntry>(size);
    entry->Reposition({0, 0, Width(), ExportSizeListEntry::kHeight});
    mListEntries.insert(mListEntries.begin(), entry);
    // The keyboard's row stays the one it was on.
    if (mKeyRow >= 0)
        ++mKeyRow;
    mChildLayer->AddChild(entry);
    const std::weak_ptr<ExportSizeList> weak = std::static_pointer_cast<ExportSizeList>(shared_from_this());
    entry->Clicked().Add([weak](ExportSizeListEntry& row) {
        if (const auto list = weak.lock()) {
            const auto size = row.Size();
            list->mSizeClicked.Raise(*list, size);
            list->Invalidate();
        }
    });
    ArrangeChildren();
    Invalidate();
}

bool ExportSizeList::Push() {
    if (mKeyRow < 0 || mKeyRow >= static_cast<int>(mListEntries.size()))
        return false;
    // The click may remove the row: the list lights the one that takes its place.
    const int row = mKeyRow;
    const auto entry = mListEntries[static_cast<std::size_t>(row)];
    mSizeClicked.Raise(*this, entry->Size());
    Invalidate();
    LightRow(mListEntries.empty() ? -1 : std::min(row, static_cast<int>(mListEntries.size()) - 1));
    return true;
}

bool ExportSizeList::Event_KeyDown(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const auto code = e.Named();
    if (!HasFocus() || !e.Plain() || mListEntries.empty())
        return false;
    // Return takes the lit row as Space does, before the panel's default button could.
    if (e.IsReturn())
        return Push();
    if (code != Keys::kUp && code != Keys::kDown)
        return false;
    const int last = static_cast<int>(mListEntries.size()) - 1;
    LightRow(std::clamp(mKeyRow + (code == Keys::kUp ? -1 : 1), 0, last));
    return true;
}

void ExportSizeList::Event_FocusGained() {
    if (mKeyRow < 0 && !mListEntries.empty())
        LightRow(0);
}

void ExportSizeList::Event_FocusLost() {
    LightRow(-1);
}

void ExportSizeList::LightRow(int index) {
    if (mKeyRow >= 0 && mKeyRow < static_cast<int>(mListEntries.size()))
        mListEntries[static_cast<std::size_t>(mKeyRow)]->SetLit(false);
    mKeyRow = index;
    if (index < 0 || index >= static_cast<int>(mListEntries.size()))
        return;
    const auto& entry = mListEntries[static_cast<std::size_t>(index)];
    entry->SetLit(true);
    // The rows lie at their index times their height in the scrolled layer.
    if (!mScrollbar || !mChildLayer)
        return;
    const int top = index * ExportSizeListEntry::kHeight;
    const int bottom = top + ExportSizeListEntry::kHeight;
    if (top < mScrollbar->Value())
        mScrollbar->SetValue(top);
    else if (bottom > mScrollbar->Value() + mChildLayer->Height())
        mScrollbar->SetValue(bottom - mChildLayer->Height());
}

void ExportSizeList::RemoveSize(const BatchExportSize& size) {
    for (auto entry = mListEntries.rbegin(); entry != mListEntries.rend(); ++entry) {
        if (!(*entry)->Size() || !Equal(*(*entry)->Size(), size))
            continue;
        const auto removed = *entry;
        const auto at = std::next(entry).base();
        const int index = static_cast<int>(at - mListEntries.begin());
        if (index == mKeyRow)
            LightRow(-1);
        else if (index < mKeyRow)
            --mKeyRow;
        mListEntries.erase(at);
        removed->Close();
        ArrangeChildren();
        Invalidate();
        return;
    }
}

void ExportSizeList::ArrangeChildren() {
    const int scrolled = mChildLayer ? mChildLayer->ScrollY() : 0;
    for (std::size_t i = 0; i < mListEntries.size(); ++i)
        mListEntries[i]->SetTop(static_cast<int>(i) * mListEntries[i]->Height() - scrolled);
    UpdateScrollbar();
}

void ExportSizeList::UpdateScrollbar() {
    if (!mScrollbar || !mChildLayer)
        return;
    // One empty row's room below the last row.
    const int maximum =
        mListEntries.empty()
            ? 0
            : std::max(0, static_cast<int>(mListEntries.size() + 1) * mListEntries.front()->Height() -
                              mChildLayer->Height());
    mScrollbar->SetMaximum(maximum);
    mScrollbar->SetPageSize(mChildLayer->Height());
    mScrollbar->SetVisible(maximum > 0);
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
