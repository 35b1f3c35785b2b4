#include "support/KeyboardWalk.h"

#include "collage/layouts/CollagePageThumbnail.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/SurfaceHost.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/TileBox.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuButton.h"
#include "ui/styled/Button.h"
#include "ui/styled/StyledSlider.h"
#include "ui/widgets/FlatUIColorPicker.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUIPopupMenu.h"
#include "ui/widgets/FlatUIPushButton.h"
#include "ui/widgets/FlatUISegmentedControl.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"
#include "ui/widgets/LinkText.h"
#include "ui/widgets/PopupListBase.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace testsupport {
namespace {

// The ring's colour and where it lies: a band this far outside the control, or, where its parent
// would clip that away, just inside it.
constexpr platform::Colour kRing = 0x308DC8;
constexpr int kRingInside = -3;
constexpr int kRingOutside = 5;

bool NearRing(platform::Colour colour) {
    for (const int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((kRing >> shift) & 0xFF)) >
            40)
            return false;
    return true;
}

std::string ClassName(const FlatUIObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// The first label's text in the subtree, for a caption.
std::string FirstText(const FlatUIObject& object) {
    if (const auto* label = dynamic_cast<const FlatUILabel*>(&object); label && !label->Text().empty())
        return label->Text();
    if (const auto* field = dynamic_cast<const OneLineTextObject*>(&object))
        return field->CueText().empty() ? field->Text() : field->CueText();
    for (const auto& child : object.Children())
        if (auto text = FirstText(*child); !text.empty())
            return text;
    return {};
}

// The objects of the scope that a photographer sees: shown and enabled, within the scope's
// rectangle and every clipping ancestor's, outside any keyboard scope nested in it.
void Shown(const std::shared_ptr<FlatUIObject>& object, platform::Rect clip, platform::Point origin,
           std::vector<std::shared_ptr<FlatUIObject>>& into) {
    for (const auto& child : FlatUIObject::ObjectList(object->Children())) {
        if (!child->Visible() || !child->Enabled() || child->KeyboardScope() || child->NoPaint())
            continue;
        const platform::Rect bounds{origin.X + child->Left(), origin.Y + child->Top(), child->Width(),
                                    child->Height()};
        const bool inside = bounds.Width > 0 && bounds.Height > 0 && bounds.Left < clip.Right() &&
                            bounds.Right() > clip.Left && bounds.Top < clip.Bottom() &&
                            bounds.Bottom() > clip.Top;
        if (inside)
            into.push_back(child);
        // A list's rows are worked through the list: its arrows, not Tab.
        if (child->HoldsItems())
            continue;
        platform::Rect inner = clip;
        if (child->ConstrainChildren()) {
            const int left = std::max(clip.Left, bounds.Left);
            const int top = std::max(clip.Top, bounds.Top);
            inner = {left, top, std::max(0, std::min(clip.Right(), bounds.Right()) - left),
                     std::max(0, std::min(clip.Bottom(), bounds.Bottom()) - top)};
        }
        Shown(child, inner, {bounds.Left, bounds.Top}, into);
    }
}

bool Press(FlatUIRoot::FlatUIRoot& root, bool backwards) {
    platform::ModifierKeys held;
    held.Shift = backwards;
    return root.Event_KeyDown({std::string(1, platform::KeyCodes::kTab), held});
}

std::shared_ptr<FlatUIObject> FocusedOf(FlatUIRoot::FlatUIRoot& root) {
    return root.FlatUI() ? root.FlatUI()->FocusedObject() : nullptr;
}

// Whether the control shows on the screen: painted without it, its place looks different. A
// control under a panel in front of it, or scrolled away, shows nothing.
bool Seen(FlatUIRoot::FlatUIRoot& root, FlatUIObject& control) {
    const bool openGL = root.UseOpenGL();
    root.SetUseOpenGL(false);
    const auto paint = [&root] {
        const auto picture = root.Event_Paint({}, 1);
        return picture ? picture->Clone() : nullptr;
    };
    const auto with = paint();
    const bool noPaint = control.NoPaint();
    control.SetNoPaint(true);
    const auto without = paint();
    control.SetNoPaint(noPaint);
    root.SetUseOpenGL(openGL);
    if (!with || !without)
        return true;
    const int left = std::max(0, control.AbsoluteLeft());
    const int top = std::max(0, control.AbsoluteTop());
    const int right = std::min(with->Width(), control.AbsoluteLeft() + control.Width());
    const int bottom = std::min(with->Height(), control.AbsoluteTop() + control.Height());
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (with->Pixel(x, y) != without->Pixel(x, y))
                return true;
    return false;
}

// Every drop-down list among the stops, opened by Space as the photographer opens it: its open
// list moves the highlight by the arrows and back, and Return picks the row it opened on (the
// chosen one) and closes it; Escape closes whatever is left open. A list with no row chosen is
// left unchosen.
void WorkOpenLists(FlatUIRoot::FlatUIRoot& root, const std::vector<std::shared_ptr<FlatUIObject>>& stops,
                   KeyboardWalk& walk) {
    namespace Keys = platform::KeyCodes;
    const auto key = [&root](char code) { root.Event_KeyDown({std::string(1, code), {}}); };
    for (const auto& stop : stops) {
        const auto list = std::dynamic_pointer_cast<PopupListBase>(stop);
        if (!list || list->Count() == 0 || !list->VisibleInTree() || !list->Enabled())
            continue;
        list->SetHasFocus(true);
        key(' ');
        if (!list->Popup()) {
            walk.faults.push_back("Space opens no list: " + Described(*list));
            continue;
        }
        const int opened = list->MouseOverIndex();
        if (list->Count() > 1) {
            const bool atEnd = opened >= list->Count() - 1;
            key(atEnd ? Keys::kUp : Keys::kDown);
            const bool moved = list->MouseOverIndex() != opened;
            key(atEnd ? Keys::kDown : Keys::kUp);
            if (!moved || list->MouseOverIndex() != opened)
                walk.faults.push_back("its open list answers no arrow: " + Described(*list));
        }
        const int chosen = list->ListIndex();
        if (chosen >= 0) {
            key(Keys::kReturn);
            if (list->Popup() || list->ListIndex() != chosen)
                walk.faults.push_back("its open list answers no Return: " + Described(*list));
        }
        if (list->Popup())
            key(Keys::kEscape);
        if (list->Popup())
            walk.faults.push_back("Escape leaves its list open: " + Described(*list));
    }
}

} // namespace

