#include "images/grid/GridThumbnailDataTemplate.h"

#include "model/project/Image.h"
#include "platform/Picture.h"

#include <algorithm>

GridThumbnailDataTemplate::GridThumbnailDataTemplate(std::shared_ptr<::Image> image, int thumbnailSize,
                                                     bool square)
    : mImage(std::move(image)), mSquare(square) {
    SetThumbnailSize(thumbnailSize);
}

void GridThumbnailDataTemplate::SetThumbnailSize(int size) {
    mThumbnailSize = size;
    SetWidth(size);
    SetHeight(size);
}

void GridThumbnailDataTemplate::SetSelected(bool selected) {
    mSelected = selected;
    mSelectedChanged.Raise(*this);
}

void GridThumbnailDataTemplate::SelectItem() {
    mSelected = true;
    Invalidate();
}

void GridThumbnailDataTemplate::DeselectItem() {
    mSelected = false;
    Invalidate();
}

void GridThumbnailDataTemplate::RefreshUI() {
    Invalidate();
}

bool GridThumbnailDataTemplate::Event_MouseDown(const MouseEvent& e) {
    mClickPoint = e.Position;
    return true;
}

void GridThumbnailDataTemplate::Event_MouseDrag(const MouseEvent& e) {
    mDragged.Raise(*this, e.X(), e.Y());
}

void GridThumbnailDataTemplate::Event_MouseUp(const MouseEvent& e) {
    if (e.X() < 0 || e.X() > Width() || e.Y() < 0 || e.Y() > Height())
        return;
    if (mSelected && !mClickDeselects) {
        mClicked.Raise(*this);
        return;
    }
    SetSelected(!mSelected);
    mClicked.Raise(*this);
    Invalidate();
}

void GridThumbnailDataTemplate::Event_DoubleClick(const MouseEvent&) {
    mDoubleClicked.Raise(*this);
}

void GridThumbnailDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    const auto thumb = mImage ? mImage->Thumb() : nullptr;
    if (thumb && thumb->Width() > 0 && thumb->Height() > 0) {
        // Fitted inside the cell with its proportions kept, centred.
        const double scale =
            std::min(static_cast<double>(w) / thumb->Width(), static_cast<double>(h) / thumb->Height());
        const int drawWidth = static_cast<int>(thumb->Width() * scale);
        const int drawHeight = static_cast<int>(thumb->Height() * scale);
        g.DrawPicture(*thumb, (w - drawWidth) / 2, (h - drawHeight) / 2, drawWidth, drawHeight, 0, 0,
                      thumb->Width(), thumb->Height());
    } else {
        g.SetForeColor(kEmptyThumbColor);
        g.FillRect(0, 0, w, h);
    }
    if (mSelected) {
        g.SetForeColor(kSelectedColor);
        g.SetPenSize(kSelectedFrameWidth);
        g.DrawRect(0, 0, w, h);
    }
    if (mIsCurrentItem && mShowCurrentItemOutline) {
        g.SetForeColor(kCurrentOutlineColor);
        g.SetPenSize(kCurrentOutlineWidth);
        g.DrawRect(0, 0, w, h);
    }
}
