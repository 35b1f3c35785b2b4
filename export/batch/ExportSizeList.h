#pragma once
// A small self-drawn list of export sizes: one row per BatchExportSize its owner hands it, newest
// on top, each reading its long edge, format and JPEG quality ("800px JPEG @85% Quality",
// "800px JPEG @Max Quality", "800px PNG (Lossless)"). A size equal to a listed one in format,
// long edge and quality is not listed twice; RemoveSize takes out the row equal to a size. The
// rows scroll vertically under a thin scrollbar, the row under the pointer is highlighted, and a
// click on a row raises SizeClicked with the very record the owner added. The list reads and
// writes nothing of its own.
//
// The owner places the list, attaches SizeClicked, adds it to its parent (which opens it), and
// only then adds sizes. Made with std::make_shared; main thread only.
#include "ui/core/Delegates.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

class BatchExportSize;
class FlatUIScrollbar;

// One row of the list.
class ExportSizeListEntry : public FlatUIObject {
public:
    inline static constexpr const char* kJPG = "JPEG @";
    inline static constexpr const char* kMaxQuality = "Max Quality";
    inline static constexpr const char* kPercentQuality = "% Quality";
    inline static constexpr const char* kPNGLossless = "PNG (Lossless)";
    inline static constexpr int kHeight = 20;

    explicit ExportSizeListEntry(std::shared_ptr<BatchExportSize> size) : mSize(std::move(size)) {}

    const std::shared_ptr<BatchExportSize>& Size() const { return mSize; }
    // What the row reads for a size.
    static std::string Caption(const BatchExportSize& size);

    // A press on the row.
    Delegates<ExportSizeListEntry&>& Pressed() { return mPressed; }

protected:
    void Event_Open() override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    std::shared_ptr<BatchExportSize> mSize;
    Delegates<ExportSizeListEntry&> mPressed;
};

class ExportSizeList : public FlatUIObject {
public:
    inline static constexpr int kScrollbarWidth = 6;

    // The rows from the top.
    const std::vector<std::shared_ptr<ExportSizeListEntry>>& ListEntries() const { return mListEntries; }

    // A new row at the top for the size, unless an equal size is listed. Needs the list opened.
    virtual void AddSize(const std::shared_ptr<BatchExportSize>& size);
    // Removes the lowest row equal to the size; nothing when none is.
    virtual void RemoveSize(const BatchExportSize& size);
    // Whether a listed size equals this one in format, long edge and quality.
    bool SizeIsRedundant(const BatchExportSize& size) const;

    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }
    const std::shared_ptr<FlatUIObject>& ChildLayer() const { return mChildLayer; }

    // Raised with the list and the record of the row clicked.
    Delegates<ExportSizeList&, const std::shared_ptr<BatchExportSize>&>& SizeClicked() {
        return mSizeClicked;
    }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // The wheel scrolls the rows a pixel per unit and is passed on to the objects around.
    bool Event_MouseWheel(const WheelEvent& e) override;

private:
    void ArrangeChildren();
    void UpdateScrollbar();

    std::vector<std::shared_ptr<ExportSizeListEntry>> mListEntries;
    std::shared_ptr<FlatUIObject> mChildLayer;
    std::shared_ptr<FlatUIScrollbar> mScrollbar;
    Delegates<ExportSizeList&, const std::shared_ptr<BatchExportSize>&> mSizeClicked;
};
