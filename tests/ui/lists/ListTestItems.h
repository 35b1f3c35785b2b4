#pragma once
// What the list tests share: entries of a fixed size, one kind that keeps its own selection and
// compares by a key and one plain kind, and a list box opened in a parent of its own.
#include "core/types/IComparer.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/ISelectable.h"

#include <memory>
#include <string>
#include <vector>

// Compares by Key; remembers the selection the list tells it.
class KeyedEntry : public FlatUIControl, public ISelectable, public GlobalDefs::IComparer {
public:
    KeyedEntry(std::string name, int key, int height = 20) : mName(std::move(name)), mKey(key) {
        SetWidth(50);
        SetHeight(height);
    }
    std::string ToString() const override { return mName; }
    void DeselectItem() override { mSelected = false; }
    bool IsItemSelected() const override { return mSelected; }
    void SelectItem() override { mSelected = true; }
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t) const override {
        return static_cast<const KeyedEntry&>(a).mKey - static_cast<const KeyedEntry&>(b).mKey;
    }

private:
    std::string mName;
    int mKey = 0;
    bool mSelected = false;
};

// Neither keeps a selection nor compares.
class PlainEntry : public FlatUIControl {
public:
    explicit PlainEntry(int height = 20, int width = 50) {
        SetWidth(width);
        SetHeight(height);
    }
};

inline std::vector<std::shared_ptr<FlatUIControl>> PlainEntries(int count, int height = 20) {
    std::vector<std::shared_ptr<FlatUIControl>> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(std::make_shared<PlainEntry>(height));
    return entries;
}

// The row the list box made for the item (its parent).
inline std::shared_ptr<ListItem> RowOf(const std::shared_ptr<FlatUIControl>& item) {
    return std::dynamic_pointer_cast<ListItem>(item->Parent());
}

// A list box of the given size inside a parent at (0, 0), opened, with the items added.
struct OpenList {
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIListBox> list = std::make_shared<FlatUIListBox>();

    explicit OpenList(int width = 300, int height = 200) {
        parent->Reposition({0, 0, 1000, 1000});
        list->Reposition({0, 0, width, height});
    }
    OpenList& Open(const std::vector<std::shared_ptr<FlatUIControl>>& items = {}) {
        parent->AddChild(list);
        for (const auto& item : items)
            list->Add(item);
        return *this;
    }
    // A click (press and release) at a point of the parent, which holds the list at (0, 0).
    void Click(platform::Point at) { Click(at, at); }
    void Click(platform::Point press, platform::Point release) {
        parent->MouseDown({press});
        parent->MouseUp({release});
    }
    // The middle of the item's row, in the parent's coordinates.
    platform::Point Middle(const std::shared_ptr<FlatUIControl>& item) const {
        const auto row = RowOf(item);
        return {row->AbsoluteLeft() + row->Width() / 2, row->AbsoluteTop() + row->Height() / 2};
    }
};
