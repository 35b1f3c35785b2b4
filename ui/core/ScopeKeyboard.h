#pragma once
// The keyboard of the self-drawn interface's keyboard scopes. Every window's top object is a
// keyboard scope, and so is every dialog, wizard, popup panel and drop-down panel shown in it
// (FlatUIObject::KeyboardScope): the front-most shown scope (Topmost) takes the keys, and nothing
// behind it hears them. Inside it Tab and Shift-Tab walk its controls in reading order (TabOrder),
// wrapping at either end, Space pushes the focused Button or Choice, Return the focused Button or
// else the default button, and the focused control is drawn with a ring. A control with the focus
// takes the keys first; a plain key that a focused button or field leaves goes no further
// (FlatUIRoot), a chord goes on to the window's commands; with no control focused every object of
// the scope hears the key.
//
// A ScopeKeyboard is a view over an object of the tree, for the length of a call: a scope, or a
// part of one (a wizard's page) whose controls are walked alone. It holds nothing of its own; the
// objects keep the flags it reads (FocusKind, TabGroup, HoldsItems, DefaultButton). It is written
// over the tree's object type, which it reads only through its public accessors, so that the
// tree's base class hands its keys here without the two files including each other;
// `ScopeKeyboard(object)` takes the tree's base whatever the object's own class. Main thread only.
#include "platform/Geometry.h"
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIEvents.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// A push of the focused control or of the default button by a key, for as long as it runs: a
// panel or scope that the push opens takes the focus into it.
class KeyboardPush {
public:
    KeyboardPush();
    ~KeyboardPush();
    KeyboardPush(const KeyboardPush&) = delete;
    KeyboardPush& operator=(const KeyboardPush&) = delete;

    static bool Underway();
};

template <class Object> class ScopeKeyboard {
public:
    using Pointer = std::shared_ptr<Object>;
    using Controls = std::vector<Pointer>;

    explicit ScopeKeyboard(Object& object) : mScope(object) {}

    // The nearest keyboard scope among the object and its ancestors; nothing outside any.
    Pointer Enclosing() const;
    // The shown keyboard scope of the subtree that lies on top (painted last), the object itself
    // included: within the last shown child first, the deepest one; nothing when there is none.
    Pointer Topmost() const;
    // What Return pushes from the object: the default button of the nearest panel that has one,
    // the object itself included, up to its keyboard scope; nothing when none has one.
    Pointer DefaultButton() const;

    // The controls in Tab's order: every shown, enabled object of the subtree that takes the
    // keyboard focus (FocusKind), and none of a scope nested in it, in reading order as the
    // photographer sees them: rows from top to bottom, each row from left to right; a control
    // whose top lies above the middle of a row's first control joins that row. The controls of a
    // TabGroup come together, in their own reading order, where the group lies. Controls that lie
    // wholly outside the scope, or have no size, are left out; those Tab passes over
    // (PassedOverByTab) are in it.
    Controls TabOrder() const;
    // Where Tab (or Shift-Tab, `backwards`) moves the focus from `from`: the next (previous)
    // control of TabOrder that Tab does not pass over, wrapping at the ends; the first (last) when
    // `from` is not in the order. Nothing when the scope has no such control.
    Pointer NextInTabOrder(const Object* from, bool backwards) const;
    // Moves the focus as Tab (or Shift-Tab) does; answers whether a control took it.
    bool FocusNextInTabOrder(bool backwards);
    // Where the keyboard starts on a page that opens: gives the focus to the first control in
    // Tab's order that holds a choice or takes typing (a Choice or an Entry), else to the
    // enclosing scope's default button when it lies in the subtree and is shown. Never to another
    // button: Return on it would do what the photographer did not ask for (close, Back). Answers
    // whether a control took it.
    bool FocusFirstControl();
    // The focus goes inside a scope or tab group that opened: it stays where it is inside, else
    // goes to the first control, else to the first of Tab's order. Answers whether one has it.
    bool TakeFocusInside();
    // The scope's own keys: Tab and Shift-Tab, Space on the focused Button or Choice, Return;
    // answers whether the key was used. Chords are left alone.
    bool KeyDown(const KeyEvent& e);
    // Up and Down in a panel of choices (a drop-down's rows): the focus steps back or on as by
    // Shift-Tab and Tab, while it is inside; answers whether the key was one of them.
    bool FocusByArrows(const KeyEvent& e);

private:
    // Controls of the Tab order where they lie: one control, or the controls of a tab group in
    // their own order where the group's controls lie.
    struct Placed {
        Controls controls;
        platform::Rect bounds; // in the scope's coordinates
    };
    class TabStops;

    static Controls ReadingOrder(std::vector<Placed> placed);

    Object& mScope;
};

