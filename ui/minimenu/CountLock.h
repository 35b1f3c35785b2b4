#pragma once
// The lock of the count rows of a drop zone's panel (the line-count item and the rows of the
// advanced layout item): a 20 x 20 picture of the shipped closed or open padlock that the row
// paints and hit-tests itself, and whether the count it stands for is fixed.
//
// The padlock is filled with the panels' dark caption grey: the rows lie on the panel's white
// ground, where a white padlock could never be seen or found. Main thread only.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Picture.h"

#include <memory>
#include <string>

class CountLock {
public:
    static constexpr int kSize = 20;
    static constexpr platform::Colour kLockColor = 0x333333;

    CountLock();

    bool Locked() const { return mLocked; }
    // Draws the closed or the open padlock and takes the state.
    void Show(bool locked);
    const std::shared_ptr<platform::Picture>& LockPic() const { return mLockPic; }

    bool Contains(int x, int y, int left, int top) const {
        return x >= left && x < left + kSize && y >= top && y < top + kSize;
    }
    void Paint(IGraphicsContext& g, int left, int top) const;

private:
    bool mLocked = false;
    std::shared_ptr<platform::Picture> mLockPic;
};

// A count the user typed into a count row: the leading number of the text (none reads as 0),
// held within 1 to `maximum` and taken as a whole number.
int TypedCount(const std::string& text, int maximum);
