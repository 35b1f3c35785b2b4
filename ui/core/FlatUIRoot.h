#pragma once
// The host of one tree of flat interface objects in a window: it owns the tree's top object
// (FlatUI, spanning the root and following its size), turns the window's paint, pointer, key and
// drag events into calls on it, paints what was invalidated, ticks the objects that want ticks
// every 15 ms and shows an object's tooltip once the pointer has rested on it for a second.
//
// It paints in software into a back buffer of its own size, at the screen's scale (so the tree
// works in interface pixels and stays sharp on dense screens), unless an OpenGL surface is linked
// (FlatGLSurface::SetFlatUI) and UseOpenGL is on: then the surface paints the whole tree on every
// render. "~" typed where no focused object takes it switches a linked root between the two.
//
// Every window that shows a flat interface makes one root, adds its views with AddChild and
// embeds the root's host at (0, 0) with the window's full size. Made with Create; main thread only.
#include "core/drawing/IGraphicsContext.h"
#include "core/math/AABB.h"
#include "imaging/drawing/GLSurfaceContent.h"
#include "platform/Geometry.h"
#include "platform/SurfaceHost.h"
#include "platform/Timer.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIObject.h"
#include "ui/core/KeyboardModifier.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FlatGLSurface;
class FlatUITextInputObject;
namespace platform {
class Picture;
}

