#include "ui/core/FlatUIRoot.h"

#include "core/drawing/HostGraphicsContext.h"
#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "core/types/Color.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "imaging/drawing/GLContext.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "ui/core/FlatUITextInputObject.h"
#include "ui/core/ScopeKeyboard.h"
#include "ui/core/ScopedFlag.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using platform::Point;
using platform::Rect;

namespace FlatUIRoot {
namespace {

std::vector<std::string> Lines(std::string text) {
    std::string normalised;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normalised += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            normalised += text[i];
        }
    }
    std::vector<std::string> lines;
    std::istringstream stream(normalised);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    if (lines.empty() || normalised.ends_with('\n'))
        lines.emplace_back();
    return lines;
}

// Green through yellow to red as a bar grows toward 100.
platform::Colour BarColour(int bar) {
    if (bar <= 50)
        return Math::LerpColor(Color(0x00FF00), Color(0xFFFF00), (bar - 10) / 40.0).value;
    return Math::LerpColor(Color(0xFFFF00), Color(0xFF0000), (bar - 60) / 50.0).value;
}

} // namespace

std::shared_ptr<FlatUIRoot> FlatUIRoot::Create(std::unique_ptr<platform::SurfaceHost> host,
                                               std::shared_ptr<CommandKeyboard> commandInput) {
    if (!host)
        host = std::make_unique<platform::SurfaceControl>();
    std::shared_ptr<FlatUIRoot> root(new FlatUIRoot(std::move(host)));
    if (commandInput) {
        root->mCommandKeyboard = std::move(commandInput);
        root->mCommandInputTimer = std::make_unique<platform::Timer>();
        root->mCommandInputTimer->SetPeriod(kCommandInputPeriod);
        root->mCommandInputTimer->SetAction([raw = root.get()] { raw->CommandInputTimerTick(); });
        root->mCommandInputTimer->SetMode(platform::Timer::Mode::Multiple);
    }
    root->mHost->SetClient(root);
    root->mFlatUI->SetParentHostCanvas(root);
    const Rect bounds = root->mHost->Bounds();
    root->mFlatUI->SetWidth(bounds.Width);
    root->mFlatUI->SetHeight(bounds.Height);
    root->mFlatUI->SetLocks(Anchors::All);
    // The window is the outermost keyboard scope: Tab walks all of it.
    root->mFlatUI->SetKeyboardScope(true);
    return root;
}

FlatUIRoot::FlatUIRoot(std::unique_ptr<platform::SurfaceHost> host)
    : mHost(std::move(host)), mFlatUI(std::make_shared<FlatUIObject>()),
      mLastTick(platform::Clock().Microseconds()) {
    mTickTimer.SetAction([this] { TickTimer_Action(); });
    mTickTimer.SetPeriod(kTickPeriod);
    mTooltipTimer.SetAction([this] { TooltipTimer_Action(); });
    mTooltipTimer.SetPeriod(kToolTipTime);
}

FlatUIRoot::~FlatUIRoot() = default;

void FlatUIRoot::AddChild(const std::shared_ptr<FlatUIObject>& child) {
    if (!mFlatUI)
        throw FException("The interface root has closed: it has no top object to add to");
    mFlatUI->AddChild(child);
}

// --- Rendering ------------------------------------------------------------------------------

void FlatUIRoot::Invalidate() {
    if (mGLSurface && !mRendering)
        mGLSurface->InvalidateAll();
    if (mPreparedAreas) {
        mPreparedAreas->push_back(mHost->Bounds());
        return;
    }
    ++mRepaintsAsked;
    mHost->InvalidateAll();
}

void FlatUIRoot::Invalidate(const Rect& area) {
    if (mPreparedAreas) {
        mPreparedAreas->push_back(area);
    } else if (!mInsidePaint) {
        ++mRepaintsAsked;
        mHost->Invalidate(area);
    }
    // The frame under way draws the whole tree: a repaint asked for while it renders is part of
    // it, and one more frame for it would ask again, keeping the processor busy for ever.
    if (mGLSurface && !mRendering)
        mGLSurface->Invalidate(area);
}

void FlatUIRoot::Refresh() {
    mHost->Refresh();
}

