#pragma once
// The rectangle drop zones and image frames are built on: four real edges, a hit test, whole-pixel
// corners, and the Moved and Resized hooks raised on every assignment of an edge (also of an
// unchanged value). It stores no column of its own.
//
// A constructor cannot reach a subclass's hooks in C++, so a subclass that wants the hooks raised
// for its initial edges assigns them after construction through PlaceAt (its factory does).
#include "persistence/engine/PersistentObject.h"
#include "platform/Geometry.h"

#include <array>

class FRect : public PersistentObject {
public:
    FRect() = default;
    explicit FRect(Guid id) : PersistentObject(std::move(id)) {}

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    double Left() const { return mLeft; }
    void SetLeft(double value);
    double Top() const { return mTop; }
    void SetTop(double value);
    double Width() const { return mWidth; }
    void SetWidth(double value);
    double Height() const { return mHeight; }
    void SetHeight(double value);
    double Right() const { return mLeft + mWidth; }
    double Bottom() const { return mTop + mHeight; }

    // Left and top edges inside, right and bottom outside; no area contains nothing.
    virtual bool Contains(int x, int y) const;
    bool Contains(const platform::Point& point) const { return Contains(point.X, point.Y); }
    // Rows bottom-left, bottom-right, top-right, top-left; columns x, y; edges truncated.
    std::array<std::array<int, 2>, 4> GetBoundingCoordinates() const;

protected:
    // Left, Top, Width, Height through their setters, in this order.
    void PlaceAt(double left, double top, double width, double height);

    virtual void Event_Moved() {}
    virtual void Event_Resized() {}

private:
    double mLeft = 0;
    double mTop = 0;
    double mWidth = 0;
    double mHeight = 0;
};
