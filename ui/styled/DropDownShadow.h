#pragma once
// The soft shadow of one drop-down content: a separate object that its owner puts into the tree
// just before the content, so the content is painted over it. It reaches 2 pixels beyond the
// content to the left, above and to the right, and 4 pixels below it, and follows every move and
// resize of the content. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

namespace v7Controls::DropDown {

class Content;

class DropShadow : public FlatUIObject {
public:
    // Links the shadow to its content and places it around it.
    virtual void AddContent(const std::shared_ptr<Content>& content);
    // Places the shadow around its content again. Raises FException when it has none (before
    // AddContent, or once either has closed).
    virtual void ResyncToContent();
    // Places the shadow around an object: the geometry of ResyncToContent.
    void Surround(const FlatUIObject& content);

    // Held weakly: the content owns its shadow. Nothing once the shadow has closed.
    std::shared_ptr<Content> GetContent() const { return mContent.lock(); }

protected:
    void Event_Close() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::weak_ptr<Content> mContent;
};

} // namespace v7Controls::DropDown
