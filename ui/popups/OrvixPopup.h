#pragma once
// The base of every popup panel shown in a popup layer (OrvixPopupLayer): a light grey box with a
// thin border and the orange logo in its corner, and builders that place a centred header, body
// text, labels, fields, a row of capsule buttons along the bottom right and link texts beside
// them on one fixed geometry. Panels are made with Create: a child can only be added once the
// panel is owned, so the building runs in Build, where a subclass first runs the base Build, then
// sets its own size, then calls the builders (every builder reads the size and the controls made
// before it). The panel leaves its result in ValueDictionary (by convention under "action") and
// closes itself. It is a keyboard scope: Tab goes round its fields, buttons and links, Return
// presses its first button (the one at the right, its main action) and Escape closes it; it opens
// with the focus on its first field, unless its own opening placed it.
#include "core/types/Dictionary.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class FlatUILabel;
class FlatUITextField;
class LinkText;
class PanelStateMachine;
class Texture;
namespace v7Controls {
class CapsuleButton;
class ButtonStyle;
} // namespace v7Controls

class OrvixPopup : public FlatUIObject {
public:
    static constexpr int kDefaultWidth = 446;
    static constexpr int kDefaultHeight = 340;
    static constexpr platform::Colour kFillColor = 0xF2F2F2;
    static constexpr platform::Colour kBorderColor = 0xA0000000;
    static constexpr platform::Colour kTextColor = 0x000000;
    // Labels and links are drawn on the light fill: the interface's white label colour would
    // vanish there, so they take the dark text colour of the header and body.
    static constexpr platform::Colour kLabelColor = kTextColor;
    static constexpr platform::Colour kCueColor = 0x808080;
    static constexpr platform::Colour kLogoTint = 0xE25F21;
    static constexpr const char* kPlaceholderHeader = "HEADER IS HERE!";
    static constexpr const char* kPlaceholderBody =
        "Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt "
        "ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation "
        "ullamco laboris nisi ut aliquip ex ea commodo consequat.";

    // 446 x 340 at (0, 0). Build adds the placeholder header (withHeader) and then the
    // placeholder body (withBody).
    OrvixPopup(bool withBody, bool withHeader);
    OrvixPopup() : OrvixPopup(true, true) {}

    // A built panel of class T.
    template <typename T = OrvixPopup, typename... Args> static std::shared_ptr<T> Create(Args&&... args) {
        auto panel = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<OrvixPopup&>(*panel).Build();
        return panel;
    }

    // Replaces the header: 24-point black, centred, 15 from the top.
    std::shared_ptr<FlatUILabel> AddHeader(const std::string& text);
    // 12-point black wrapped text from (20, top) to the panel's right and bottom less 20 / 0.
    std::shared_ptr<FlatUILabel> AddBody(const std::string& text, int top);
    std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, int left, int top);
    // Plain-style field 20 from the left, as wide as the body.
    std::shared_ptr<FlatUITextField> AddField(const std::string& cueText, int top, int height);
    // The first button sits 20 from the right and bottom edges, each next one 20 to the left; the
    // first is the panel's default button.
    std::shared_ptr<v7Controls::CapsuleButton> AddButton(const std::string& caption, int width,
                                                         std::shared_ptr<v7Controls::ButtonStyle> style);
    // Right-aligned 10 left of the last button, centred on the first; at (0, 0) with none.
    std::shared_ptr<LinkText> AddLinkText(const std::string& text, int width);

    // Centres the panel in its parent; logged and ignored without one.
    void Center();
    // Hands over to `next` on the same layer; logged and ignored without a state machine parent.
    void ChangeState(const std::shared_ptr<OrvixPopup>& next);
    // Shows the layer's first panel again; as ChangeState without one.
    void Reset();
    // The panel's own look on a context whose origin is its top-left corner.
    void HandlePaint(IGraphicsContext& g);

    // The orange logo from the shared texture cache until another is set; nil brings it back.
    std::shared_ptr<Texture> LogoTexture();
    void SetLogoTexture(std::shared_ptr<Texture> texture) { mLogoTexture = std::move(texture); }
    // The parent as a state machine; nil without a parent or with a parent of another kind.
    std::shared_ptr<PanelStateMachine> PanelManager() const;

    void Close() override;
    // Run when the panel starts closing: the opener reads ValueDictionary here.
    Delegates<OrvixPopup&>& CloseHandlers() { return mCloseHandlers; }

    std::shared_ptr<FlatUILabel> Header;
    std::shared_ptr<FlatUILabel> Body;
    std::vector<std::shared_ptr<FlatUILabel>> Labels;
    bool Cancelled = false;
    Dictionary ValueDictionary;

    const std::vector<std::shared_ptr<v7Controls::CapsuleButton>>& Buttons() const { return mButtons; }

protected:
    // Logs "Opened" with the panel's class and makes the placeholders asked for.
    virtual void Build();
    // Places, anchors top-left, dims its own area and centres the panel, then PanelOpened.
    void Event_Open() override;
    void Event_Close() override;
    // HandlePaint, then PanelPaint.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Presses on the panel's empty area are taken.
    bool Event_MouseDown(const MouseEvent& e) override;
    // What subclasses add to the opening and the painting.
    virtual void PanelOpened() {}
    virtual void PanelPaint(IGraphicsContext& /*g*/) {}

private:
    // PanelManager, logging what is missing.
    std::shared_ptr<PanelStateMachine> RequireManager(const char* context) const;

    std::vector<std::shared_ptr<v7Controls::CapsuleButton>> mButtons;
    bool mWithBody;
    bool mWithHeader;
    std::shared_ptr<Texture> mLogoTexture;
    Delegates<OrvixPopup&> mCloseHandlers;
};