namespace FlatUIRoot {

// The keyboard as command input reads it: the live state of keys at the moment of asking, apart
// from Shift, which is that of the event being handled.
class CommandKeyboard {
public:
    virtual ~CommandKeyboard() = default;
    virtual bool ControlKeyDown() const = 0;
    virtual bool OptionKeyDown() const = 0;
    virtual bool ShiftKey() const = 0;
    // The key of the digit (0 to 9) on the main row.
    virtual bool DigitKeyDown(int digit) const = 0;
};

class FlatUIRoot final : public platform::SurfaceClient,
                         public platform::TextInputClient,
                         public GLSurfaceContent,
                         public std::enable_shared_from_this<FlatUIRoot> {
public:
    inline static constexpr int kTickPeriod = 15;
    inline static constexpr int kToolTipTime = 1000;
    // Tips are placed as if no wider than this.
    inline static constexpr int kToolTipWidth = 270;

    // A root over `host`: a new platform::SurfaceControl when none is given (which needs the GUI
    // application). The top object takes the host's size. With a command keyboard the root has
    // command input on (see CommandInputTimerTick); the program's windows make theirs without.
    static std::shared_ptr<FlatUIRoot> Create(std::unique_ptr<platform::SurfaceHost> host = nullptr,
                                              std::shared_ptr<CommandKeyboard> commandInput = nullptr);
    ~FlatUIRoot() override;
    FlatUIRoot(const FlatUIRoot&) = delete;
    FlatUIRoot& operator=(const FlatUIRoot&) = delete;

    platform::SurfaceHost& Host() const { return *mHost; }
    // The top object; nothing once the root has closed.
    const std::shared_ptr<FlatUIObject>& FlatUI() const { return mFlatUI; }
    // Adds a view to the top object. Raises FException once the root has closed.
    void AddChild(const std::shared_ptr<FlatUIObject>& child);

    // --- Rendering ----------------------------------------------------------------------------

    const std::shared_ptr<FlatGLSurface>& GLSurface() const { return mGLSurface; }
    bool UseOpenGL() const { return mUseOpenGL; }
    void SetUseOpenGL(bool use) { mUseOpenGL = use; }
    // True while the tree paints; invalidations made then do not reach the host again.
    bool InsidePaint() const { return mInsidePaint; }
    // The software back buffer: the root's size at the screen's scale, once painted.
    const std::shared_ptr<platform::Picture>& BackBuffer() const { return mBackBuffer; }
    // How many times the tree has asked its host for a repaint outside a paint: a loop that
    // paints the window itself, as an OpenGL surface paints it whole, paints when it has grown.
    std::uint64_t RepaintsAsked() const { return mRepaintsAsked; }

    // The whole root is to be repainted (and a linked surface).
    void Invalidate();
    // The area, in root coordinates, is to be repainted; the entry point of every invalidation of
    // the tree. A linked surface hears of it outside its own renders, the host only outside a
    // paint; while the tree prepares to paint, the area joins the paint under way.
    void Invalidate(const platform::Rect& area);
    // Repaints the whole host at once.
    void Refresh();
    void RefreshRect(const platform::Rect& area) { Invalidate(area); }
    static std::vector<Math::AABB> RectsToAABBs(const std::vector<platform::Rect>& rects);

    // --- Ticks and tooltips -------------------------------------------------------------------

    // The clock's microseconds at the previous tick (when the timer started, before its first).
    std::int64_t LastTick() const { return mLastTick; }
    // The tick timer runs while some object of the tree wants ticks (FlatUIObject::WantsTicks):
    // a tree at rest wakes nothing. The tree calls it when that changes.
    bool Ticking() const { return mTickTimer.IsRunning(); }
    void UpdateTickTimer();
    // The hover delay of tooltips, in milliseconds; an armed countdown starts afresh.
    void ResetToolTipTime(int milliseconds);
    // The object whose tip is armed or showing, and the text of the tip shown last.
    const std::shared_ptr<FlatUIObject>& ToolTipTarget() const { return mToolTipTarget; }
    const std::string& ToolTipLastShown() const { return mToolTipLastShown; }

    // --- Keys ---------------------------------------------------------------------------------

    // The modifier values of a key event, in the fixed order Alt, Command, Shift, Option,
    // Control; Alt and Option are one key, so they come together.
    static std::vector<GlobalDefs::EnumKeyboardModifier> GetModifiers(platform::ModifierKeys held);

    // --- Text input and command input -------------------------------------------------------

    inline static constexpr int kCommandInputPeriod = 15;
    inline static constexpr const char* kKeyFallsThrough = "Key Falls Through";

    // The object the host's text-input area serves. Setting an object shows the area over the
    // object's rectangle as it is now (the area does not follow it until the next setting; every
    // resize of the host sets the object again) and gives the area the keyboard focus; setting
    // nothing hides the area and gives the focus back to the host. Held weakly.
    std::shared_ptr<FlatUITextInputObject> TextInputObject() const { return mTextInputObject.lock(); }
    void SetTextInputObject(const std::shared_ptr<FlatUITextInputObject>& object);

    // The text-input area's pointer and drag events, in the area's coordinates: passed to the
    // tree in the host's. A context click answers whether a menu was shown.
    bool TextCanvas_MouseDown(platform::Point position, bool contextual);
    void TextCanvas_MouseDrag(platform::Point position);
    void TextCanvas_MouseMove(platform::Point position);
    void TextCanvas_MouseUp(platform::Point position);
    bool TextCanvas_MouseWheel(platform::Point position, const platform::WheelTurn& turn);
    // In the window's coordinates.
    bool TextCanvas_DragOver(platform::Point position, const platform::DragItem& item,
                             platform::DragAction action);
    void TextCanvas_DropObject(const platform::DragItem& item, platform::DragAction action);

    // The area's text events, answered by the text-input object, or neutrally without one.
    int TextCanvas_BaselineAtIndex(int index);
    int TextCanvas_CharacterAtPoint(int x, int y);
    bool TextCanvas_DoCommand(const std::string& command) override;
    void TextCanvas_DiscardIncompleteText() override;
    std::string TextCanvas_FontNameAtLocation(int location);
    int TextCanvas_FontSizeAtLocation(int location);
    std::optional<platform::TextRange> TextCanvas_IncompleteTextRange() override;
    void TextCanvas_SetIncompleteText(const std::string& text, const platform::TextRange& replacement,
                                      const platform::TextRange& selection) override;
    void TextCanvas_InsertText(const std::string& text, const platform::TextRange& range) override;
    bool TextCanvas_IsEditable() override;
    std::optional<platform::TextRange> TextCanvas_SelectedRange() override;
    std::optional<platform::Rect> TextCanvas_RectForRange(const platform::TextRange& range) override;
    std::string TextCanvas_TextForRange(const platform::TextRange& range) override;
    int TextCanvas_TextLength() override;
    // A key the area did not use: never used here. The key itself is not logged, since it may be
    // part of a password.
    bool TextCanvas_KeyFallsThrough(const platform::KeyPress& key) override;

    // Command input: every 15 ms, a newly held digit while Control (or else Option) is held is
    // sent down the tree once as KeyDown(digit, [Control] (+ Shift) or [Alt]); the same digit
    // again only after another digit or after the modifier was released.
    void CommandInputTimerTick();
    bool CommandInputOn() const { return mCommandInputTimer != nullptr; }
    const std::string& CommandKey() const { return mCommandKey; }
    bool CommandResult() const { return mCommandResult; }

    // --- Diagnostics --------------------------------------------------------------------------

    // Histories for the diagnostic overlay: paint durations in microseconds, memory use in bytes.
    const std::vector<double>& DrawTimes() const { return mDrawTimes; }
    void SetDrawTimes(std::vector<double> times) { mDrawTimes = std::move(times); }
    const std::vector<std::uint64_t>& MemoryStack() const { return mMemoryStack; }
    void SetMemoryStack(std::vector<std::uint64_t> bytes) { mMemoryStack = std::move(bytes); }
    // Two bar charts of those histories in the top-left corner of g.
    void AddDebugDrawInfo(IGraphicsContext& g) const;

    // --- What the tree asks of its root -------------------------------------------------------

    bool IsInWindow() const { return mHost->IsInWindow(); }
    bool Visible() const { return mHost->IsVisible(); }
    int MouseX() const { return mHost->MousePosition().X; }
    int MouseY() const { return mHost->MousePosition().Y; }
    void TakeFocus() { mHost->TakeFocus(); }
    // Runs the program's drag of the payload from this root's window, `picture` under the pointer
    // placed as `area` (root coordinates) lies to it, until the drag ends. Meanwhile the payload
    // is the program's drag in flight: every root delivers it with the drag events of that drag.
    // Answers what the drop did with it (NotTaken when nothing took it).
    DragPayload::Result RunDrag(const std::shared_ptr<DragPayload>& payload,
                                std::shared_ptr<platform::Picture> picture, const platform::Rect& area);
    // The payload of the drag under way, while RunDrag runs; nothing otherwise.
    static const std::shared_ptr<DragPayload>& DragInFlight();
    // Makes the payload the drag in flight for the scope's life, and the one before it again
    // afterwards, however the scope is left. RunDrag holds one over the platform drag; a test
    // that plays the desktop's part holds one over the drag events it delivers.
    class InFlightScope {
    public:
        explicit InFlightScope(std::shared_ptr<DragPayload> payload);
        ~InFlightScope();
        InFlightScope(const InFlightScope&) = delete;
        InFlightScope& operator=(const InFlightScope&) = delete;

    private:
        std::shared_ptr<DragPayload> mOuter;
    };

    // The program's file type of a file name, empty for a file of no type of the program's: a
    // dropped file counts by its type (AcceptFileDrop). Registered at start-up by the
    // application; without one no file is taken.
    using FileTypeNamer = std::function<std::string(const std::string& fileName)>;
    static void SetFileTypeNamer(FileTypeNamer namer);

    // The kinds of drag the host takes, declared by the tree's objects; never withdrawn.
    void AcceptFileDrop(const std::string& fileType) { mFileDrops.insert(fileType); }
    void AcceptPictureDrop() { mPictureDrops = true; }
    void AcceptRawDataDrop(const std::string& dataType) { mRawDataDrops.insert(dataType); }
    void AcceptTextDrop() { mTextDrops = true; }

    // The window came to the front again (a message or question over it was answered): keys the
    // window kept from the views for a panel that closed with the focus in it go to the views
    // again, as after a press.
    void WindowActivated();

    // --- The host's events (platform::SurfaceClient) ------------------------------------------

    platform::TextInputClient* TextInput() override { return this; }
    void Event_Open() override;
    void Event_Close() override;
    void Event_Resized() override;
    std::shared_ptr<const platform::Picture> Event_Paint(const std::vector<platform::Rect>& areas,
                                                         double scale) override;
    bool Event_KeyDown(const platform::KeyPress& key) override;
    void Event_KeyUp(const platform::KeyPress& key) override;
    bool Event_MouseDown(platform::Point position, bool contextual) override;
    void Event_MouseDrag(platform::Point position) override;
    void Event_MouseMove(platform::Point position) override;
    void Event_MouseUp(platform::Point position) override;
    void Event_MouseExit() override;
    bool Event_MouseWheel(platform::Point position, const platform::WheelTurn& turn) override;
    void Event_DoubleClick(platform::Point position) override;
    bool AcceptsDrag(const platform::DragItem& item) override;
    bool Event_DragOver(platform::Point position, const platform::DragItem& item,
                        platform::DragAction action) override;
    void Event_DropObject(const platform::DragItem& item, platform::DragAction action) override;

    // --- The OpenGL surface (GLSurfaceContent) ------------------------------------------------

    void SetGLSurface(std::shared_ptr<FlatGLSurface> surface) override { mGLSurface = std::move(surface); }
    std::optional<platform::Rect> RenderInto(IGraphicsContext& g,
                                             std::span<const platform::Rect> areas) override;

private:
    explicit FlatUIRoot(std::unique_ptr<platform::SurfaceHost> host);

    // The tree's context menu at the position: nothing when no object built one, else the item
    // chosen (nullptr when the menu was dismissed).
    std::optional<std::shared_ptr<platform::MenuItem>> PopUpContextualMenu(platform::Point position);
    // A point of the text-input area in the host's coordinates.
    platform::Point FromTextCanvas(platform::Point position) const;
    // The payload in flight when the item is the platform side of that drag; nothing otherwise.
    static DragPayload* PayloadOf(const platform::DragItem& item);

    // The keyboard scope that takes the keys: the front-most one shown, the top object when
    // nothing is shown over it.
    std::shared_ptr<FlatUIObject> KeyScope() const;
    // Whether the focused control keeps the plain keys it does not use from the views.
    static bool KeepsPlainKeys(const FlatUIObject& focused);
    void TickTimer_Action();
    void TooltipTimer_Action();
    std::shared_ptr<const platform::Picture> SoftwareRender(const std::vector<platform::Rect>& areas,
                                                            double scale);
    void UpdateToolTip(platform::Point position);
    // The tree prepared to paint (FlatUIObject::PrepareToPaint): the areas it asked to repaint
    // meanwhile, everything when it asked for everything.
    std::vector<platform::Rect> PrepareTree();
    void SwitchRenderer();

    std::unique_ptr<platform::SurfaceHost> mHost;
    std::shared_ptr<FlatUIObject> mFlatUI;

    std::shared_ptr<FlatGLSurface> mGLSurface;
    bool mUseOpenGL = true;
    bool mInsidePaint = false;
    bool mRendering = false; // while the linked surface renders the tree
    // The areas asked for while the tree prepares to paint; nothing outside that.
    std::vector<platform::Rect>* mPreparedAreas = nullptr;
    std::shared_ptr<platform::Picture> mBackBuffer;
    std::uint64_t mRepaintsAsked = 0;

    platform::Timer mTickTimer;
    std::int64_t mLastTick = 0;
    platform::Timer mTooltipTimer;
    int mToolTipTime = kToolTipTime;
    std::shared_ptr<FlatUIObject> mToolTipTarget;
    std::string mToolTipLastShown;

    std::set<std::string> mFileDrops;
    bool mPictureDrops = false;
    std::set<std::string> mRawDataDrops;
    bool mTextDrops = false;

    std::weak_ptr<FlatUITextInputObject> mTextInputObject;
    std::shared_ptr<CommandKeyboard> mCommandKeyboard;
    std::unique_ptr<platform::Timer> mCommandInputTimer;
    std::string mCommandKey;
    bool mFireCommand = false;
    bool mCommandResult = false;
    bool mCtrlCaptured = false;
    bool mAltCaptured = false;

    std::vector<double> mDrawTimes;
    std::vector<std::uint64_t> mMemoryStack;
};

} // namespace FlatUIRoot