template <class T> ScopeKeyboard(T&) -> ScopeKeyboard<typename T::ObjectList::value_type::element_type>;

// The controls of a keyboard scope Tab reaches: those the photographer sees. A control scrolled
// out of its clipping panel, or lying under a panel painted after it (a side panel over a bar,
// a nested dialog), takes no part.
template <class Object> class ScopeKeyboard<Object>::TabStops {
public:
    explicit TabStops(const Pointer& scope) : mScope({0, 0, scope->Width(), scope->Height()}) {
        Number(scope, {0, 0}, mScope);
    }

    // The controls of the object's subtree in their places, a tab group's together.
    void Collect(const Pointer& object, platform::Point origin, const platform::Rect& clip,
                 std::vector<Placed>& into) const {
        for (const auto& child : Controls(object->Children())) {
            if (!child->Visible() || !child->Enabled() || child->KeyboardScope())
                continue;
            // Scrolling moves the children's stored places: they are where they are drawn.
            const platform::Point corner{origin.X + child->Left(), origin.Y + child->Top()};
            const platform::Rect bounds{corner.X, corner.Y, child->Width(), child->Height()};
            std::vector<Placed> group;
            auto& list = child->TabGroup() ? group : into;
            if (child->FocusKind() != KeyboardFocus::None && Reachable(*child, bounds, clip))
                list.push_back({{child}, bounds});
            // A panel that scrolls to show its focused control clips none of them away.
            const bool clips = child->ConstrainChildren() && child->RevealHandlers().Empty();
            if (!child->HoldsItems())
                Collect(child, corner, clips ? clip.Intersected(bounds) : clip, list);
            if (group.empty())
                continue;
            platform::Rect where = group.front().bounds;
            for (const auto& placed : group)
                where = where.United(placed.bounds);
            into.push_back({ReadingOrder(std::move(group)), where});
        }
    }

    const platform::Rect& Scope() const { return mScope; }

private:
    struct Span {
        int first = 0; // the object's place in painting order
        int last = 0;  // the last of its subtree
    };
    struct Cover {
        platform::Rect bounds;
        int order = 0;
    };

    // Numbers the shown objects in the order they are painted, and notes those that hide what
    // lies under them: panels, blocking layers, nested scopes.
    void Number(const Pointer& object, platform::Point origin, const platform::Rect& clip) {
        for (const auto& child : Controls(object->Children())) {
            if (!child->Visible() || child->NoPaint())
                continue;
            const platform::Point corner{origin.X + child->Left(), origin.Y + child->Top()};
            const platform::Rect bounds{corner.X, corner.Y, child->Width(), child->Height()};
            Span& span = mSpans[child.get()];
            span.first = mNext++;
            if (child->TabGroup() || child->BlockMouse() || child->KeyboardScope())
                mCovers.push_back({clip.Intersected(bounds), span.first});
            const bool clips = child->ConstrainChildren() && child->RevealHandlers().Empty();
            Number(child, corner, clips ? clip.Intersected(bounds) : clip);
            mSpans[child.get()].last = mNext - 1;
        }
    }

    bool Reachable(const Object& control, const platform::Rect& bounds, const platform::Rect& clip) const {
        if (bounds.Width <= 0 || bounds.Height <= 0)
            return false;
        const platform::Point centre{bounds.Left + bounds.Width / 2, bounds.Top + bounds.Height / 2};
        if (!clip.Intersected(mScope).Contains(centre))
            return false;
        const auto found = mSpans.find(&control);
        if (found == mSpans.end())
            return true;
        const Span& span = found->second;
        return std::none_of(mCovers.begin(), mCovers.end(), [&](const Cover& cover) {
            return cover.order > span.last && cover.bounds.Contains(centre);
        });
    }

    platform::Rect mScope;
    int mNext = 0;
    std::unordered_map<const Object*, Span> mSpans;
    std::vector<Cover> mCovers;
};

// Rows from top to bottom, each from left to right: a control whose top lies above the middle of
// a row's first control joins that row.
template <class Object> auto ScopeKeyboard<Object>::ReadingOrder(std::vector<Placed> placed) -> Controls {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.bounds.Top < b.bounds.Top; });
    Controls order;
    for (auto row = placed.begin(); row != placed.end();) {
        const int middle = row->bounds.Top + row->bounds.Height / 2;
        const auto end =
            std::find_if(row, placed.end(), [middle](const Placed& p) { return p.bounds.Top > middle; });
        std::stable_sort(row, end,
                         [](const Placed& a, const Placed& b) { return a.bounds.Left < b.bounds.Left; });
        for (auto it = row; it != end; ++it)
            order.insert(order.end(), it->controls.begin(), it->controls.end());
        row = end;
    }
    return order;
}

