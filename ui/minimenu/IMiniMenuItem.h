#pragma once
// Marks the children a MiniMenu lays out in its row or column; any other child keeps its own
// place and size and takes no room in the menu.
class IMiniMenuItem {
public:
    virtual ~IMiniMenuItem() = default;

protected:
    IMiniMenuItem() = default;
    IMiniMenuItem(const IMiniMenuItem&) = default;
    IMiniMenuItem& operator=(const IMiniMenuItem&) = default;
};