std::vector<Math::AABB> FlatUIRoot::RectsToAABBs(const std::vector<Rect>& rects) {
    std::vector<Math::AABB> boxes;
    boxes.reserve(rects.size());
    for (const Rect& rect : rects)
        boxes.emplace_back(rect.Left, rect.Top, rect.Width, rect.Height);
    return boxes;
}

std::shared_ptr<const platform::Picture> FlatUIRoot::Event_Paint(const std::vector<Rect>& areas,
                                                                 double scale) {
    if (!mFlatUI)
        return nullptr;
    if (mUseOpenGL && mGLSurface) {
        // The surface beneath shows; it clears the flag when it has rendered.
        mInsidePaint = true;
        return nullptr;
    }
    // Cleared however the paint ends: a flag left on would keep every later invalidation from
    // the host, and the window would never repaint again.
    const ScopedFlag painting(mInsidePaint);
    auto dirty = areas;
    // An empty list paints everything already.
    if (!dirty.empty())
        for (const auto& area : PrepareTree())
            dirty.push_back(area);
    else
        PrepareTree();
    return SoftwareRender(dirty, scale);
}

std::vector<Rect> FlatUIRoot::PrepareTree() {
    std::vector<Rect> asked;
    // Collected however the preparation ends: a pointer left behind would swallow every later
    // invalidation.
    class Collecting {
    public:
        Collecting(std::vector<Rect>*& slot, std::vector<Rect>& areas) : mSlot(slot) { mSlot = &areas; }
        ~Collecting() { mSlot = nullptr; }
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;

    private:
        std::vector<Rect>*& mSlot;
    };
    const auto top = mFlatUI;
    const Collecting collecting(mPreparedAreas, asked);
    top->PrepareToPaint();
    return asked;
}

// The back buffer keeps the last image between paints; only what meets a dirty area is painted
// again, each object over its own background. A new size or scale paints everything afresh.
std::shared_ptr<const platform::Picture> FlatUIRoot::SoftwareRender(const std::vector<Rect>& areas,
                                                                    double scale) {
    const Rect bounds = mHost->Bounds();
    if (bounds.Width < 1 || bounds.Height < 1)
        return nullptr;
    AppLog::StartTimer("Software Render");
    const bool sizeChanged = !mBackBuffer || mBackBuffer->Scale() != scale ||
                             mBackBuffer->Graphics()->Width() != bounds.Width ||
                             mBackBuffer->Graphics()->Height() != bounds.Height;
    if (sizeChanged)
        mBackBuffer = platform::Picture::CreateForScreen(bounds.Width, bounds.Height, scale);
    HostGraphicsContext context(mBackBuffer->Graphics());
    const auto boxes = sizeChanged ? std::vector<Math::AABB>() : RectsToAABBs(areas);
    mFlatUI->Paint({context, boxes, 0, {}, {}});
    AppLog::LogTimer("Software Render", 0);
    return mBackBuffer;
}

