#pragma once
// One alternative of the collage layout chooser: it holds a copy of the collage page with a new
// random layout and shows that page's cached thumbnail at the thumbnail's own size, with a soft
// shadow around it. A press anywhere on it raises Action, and so do Space and Return while it has
// the focus (a choice of the chooser's Tab order). The alternative page is held only here:
// it is never added to the collage nor stored. Made with std::make_shared; main thread only.
#include "ui/core/Delegates.h"
#include "ui/core/FlatUIObject.h"

#include <memory>

class CollagePage;

class CollagePageThumbnail : public FlatUIObject {
public:
    CollagePageThumbnail();

    const std::shared_ptr<CollagePage>& Page() const { return mPage; }
    void SetPage(std::shared_ptr<CollagePage> page) { mPage = std::move(page); }

    Delegates<CollagePageThumbnail&>& Action() { return mAction; }
    bool Push() override;

protected:
    void Event_Open() override;
    // The page's thumbnail at its own size; nothing while it has none.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    std::shared_ptr<CollagePage> mPage;
    Delegates<CollagePageThumbnail&> mAction;
};
