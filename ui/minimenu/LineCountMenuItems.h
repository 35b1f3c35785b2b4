#pragma once
// The property items that edit how a drop zone lines its images up: whether in rows or columns
// (LineTypeMenuItem) and how many lines, fixed by the user or chosen by the zone
// (LineCountMenuItem: a slider and field kept in step, and a lock; changing the count also fixes
// it). The items never change the zone: their events reach the owner, the drop-zone control,
// which writes the zone and lays it out again.
//
// The owner sets an item's width, attaches its handlers, adds it to its panel (which opens it and
// builds the widgets) and only then calls its Set operations, which raise nothing. Main thread
// only.
#include "ui/minimenu/CountLock.h"
#include "ui/minimenu/SubMenuItem.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <memory>
#include <string>

class FlatUILabel;

class LineTypeMenuItem : public SubMenuItem {
public:
    static constexpr const char* kLayoutTypeText = "Layout";
    static constexpr const char* kToolTip = "Change layout concept between rows and columns.";
    // The popup's rows; fixed texts, compared by the owner.
    static constexpr const char* kRowsRow = "Rows";
    static constexpr const char* kColumnsRow = "Columns";

    // Show the zone's line style; no LineTypeChanged follows.
    virtual void SetColumns();
    virtual void SetRows();

    const std::shared_ptr<FlatUIPopupMenu>& PopupMenu() const { return mPopupMenu; }

    // The text of the row the user picked, also when it is the row already shown.
    Delegates<LineTypeMenuItem&, const std::string&>& LineTypeChanged() { return mLineTypeChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void Select(const std::string& text);
    void PopupChange(FlatUIPopupMenu& popup, const std::string& text);

    std::shared_ptr<FlatUIPopupMenu> mPopupMenu;
    Delegates<LineTypeMenuItem&, const std::string&> mLineTypeChanged;
};

class LineCountMenuItem : public SubMenuItem {
public:
    static constexpr const char* kRowsText = "Rows";
    static constexpr const char* kColumnsText = "Columns";
    static constexpr const char* kToolTip = "Change the number of rows or columns in the drop zone.";
    static constexpr int kDefaultMaxLineCount = 20;

    // Shows the count in the field and on the slider (limited to its range); the lock stays.
    virtual void SetValue(int value);
    // The top of the slider's range and of typed counts; the slider's value stays.
    virtual void SetMaxLineCount(int count);
    // The caption only.
    virtual void SetRows();
    virtual void SetColumns();
    // Draw the closed or open lock; LockChanged is not raised.
    virtual void SetLocked();
    virtual void SetUnlocked();

    bool Locked() const { return mLock.Locked(); }
    int MaxLineCount() const { return mMaxLineCount; }
    const std::shared_ptr<platform::Picture>& LockPic() const { return mLock.LockPic(); }
    // Where the lock is drawn and hit, in the item's coordinates: centred over the field, so it
    // moves with the field when the item is widened after opening.
    int LockPicLeft() const;
    int LockPicTop() const { return kLockTop; }

    // The widgets, nil until opened; owners go through the operations and events.
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    const std::shared_ptr<FlatUISlider>& Slider() const { return mSlider; }
    const std::shared_ptr<FlatUITextField>& TextField() const { return mTextField; }

    // The count the user set, already shown and locked.
    Delegates<LineCountMenuItem&, int>& ValueChanged() { return mValueChanged; }
    // The lock state after the user clicked the lock.
    Delegates<LineCountMenuItem&, bool>& LockChanged() { return mLockChanged; }

protected:
    void Event_ItemOpen() override;
    void Event_ItemPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    static constexpr int kLockTop = 12;

    void SliderValueChanged(FlatUISlider& slider, int value);
    void ValueChanged(FlatUITextField& field, const std::string& text);
    void ToggleLock();

    std::shared_ptr<FlatUILabel> mLabel;
    std::shared_ptr<FlatUISlider> mSlider;
    std::shared_ptr<FlatUITextField> mTextField;
    CountLock mLock;
    int mLockPicLeft = 0;
    int mMaxLineCount = kDefaultMaxLineCount;
    Delegates<LineCountMenuItem&, int> mValueChanged;
    Delegates<LineCountMenuItem&, bool> mLockChanged;
};