std::optional<Rect> FlatUIRoot::RenderInto(IGraphicsContext& g, std::span<const Rect> areas) {
    if (!mFlatUI)
        return std::nullopt;
    const ScopedFlag painting(mInsidePaint); // as in the software paint
    const ScopedFlag rendering(mRendering);
    const Rect whole{0, 0, g.Width(), g.Height()};
    // What preparing asks to repaint is part of this frame.
    auto asked = PrepareTree();
    if (areas.empty()) {
        mFlatUI->Paint({g, {}, 0, {}, {}});
        return whole;
    }
    asked.insert(asked.end(), areas.begin(), areas.end());
    // The frame is clipped to the areas' bounds, and everything meeting the bounds paints itself
    // whole over its background there: an object that met only the bounds, between two areas,
    // would otherwise be painted over by the background of a parent that met one.
    Rect bounds = asked.front();
    for (const Rect& area : asked)
        bounds = bounds.United(area);
    bounds = bounds.Intersected(whole);
    if (bounds.Width < 1 || bounds.Height < 1)
        return Rect{};
    const auto clipped = g.Clip(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    const auto boxes = RectsToAABBs({bounds});
    mFlatUI->Paint({*clipped, boxes, 0, {}, {bounds.Left, bounds.Top}});
    return bounds;
}

void FlatUIRoot::SwitchRenderer() {
    mBackBuffer.reset();
    mUseOpenGL = !mUseOpenGL;
    mGLSurface->Control().SetVisible(mUseOpenGL);
    Invalidate();
}

// --- Lifecycle --------------------------------------------------------------------------------

void FlatUIRoot::Event_Open() {
    mHost->TakeFocus();
    AppLog::Debug("FlatUIRoot.Open: " + mHost->WindowTitle());
    if (mFlatUI)
        mFlatUI->HandleDrops();
}

// The input dispatchers hold their own reference to the top object, so a handler that closes the
// window from inside an event (an OK button's release) never frees the object still handling it.
void FlatUIRoot::Event_Close() {
    if (const auto top = std::exchange(mFlatUI, nullptr))
        top->Close();
    UpdateTickTimer();
}

void FlatUIRoot::Event_Resized() {
    if (!mFlatUI)
        return;
    const Rect bounds = mHost->Bounds();
    mFlatUI->SetWidth(bounds.Width);
    mFlatUI->SetHeight(bounds.Height);
    SetTextInputObject(TextInputObject());
}

// --- Ticks and tooltips -----------------------------------------------------------------------

void FlatUIRoot::TickTimer_Action() {
    const auto top = mFlatUI;
    const std::int64_t now = platform::Clock().Microseconds();
    const double elapsed = (now - mLastTick) / 1000.0;
    mLastTick = now;
    if (mFlatUI)
        top->Tick(elapsed);
}

// The first tick after a start measures from the start: the time the timer stood still is no
// interval, and an animation starting would leap by it.
void FlatUIRoot::UpdateTickTimer() {
    const bool wanted = mFlatUI && mFlatUI->SubtreeWantsTicks();
    if (wanted == mTickTimer.IsRunning())
        return;
    if (wanted) {
        mLastTick = platform::Clock().Microseconds();
        mTickTimer.SetMode(platform::Timer::Mode::Multiple);
    } else {
        mTickTimer.SetMode(platform::Timer::Mode::Off);
    }
}

void FlatUIRoot::ResetToolTipTime(int milliseconds) {
    mTooltipTimer.SetPeriod(milliseconds);
}

void FlatUIRoot::UpdateToolTip(Point position) {
    auto target = mFlatUI ? mFlatUI->GetToolTipTarget(position) : nullptr;
    if (target != mToolTipTarget || (target && target->ToolTip() != mToolTipLastShown)) {
        mHost->HideToolTip();
        mToolTipLastShown.clear();
    }
    mToolTipTarget = std::move(target);
    if (mToolTipTarget && mToolTipLastShown != mToolTipTarget->ToolTip()) {
        ResetToolTipTime(mToolTipTime);
        mTooltipTimer.SetMode(platform::Timer::Mode::Single);
    } else {
        mTooltipTimer.SetMode(platform::Timer::Mode::Off);
    }
}

// The tip starts 20 left of the pointer but inside the window (10 from its right edge, at least
// 5 from its left), 26 below the pointer, or above it when it would leave the window's bottom.
void FlatUIRoot::TooltipTimer_Action() {
    if (!mToolTipTarget)
        return;
    const std::string text = mToolTipTarget->ToolTip();
    const auto lines = Lines(text);
    const auto measure = platform::Picture::Create(1, 1)->Graphics();
    int width = 0;
    for (const auto& line : lines)
        width =
            std::min(kToolTipWidth, std::max(width, platform::TruncateToInt32(measure->StringWidth(line))));
    const int lineHeight = measure->TextHeight();
    const int tipHeight = static_cast<int>(lines.size()) * lineHeight;

    const Point pointer = mHost->MousePosition();
    const Rect window = mHost->WindowBounds();
    const int x = std::max(5, std::min(window.Width - width - 10, pointer.X - 20));
    int dy = 26;
    if (window.Height < pointer.Y + 26 + tipHeight + 10)
        dy = -(tipHeight + 10);
    mHost->ShowToolTip(text, {window.Left + x, window.Top + pointer.Y + dy});
    mToolTipLastShown = text;
}

// --- Input ------------------------------------------------------------------------------------

std::vector<GlobalDefs::EnumKeyboardModifier> FlatUIRoot::GetModifiers(platform::ModifierKeys held) {
    using Modifier = GlobalDefs::EnumKeyboardModifier;
    std::vector<Modifier> modifiers;
    if (held.Alt())
        modifiers.push_back(Modifier::Alt);
    if (held.Command)
        modifiers.push_back(Modifier::Command);
    if (held.Shift)
        modifiers.push_back(Modifier::Shift);
    if (held.Option)
        modifiers.push_back(Modifier::Option);
    if (held.Control)
        modifiers.push_back(Modifier::Control);
    return modifiers;
}

// Keys go to the front-most keyboard scope alone: a wizard, dialog or popup panel shown over the
// window keeps every key from what lies behind it. In it a focused object (a text entry) gets
// every key first, "~" included; only a "~" that none takes switches the renderer. An Escape that
// none takes dismisses the popup, side menu or tool panel on top before the views hear it. A
// plain key other than Escape that a focused button or field leaves goes no further than the
// panel that holds it (Down to a list's next row of fields): the views' single-key commands are
// for the photographer who works on them, not for one who tabbed to a button or types into a
// field. A list, a strip of photographs or a slider the photographer clicked leaves the keys it
// does not use to the views.
bool FlatUIRoot::Event_KeyDown(const platform::KeyPress& key) {
    const auto top = mFlatUI;
    if (!top)
        return false;
    const KeyEvent e{key, GetModifiers(key.Modifiers())};
    const auto scope = KeyScope();
    if (scope->KeyDownFocusPass(e))
        return true;
    const bool escape = e.Named() == platform::KeyCodes::kEscape;
    if (escape && key.Modifiers() == platform::ModifierKeys{}) {
        auto dismissed = top->TopmostClosingOnEscape();
        if (dismissed && scope != top && !scope->Holds(*dismissed))
            dismissed = scope->TopmostClosingOnEscape();
        if (dismissed) {
            dismissed->Dismiss();
            return true;
        }
    }
    if (e.Typed() == "~" && mGLSurface) {
        SwitchRenderer();
        return true;
    }
    if (const auto focused = scope->FocusedObject();
        focused && KeepsPlainKeys(*focused) && e.Plain() && !escape)
        return focused->KeyDownToHolders(e);
    return scope->KeyDown(e);
}

void FlatUIRoot::WindowActivated() {
    if (mFlatUI && mFlatUI->HasFocus())
        mFlatUI->SetHasFocus(false);
}

bool FlatUIRoot::KeepsPlainKeys(const FlatUIObject& focused) {
    // The window itself holds the focus once a panel closed with the focus inside: the keys
    // typed for the panel reach no view until a press or Tab puts the focus somewhere.
    if (!focused.Parent())
        return true;
    const auto kind = focused.FocusKind();
    return (kind == KeyboardFocus::Button || kind == KeyboardFocus::Entry) && focused.VisibleInTree() &&
           focused.Enabled();
}

std::shared_ptr<FlatUIObject> FlatUIRoot::KeyScope() const {
    if (auto scope = ScopeKeyboard(*mFlatUI).Topmost())
        return scope;
    return mFlatUI;
}

void FlatUIRoot::Event_KeyUp(const platform::KeyPress& key) {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->KeyUp({key, GetModifiers(key.Modifiers())});
}

bool FlatUIRoot::Event_MouseDown(Point position, bool contextual) {
    const auto top = mFlatUI;
    mTooltipTimer.SetMode(platform::Timer::Mode::Off);
    if (!mFlatUI)
        return false;
    // The window kept the keys for a panel that closed with the focus in it: a press puts the
    // photographer's keys back where they work.
    WindowActivated();
    if (!contextual)
        return top->MouseDown({position});
    const auto chosen = PopUpContextualMenu(position);
    if (!chosen)
        return true;
    if (!*chosen)
        return false;
    return mFlatUI && top->ContextualMenuAction(*chosen);
}

std::optional<std::shared_ptr<platform::MenuItem>> FlatUIRoot::PopUpContextualMenu(Point position) {
    const auto top = mFlatUI;
    // The tree gets no press here, so the path of an earlier click must not take this press's
    // release: the object clicked before would act a second time.
    top->ClearMouseCapture();
    platform::MenuItem menu;
    if (!top->ConstructContextualMenu(menu, position))
        return std::nullopt;
    return platform::Dialogs().PopUpMenu(menu);
}

void FlatUIRoot::Event_MouseDrag(Point position) {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->MouseDrag({position});
    UpdateToolTip(position);
    mTooltipTimer.SetMode(platform::Timer::Mode::Off);
}

void FlatUIRoot::Event_MouseMove(Point position) {
    const auto top = mFlatUI;
    UpdateToolTip(position);
    if (!mFlatUI)
        return;
    top->MouseMove({position});
    mHost->SetMouseCursor(mFlatUI ? top->GetMouseCursor(position) : std::nullopt);
}

void FlatUIRoot::Event_MouseUp(Point position) {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->MouseUp({position});
}

void FlatUIRoot::Event_MouseExit() {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->MouseExit();
    mHost->HideToolTip();
    mTooltipTimer.SetMode(platform::Timer::Mode::Off);
}

bool FlatUIRoot::Event_MouseWheel(Point position, const platform::WheelTurn& turn) {
    const auto top = mFlatUI;
    mTooltipTimer.SetMode(platform::Timer::Mode::Off);
    return mFlatUI && top->MouseWheel({position, turn.NotchesX, turn.NotchesY, turn.LinesX, turn.LinesY});
}

void FlatUIRoot::Event_DoubleClick(Point position) {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->DoubleClick({position});
}

// The host takes the kinds some object of the tree declared. Text comes only in the program's
// own drag type (see platform::DragItem); files count by the program's file type of their name.
namespace {

FlatUIRoot::FileTypeNamer& RegisteredFileTypeNamer() {
    static FlatUIRoot::FileTypeNamer namer;
    return namer;
}

} // namespace

void FlatUIRoot::SetFileTypeNamer(FileTypeNamer namer) {
    RegisteredFileTypeNamer() = std::move(namer);
}

bool FlatUIRoot::AcceptsDrag(const platform::DragItem& item) {
    if (mTextDrops && item.HasText())
        return true;
    if (mPictureDrops && item.Picture())
        return true;
    for (const auto& type : mRawDataDrops)
        if (item.HasRawData(type))
            return true;
    const auto& namer = RegisteredFileTypeNamer();
    for (const auto& file : item.Files()) {
        const std::string type = namer ? namer(file) : std::string();
        if (!type.empty() &&
            std::any_of(mFileDrops.begin(), mFileDrops.end(),
                        [&type](const std::string& accepted) { return EqualsIgnoringCase(accepted, type); }))
            return true;
    }
    return false;
}

bool FlatUIRoot::Event_DragOver(Point position, const platform::DragItem& item, platform::DragAction action) {
    const auto top = mFlatUI;
    return mFlatUI && top->DragOver({position, item, action, PayloadOf(item)});
}

void FlatUIRoot::Event_DropObject(const platform::DragItem& item, platform::DragAction action) {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->DropObject({item, action, PayloadOf(item)}, mHost->MousePosition());
}

// --- The program's own drags --------------------------------------------------------------------

namespace {

std::shared_ptr<DragPayload>& InFlight() {
    static std::shared_ptr<DragPayload> payload;
    return payload;
}

} // namespace

const std::shared_ptr<DragPayload>& FlatUIRoot::DragInFlight() {
    return InFlight();
}

FlatUIRoot::InFlightScope::InFlightScope(std::shared_ptr<DragPayload> payload)
    : mOuter(std::exchange(InFlight(), std::move(payload))) {}

FlatUIRoot::InFlightScope::~InFlightScope() {
    InFlight() = std::move(mOuter);
}

DragPayload* FlatUIRoot::PayloadOf(const platform::DragItem& item) {
    const auto& payload = InFlight();
    return payload && item.Text() == DragPayload::MarkerText(payload->What()) ? payload.get() : nullptr;
}

DragPayload::Result FlatUIRoot::RunDrag(const std::shared_ptr<DragPayload>& payload,
                                        std::shared_ptr<platform::Picture> picture, const Rect& area) {
    if (!payload)
        return DragPayload::Result::NotTaken;
    platform::DragItem item;
    item.SetText(DragPayload::MarkerText(payload->What()));
    item.SetPicture(std::move(picture));
    {
        const InFlightScope inFlight(payload);
        mHost->RunDrag(item, area);
    }
    return payload->DropResult();
}

// --- Text input and command input -------------------------------------------------------------

void FlatUIRoot::SetTextInputObject(const std::shared_ptr<FlatUITextInputObject>& object) {
    if (object)
        mHost->ShowTextInput(
            {object->AbsoluteLeft(), object->AbsoluteTop(), object->Width(), object->Height()});
    else
        mHost->HideTextInput();
    mTextInputObject = object;
}

Point FlatUIRoot::FromTextCanvas(Point position) const {
    const Rect area = mHost->TextInputArea().value_or(Rect{});
    return {position.X + area.Left, position.Y + area.Top};
}

// Unlike the host's own press, a context click here answers whether a menu was shown, and the
// tooltip is left alone.
bool FlatUIRoot::TextCanvas_MouseDown(Point position, bool contextual) {
    const auto top = mFlatUI;
    if (!mFlatUI)
        return false;
    const Point point = FromTextCanvas(position);
    if (!contextual)
        return top->MouseDown({point});
    const auto chosen = PopUpContextualMenu(point);
    if (!chosen)
        return false;
    if (*chosen && mFlatUI)
        top->ContextualMenuAction(*chosen);
    return true;
}

void FlatUIRoot::TextCanvas_MouseDrag(Point position) {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->MouseDrag({FromTextCanvas(position)});
}

void FlatUIRoot::TextCanvas_MouseMove(Point position) {
    const auto top = mFlatUI;
    if (!mFlatUI)
        return;
    const Point point = FromTextCanvas(position);
    top->MouseMove({point});
    if (mFlatUI)
        mHost->SetMouseCursor(top->GetMouseCursor(point));
}

void FlatUIRoot::TextCanvas_MouseUp(Point position) {
    const auto top = mFlatUI;
    if (mFlatUI)
        top->MouseUp({FromTextCanvas(position)});
}

bool FlatUIRoot::TextCanvas_MouseWheel(Point position, const platform::WheelTurn& turn) {
    const auto top = mFlatUI;
    return mFlatUI && top->MouseWheel(
                          {FromTextCanvas(position), turn.NotchesX, turn.NotchesY, turn.LinesX, turn.LinesY});
}

bool FlatUIRoot::TextCanvas_DragOver(Point position, const platform::DragItem& item,
                                     platform::DragAction action) {
    const auto top = mFlatUI;
    const Rect host = mHost->Bounds();
    return mFlatUI &&
           top->DragOver({{position.X - host.Left, position.Y - host.Top}, item, action, PayloadOf(item)});
}

void FlatUIRoot::TextCanvas_DropObject(const platform::DragItem& item, platform::DragAction action) {
    Event_DropObject(item, action);
}

int FlatUIRoot::TextCanvas_BaselineAtIndex(int index) {
    const auto object = TextInputObject();
    return object ? object->GetBaselineAtIndex(index) : 0;
}

int FlatUIRoot::TextCanvas_CharacterAtPoint(int x, int y) {
    const auto object = TextInputObject();
    return object ? object->GetCharacterAtPoint(x, y) : 0;
}

bool FlatUIRoot::TextCanvas_DoCommand(const std::string& command) {
    const auto object = TextInputObject();
    return object && object->DoCommand(command);
}

void FlatUIRoot::TextCanvas_DiscardIncompleteText() {
    if (const auto object = TextInputObject())
        object->DiscardIncompleteText();
}

std::string FlatUIRoot::TextCanvas_FontNameAtLocation(int location) {
    const auto object = TextInputObject();
    return object ? object->GetFontNameAtLocation(location) : std::string();
}

int FlatUIRoot::TextCanvas_FontSizeAtLocation(int location) {
    const auto object = TextInputObject();
    return object ? object->GetFontSizeAtLocation(location) : 0;
}

std::optional<platform::TextRange> FlatUIRoot::TextCanvas_IncompleteTextRange() {
    const auto object = TextInputObject();
    return object ? std::optional(object->GetIncompleteTextRange()) : std::nullopt;
}

void FlatUIRoot::TextCanvas_SetIncompleteText(const std::string& text, const platform::TextRange& replacement,
                                              const platform::TextRange& selection) {
    if (const auto object = TextInputObject())
        object->SetIncompleteText(text, replacement, selection);
}

void FlatUIRoot::TextCanvas_InsertText(const std::string& text, const platform::TextRange& range) {
    if (const auto object = TextInputObject())
        object->InsertText(text, range);
}

bool FlatUIRoot::TextCanvas_IsEditable() {
    const auto object = TextInputObject();
    return object && object->IsEditable();
}

std::optional<platform::TextRange> FlatUIRoot::TextCanvas_SelectedRange() {
    const auto object = TextInputObject();
    return object ? std::optional(object->GetSelectedRange()) : std::nullopt;
}

std::optional<Rect> FlatUIRoot::TextCanvas_RectForRange(const platform::TextRange& range) {
    const auto object = TextInputObject();
    if (!object)
        return std::nullopt;
    platform::TextRange asked = range;
    return object->GetRectForRange(asked);
}

std::string FlatUIRoot::TextCanvas_TextForRange(const platform::TextRange& range) {
    const auto object = TextInputObject();
    return object ? object->GetTextForRange(range) : std::string();
}

int FlatUIRoot::TextCanvas_TextLength() {
    const auto object = TextInputObject();
    return object ? object->GetTextLength() : 0;
}

bool FlatUIRoot::TextCanvas_KeyFallsThrough(const platform::KeyPress& /*key*/) {
    AppLog::Debug(kKeyFallsThrough);
    return false;
}

void FlatUIRoot::CommandInputTimerTick() {
    const auto top = mFlatUI;
    if (!mFlatUI || !mCommandKeyboard)
        return;
    mFireCommand = false;
    if (mCommandKeyboard->ControlKeyDown()) {
        if (!mAltCaptured)
            mCtrlCaptured = true;
    } else if (mCtrlCaptured) {
        mCtrlCaptured = false;
        mCommandKey.clear();
        return;
    }
    // Control never captures while Option owns the chord, so this releases Option only.
    if (mCommandKeyboard->OptionKeyDown() && !mCtrlCaptured) {
        mAltCaptured = true;
    } else if (mAltCaptured) {
        mAltCaptured = false;
        mCommandKey.clear();
        return;
    }
    if (!mCtrlCaptured && !mAltCaptured)
        return;
    for (int digit = 0; digit <= 9; ++digit) {
        if (!mCommandKeyboard->DigitKeyDown(digit))
            continue;
        const std::string key = std::to_string(digit);
        if (key != mCommandKey) {
            mCommandKey = key;
            mFireCommand = true;
        }
        break;
    }
    if (!mFireCommand)
        return;
    mFireCommand = false;
    using M = GlobalDefs::EnumKeyboardModifier;
    std::vector<M> modifiers;
    if (mAltCaptured) {
        modifiers = {M::Alt};
    } else {
        modifiers = {M::Control};
        if (mCommandKeyboard->ShiftKey())
            modifiers.push_back(M::Shift);
    }
    mCommandResult = KeyScope()->KeyDown({mCommandKey, std::move(modifiers)});
}

// --- Diagnostics ------------------------------------------------------------------------------

void FlatUIRoot::AddDebugDrawInfo(IGraphicsContext& g) const {
    constexpr platform::Colour kPanel = 0x80000000;
    const auto chart = [&g](int left, const auto& values, double unit, const auto& label) {
        g.SetForeColor(kPanel);
        g.FillRect(left, 0, 122, 130);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double value = static_cast<double>(values[i]);
            const int bar = std::min(100, platform::TruncateToInt32(value / unit));
            g.SetForeColor(BarColour(bar));
            g.FillRect(left + static_cast<int>(i) * 2, 100 - bar, 2, bar);
            if (i + 1 == values.size()) {
                g.SetTextSize(14);
                g.DrawString(label(value), left + 2, 120, 118, true);
            }
        }
    };
    const bool openGL = dynamic_cast<const GLContext*>(&g) != nullptr;
    chart(0, mDrawTimes, 1000.0, [openGL](double microseconds) {
        return std::to_string(std::lround(microseconds / 1000)) + "ms" + (openGL ? " OpenGL" : " Software");
    });
    chart(130, mMemoryStack, 15728640.0,
          [](double bytes) { return std::to_string(std::lround(bytes / 1048576)) + " MiB"; });
}

} // namespace FlatUIRoot