std::string KeyboardWalk::Faults() const {
    std::string all;
    for (const auto& fault : faults)
        all += "\n  " + fault;
    return all;
}

bool IsInputControl(const FlatUIObject& object) {
    if (const auto* field = dynamic_cast<const OneLineTextObject*>(&object))
        return field->Editable();
    if (const auto* text = dynamic_cast<const FlatUIMultiLineTextField*>(&object))
        return text->Editable();
    if (const auto* image = dynamic_cast<const FlatUIImageButton*>(&object))
        return image->Clickable();
    if (dynamic_cast<const MiniMenuDragHandle*>(&object))
        return false;
    return dynamic_cast<const v7Controls::Button*>(&object) || dynamic_cast<const FlatUIButton*>(&object) ||
           dynamic_cast<const FlatUIPushButton*>(&object) || dynamic_cast<const FlatUICheckBox*>(&object) ||
           dynamic_cast<const FlatUIRadioButton*>(&object) || dynamic_cast<const FlatUIPopupMenu*>(&object) ||
           dynamic_cast<const FlatUIDropDownControl*>(&object) ||
           dynamic_cast<const FlatUIListBox*>(&object) || dynamic_cast<const TileBox*>(&object) ||
           dynamic_cast<const FlatUISlider*>(&object) || dynamic_cast<const v7Controls::Slider*>(&object) ||
           dynamic_cast<const FlatUIColorPicker*>(&object) || dynamic_cast<const LinkText*>(&object) ||
           dynamic_cast<const MiniMenuButton*>(&object) || dynamic_cast<const SubMenuButton*>(&object) ||
           dynamic_cast<const CollagePageThumbnail*>(&object);
}

std::string Described(const FlatUIObject& object) {
    std::ostringstream text;
    text << ClassName(object);
    if (const auto caption = FirstText(object); !caption.empty())
        text << " \"" << caption << "\"";
    if (!object.ToolTip().empty())
        text << " (" << object.ToolTip() << ")";
    text << " at " << object.AbsoluteLeft() << ", " << object.AbsoluteTop() << ", " << object.Width() << " x "
         << object.Height();
    return text.str();
}

