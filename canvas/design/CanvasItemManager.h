#pragma once
// The items a canvas host shows, as the host works with them: keeping every item placed on the
// host's view and ready to draw before a paint, and turning one item's change into a repaint of
// the area it covered when last remembered and the area it covers now. What the items are, and
// so what lies where, is the kind of host's own: the page's drop zones, frames and texts
// (PageItemManager), the wall's canvases (the wall view's manager).
//
// The items belong to the document; the manager keeps no item alive. It remembers the area each
// item covered when it was last brought up to date, to repaint it when the item moves. Areas are
// host pixels. Main thread only.
#include "platform/Geometry.h"

#include <optional>
#include <unordered_map>

class CanvasHost;

class CanvasItemManager {
public:
    // The host's RepaintArea is what the manager repaints through.
    explicit CanvasItemManager(CanvasHost& host) : mHost(host) {}
    virtual ~CanvasItemManager() = default;
    CanvasItemManager(const CanvasItemManager&) = delete;
    CanvasItemManager& operator=(const CanvasItemManager&) = delete;

    // What an update does besides placing the items and making them ready to draw.
    enum class Areas {
        // Nothing: a render at a passing size.
        Kept,
        // Each item's area is remembered, and an item whose area changed since it was last
        // remembered (or that had none) repaints what it covered and what it covers.
        Repainted
    };
    // Every item is placed on the host's present view and made ready to draw: the host's prepare
    // step, before a paint and before what reads the items' places (a hit test among them).
    virtual void Update(Areas areas) = 0;
    // The remembered areas are dropped (another document is shown).
    void Forget() { mAreas.clear(); }

protected:
    CanvasHost& Host() const { return mHost; }
    // Remembers the area the item covers now, repainting what it covered and covers when it
    // changed (or was not known); answers whether it did.
    bool RememberArea(const void* item, const platform::Rect& now);
    // The area last remembered for the item; nothing when none.
    std::optional<platform::Rect> RememberedArea(const void* item) const;
    // Remembers the area without repainting anything.
    void KeepArea(const void* item, const platform::Rect& now) { mAreas[item] = now; }

private:
    CanvasHost& mHost;
    std::unordered_map<const void*, platform::Rect> mAreas;
};