template <class Object> auto ScopeKeyboard<Object>::Enclosing() const -> Pointer {
    for (Pointer panel = mScope.shared_from_this(); panel; panel = panel->Parent())
        if (panel->KeyboardScope())
            return panel;
    return nullptr;
}

template <class Object> auto ScopeKeyboard<Object>::Topmost() const -> Pointer {
    if (!mScope.Visible())
        return nullptr;
    const Controls children(mScope.Children());
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto found = ScopeKeyboard(**child).Topmost())
            return found;
    return mScope.KeyboardScope() ? mScope.shared_from_this() : nullptr;
}

template <class Object> auto ScopeKeyboard<Object>::DefaultButton() const -> Pointer {
    for (Pointer panel = mScope.shared_from_this(); panel; panel = panel->Parent()) {
        if (auto button = panel->DefaultButton())
            return button;
        if (panel->KeyboardScope())
            break;
    }
    return nullptr;
}

template <class Object> auto ScopeKeyboard<Object>::TabOrder() const -> Controls {
    const Pointer scope = mScope.shared_from_this();
    const TabStops stops(scope);
    std::vector<Placed> placed;
    stops.Collect(scope, {0, 0}, stops.Scope(), placed);
    return ReadingOrder(std::move(placed));
}

template <class Object>
auto ScopeKeyboard<Object>::NextInTabOrder(const Object* from, bool backwards) const -> Pointer {
    auto order = TabOrder();
    if (backwards)
        std::reverse(order.begin(), order.end());
    const auto at =
        std::find_if(order.begin(), order.end(), [from](const auto& c) { return c.get() == from; });
    // From the control after `from` round to the one before it, or through all from the start.
    const std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin()) + 1;
    // A control inside one that Tab passes over (the field of a radio button not chosen) is
    // passed over with it.
    const auto passedOver = [this](const Object& control) {
        for (const Object* at = &control; at && at != &mScope; at = at->Parent().get())
            if (at->PassedOverByTab())
                return true;
        return false;
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& candidate = order[(start + i) % order.size()];
        if (!passedOver(*candidate))
            return candidate;
    }
    return nullptr;
}

template <class Object> bool ScopeKeyboard<Object>::FocusNextInTabOrder(bool backwards) {
    const auto focused = mScope.FocusedObject();
    const auto next = NextInTabOrder(focused.get(), backwards);
    if (next)
        next->SetHasFocus(true);
    return next != nullptr;
}

template <class Object> bool ScopeKeyboard<Object>::FocusFirstControl() {
    const auto order = TabOrder();
    const auto takes = [](const Pointer& control) {
        return !control->PassedOverByTab() && (control->FocusKind() == KeyboardFocus::Choice ||
                                               control->FocusKind() == KeyboardFocus::Entry);
    };
    auto first = std::find_if(order.begin(), order.end(), takes);
    if (first == order.end()) {
        const auto scope = Enclosing();
        const auto button = scope ? scope->DefaultButton() : nullptr;
        first = std::find(order.begin(), order.end(), button);
    }
    if (first == order.end())
        return false;
    (*first)->SetHasFocus(true);
    return true;
}

template <class Object> bool ScopeKeyboard<Object>::TakeFocusInside() {
    return mScope.FocusedObject() || FocusFirstControl() || FocusNextInTabOrder(false);
}

template <class Object> bool ScopeKeyboard<Object>::KeyDown(const KeyEvent& e) {
    if (!e.Plain())
        return false;
    const auto focused = mScope.FocusedObject();
    const KeyboardFocus kind = focused ? focused->FocusKind() : KeyboardFocus::None;
    if (e.IsTab()) {
        FocusNextInTabOrder(e.Has(GlobalDefs::EnumKeyboardModifier::Shift));
        return true;
    }
    const KeyboardPush pushing;
    if (e.Typed() == " " && (kind == KeyboardFocus::Button || kind == KeyboardFocus::Choice)) {
        focused->Push();
        return true;
    }
    if (!e.IsReturn())
        return false;
    if (kind == KeyboardFocus::Button) {
        focused->Push();
        return true;
    }
    // The default button of the panel the focus is in (an export panel's Export), else the scope's.
    const auto button = focused ? ScopeKeyboard(*focused).DefaultButton() : mScope.DefaultButton();
    return button && button->VisibleInTree() && button->Enabled() && button->Push();
}

template <class Object> bool ScopeKeyboard<Object>::FocusByArrows(const KeyEvent& e) {
    namespace Keys = platform::KeyCodes;
    const auto code = e.Named();
    if (!e.Plain() || (code != Keys::kUp && code != Keys::kDown) || !mScope.FocusedObject())
        return false;
    FocusNextInTabOrder(code == Keys::kUp);
    return true;
}
