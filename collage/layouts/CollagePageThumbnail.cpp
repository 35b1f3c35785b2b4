#include "collage/layouts/CollagePageThumbnail.h"

#include "collage/model/CollagePage.h"
#include "core/drawing/IGraphicsContext.h"

CollagePageThumbnail::CollagePageThumbnail() {
    SetFocusKind(KeyboardFocus::Choice);
}

bool CollagePageThumbnail::Push() {
    mAction.Raise(*this);
    return true;
}

bool CollagePageThumbnail::Event_KeyDown(const KeyEvent& e) {
    if (!HasFocus() || !e.Plain() || !e.IsReturn())
        return false;
    mAction.Raise(*this);
    return true;
}

void CollagePageThumbnail::Event_Open() {
    SetOuterShadow(true);
}

void CollagePageThumbnail::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mPage || !mPage->Thumbnail())
        return;
    g.DrawPicture(*mPage->Thumbnail(), 0, 0, -1, -1, 0, 0, -1, -1);
}

bool CollagePageThumbnail::Event_MouseDown(const MouseEvent&) {
    mAction.Raise(*this);
    return true;
}
