#pragma once
// The advanced layout item of a drop zone's panel: one row per line of the zone, each with a
// slider, a field and a lock for the number of images in that line. A count the user sets is
// stored for its line and locks it; a click on a row's lock fixes or releases the line's count,
// each through the page's edits (PageEdits::SetZoneLineSize, LockZoneLine). After every change
// it lays the zone out again where its canvas places it and refreshes all rows from it, so the
// other lines' counts, locks and limits follow at once, and tells its owner when the canvas's
// height may have changed.
//
// The owner sets the item's width, adds it to its panel and calls SetDropZone, again whenever
// the zone's lines change in number or kind. Main thread only.
#include "ui/minimenu/CountLock.h"
#include "ui/minimenu/SubMenuItem.h"

#include <functional>

#include <memory>
#include <string>
#include <vector>

class DropZone;
class PlacedZone;

// One row: the count of one line of the zone.
class AdvancedLayoutLine : public FlatUIObject {
public:
    static constexpr int kRowHeight = 24;

    // The line of the zone the row edits.
    int Index = 0;

    // The slider's top and the highest value a drag may reach.
    virtual void SetMax(int maximum, int cap);
    // Shows the count and the lock state; raises nothing.
    virtual void SetValue(int count, bool locked);
    virtual void SetLocked();
    virtual void SetUnlocked();

    bool Locked() const { return mLock.Locked(); }
    const std::shared_ptr<platform::Picture>& LockPic() const { return mLock.LockPic(); }
    // Between the slider's end and the field, moving with the field when the row is widened.
    int LockPicLeft() const;
    int LockPicTop() const { return kLockTop; }
    const std::shared_ptr<FlatUISlider>& Slider() const { return mSlider; }
    const std::shared_ptr<FlatUITextField>& TextField() const { return mTextField; }

    Delegates<AdvancedLayoutLine&, bool>& LockChanged() { return mLockChanged; }
    // The count the user set, already shown and locked.
    Delegates<AdvancedLayoutLine&, int>& ValueChanged() { return mValueChanged; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    static constexpr int kLockTop = 2;

    void SliderValueChanged(FlatUISlider& slider, int value);
    void ValueChanged(FlatUITextField& field, const std::string& text);
    void ToggleLock();

    std::shared_ptr<FlatUISlider> mSlider;
    std::shared_ptr<FlatUITextField> mTextField;
    CountLock mLock;
    Delegates<AdvancedLayoutLine&, bool> mLockChanged;
    Delegates<AdvancedLayoutLine&, int> mValueChanged;
};

class AdvancedLayoutMenuItem : public SubMenuItem {
public:
    static constexpr const char* kToolTip = "Adjust the number of images in each column or row.";

    // Takes the zone and builds one row per entry of its line counts; the item is as high as
    // its rows.
    virtual void SetDropZone(const std::shared_ptr<DropZone>& zone);
    // Every row's lock, limits and count from the zone.
    void UpdateValues();

    const std::shared_ptr<DropZone>& HandledDZ() const { return mHandledDZ; }
    // How a change made through a row lays the zone out again where its canvas places it,
    // answering that placement (nothing laid out without one).
    using LayOutWhereShown = std::function<std::shared_ptr<PlacedZone>(const std::shared_ptr<DropZone>&)>;
    void SetLayOut(LayOutWhereShown layOut) { mLayOut = std::move(layOut); }
    const std::vector<std::shared_ptr<AdvancedLayoutLine>>& Lines() const { return mLines; }

    // A change made through a row may have changed the height of a canvas that follows its
    // content.
    Delegates<AdvancedLayoutMenuItem&>& CanvasSizeChanged() { return mCanvasSizeChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void LockChanged(AdvancedLayoutLine& row, bool locked);
    void ValueChanged(AdvancedLayoutLine& row, int count);
    // Lays the zone out again, refreshes the rows and tells the owner when the canvas follows.
    void Relayout();

    std::shared_ptr<DropZone> mHandledDZ;
    LayOutWhereShown mLayOut;
    std::vector<std::shared_ptr<AdvancedLayoutLine>> mLines;
    Delegates<AdvancedLayoutMenuItem&> mCanvasSizeChanged;
};