bool RingShown(const platform::Picture& screen, const FlatUIObject& control) {
    const int left = control.AbsoluteLeft();
    const int top = control.AbsoluteTop();
    const int right = left + control.Width();
    const int bottom = top + control.Height();
    // Along each side, short of the rounded corners, some pixel of the band is the ring's.
    const auto sideShows = [&](bool horizontal, int from, int to, int fixedInside, int direction) {
        int samples = 0;
        int marked = 0;
        const int corner = 9;
        for (int along = from + corner; along < to - corner; along += 2) {
            ++samples;
            for (int depth = kRingInside; depth <= kRingOutside; ++depth) {
                const int at = fixedInside + direction * depth;
                const int x = horizontal ? along : at;
                const int y = horizontal ? at : along;
                if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height())
                    continue;
                if (NearRing(screen.Pixel(x, y))) {
                    ++marked;
                    break;
                }
            }
        }
        return samples == 0 || marked * 2 >= samples;
    };
    int sides = 0;
    sides += sideShows(true, left, right, top, -1);
    sides += sideShows(true, left, right, bottom - 1, 1);
    sides += sideShows(false, top, bottom, left, -1);
    sides += sideShows(false, top, bottom, right - 1, 1);
    return sides >= 3;
}

KeyboardWalk WalkByTab(FlatUIRoot::FlatUIRoot& root, const LeftOutOfTheKeyboard& leftOut) {
    KeyboardWalk walk;
    const auto top = root.FlatUI();
    if (!top) {
        walk.faults.push_back("the window has no tree");
        return walk;
    }
    auto scope = ScopeKeyboard(*top).Topmost();
    if (!scope)
        scope = top;
    // The input controls the photographer sees in the scope.
    std::vector<std::shared_ptr<FlatUIObject>> shown;
    Shown(scope, {0, 0, scope->Width(), scope->Height()}, {scope->AbsoluteLeft(), scope->AbsoluteTop()},
          shown);
    std::vector<std::shared_ptr<FlatUIObject>> expected;
    for (const auto& object : shown) {
        // A radio button other than its group's chosen one is reached by the arrows, not Tab, and
        // so is a field inside it.
        bool passedOver = false;
        for (const FlatUIObject* at = object.get(); at && at != scope.get(); at = at->Parent().get())
            passedOver = passedOver || at->PassedOverByTab();
        if (IsInputControl(*object) && !passedOver && !(leftOut && leftOut(*object)))
            expected.push_back(object);
    }

    // Round once: from whatever has the focus until a stop comes again; the focus goes back there
    // at the end.
    const auto before = FocusedOf(root);
    std::map<const FlatUIObject*, int> reached;
    const int limit = static_cast<int>(expected.size()) * 2 + 20;
    for (int press = 0; press < limit; ++press) {
        if (!Press(root, false))
            walk.faults.push_back("Tab was not taken");
        const auto focused = FocusedOf(root);
        if (!focused) {
            walk.faults.push_back("Tab left the focus nowhere");
            break;
        }
        if (!walk.stops.empty() && focused == walk.stops.front())
            break;
        if (++reached[focused.get()] > 1) {
            walk.faults.push_back("reached twice in a round: " + Described(*focused));
            break;
        }
        walk.stops.push_back(focused);
    }
    if (root.Host().Bounds().Width > 0) {
        // The software paint draws what the OpenGL surface draws, through the same context calls.
        const bool openGL = root.UseOpenGL();
        root.SetUseOpenGL(false);
        for (const auto& stop : walk.stops) {
            stop->SetHasFocus(true);
            const auto screen = root.Event_Paint({}, 1);
            if (!screen || !RingShown(*screen, *stop)) {
                walk.faults.push_back("no ring: " + Described(*stop));
                if (const char* keep = std::getenv("ORVIX_KEEP_UNMARKED_STOPS"); keep && screen)
                    screen->Save(platform::FolderItem(std::string(keep) + "/" +
                                                      std::to_string(walk.faults.size()) + ".png"),
                                 platform::Picture::FileFormat::PNG);
            }
        }
        root.SetUseOpenGL(openGL);
        if (!walk.stops.empty())
            walk.stops.front()->SetHasFocus(true);
    }
    for (const auto& control : expected)
        if (!reached.contains(control.get()) && Seen(root, *control))
            walk.faults.push_back("never reached: " + Described(*control));
    for (const auto& stop : walk.stops)
        if (stop->FocusKind() == KeyboardFocus::None)
            walk.faults.push_back("a stop that takes no focus: " + Described(*stop));

    // Back once round, the same way.
    const std::size_t count = walk.stops.size();
    for (std::size_t back = 1; back <= count; ++back) {
        const auto from = FocusedOf(root);
        Press(root, true);
        const auto focused = FocusedOf(root);
        if (focused != walk.stops[(count - back) % count]) {
            walk.faults.push_back("Shift+Tab from " + (from ? Described(*from) : std::string("nothing")) +
                                  " went to " + (focused ? Described(*focused) : std::string("nothing")));
            break;
        }
    }
    WorkOpenLists(root, walk.stops, walk);
    if (before)
        before->SetHasFocus(true);
    return walk;
}

} // namespace testsupport
