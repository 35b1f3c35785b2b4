#pragma once
// A small list of export sizes: one row per size (long edge, format and, for JPEG, quality:
// "800px JPEG @85% Quality"), the newest row at the top, scrolled vertically, the row under the
// pointer highlighted, and a click on a row reported with that row's size. A size equal to one
// shown (format, quality and long edge) is not shown twice; removing takes the row of an equal
// size. The rows hold the owner's size records themselves, never copies; the list stores
// nothing. Main thread only; made with std::make_shared, placed, then added to its parent before
// sizes are added.
//
// The keyboard: a list with rows is a stop of Tab's order; Up and Down move the highlight (the
// first row's when the list takes the focus), scrolling it into view, and Space or Return reports
// the highlighted row as a click does.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class BatchExportSize;
class FlatUIScrollbar;

class ExportSizeListEntry : public FlatUIObject {
public:
    static constexpr const char* kJPG = "JPEG @";
    static constexpr const char* kMaxQuality = "Max Quality";
    static constexpr const char* kPercentQuality = "% Quality";
    static constexpr const char* kPNGLossless = "PNG (Lossless)";
    static constexpr int kHeight = 20;

    explicit ExportSizeListEntry(std::shared_ptr<BatchExportSize> size) : mSize(std::move(size)) {}

    const std::shared_ptr<BatchExportSize>& Size() const { return mSize; }
    // The row's words for the size.
    static std::string Caption(const BatchExportSize& size);
    // A press on the row.
    Delegates<ExportSizeListEntry&>& Clicked() { return mClicked; }
    // Lit as under the pointer, for the keyboard's row.
    void SetLit(bool lit);

protected:
    void Event_Open() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;

private:
    std::shared_ptr<BatchExportSize> mSize;
    Delegates<ExportSizeListEntry&> mClicked;
};

class ExportSizeList : public FlatUIObject {
public:
    static constexpr int kScrollbarWidth = 6;

    const std::vector<std::shared_ptr<ExportSizeListEntry>>& ListEntries() const { return mListEntries; }
    // The sizes shown, top first.
    std::vector<std::shared_ptr<BatchExportSize>> Sizes() const;
    // The row of a size equal to this one; nothing when none is shown.
    std::shared_ptr<BatchExportSize> EqualSize(const BatchExportSize& size) const;

    // A new top row for the size, unless an equal one is shown.
    void AddSize(const std::shared_ptr<BatchExportSize>& size);
    // Removes the row of a size equal to this one; nothing when there is none.
    void RemoveSize(const BatchExportSize& size);

    Delegates<ExportSizeList&, const std::shared_ptr<BatchExportSize>&>& SizeClicked() {
        return mSizeClicked;
    }

    KeyboardFocus FocusKind() const override {
        return mListEntries.empty() ? KeyboardFocus::None : KeyboardFocus::Choice;
    }
    // Space (and Return): the highlighted row is clicked.
    bool Push() override;
    // The keyboard's row; -1 for none.
    int KeyRow() const { return mKeyRow; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Scrolls by the wheel, and passes the wheel on.
    bool Event_MouseWheel(const WheelEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_FocusGained() override;
    void Event_FocusLost() override;

private:
    void ArrangeChildren();
    void UpdateScrollbar();
    // Lights the row at the index (none for -1) and scrolls it into view.
    void LightRow(int index);

    std::vector<std::shared_ptr<ExportSizeListEntry>> mListEntries;
    std::shared_ptr<FlatUIObject> mChildLayer;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    int mKeyRow = -1;
    Delegates<ExportSizeList&, const std::shared_ptr<BatchExportSize>&> mSizeClicked;
};
