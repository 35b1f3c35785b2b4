#pragma once
// A free text box on a page, as the page holds it. Its place is stored as fractions of the page
// and its text size as a share of the page's diagonal, so it keeps its proportions at every zoom
// and print size. A view's placement of it (PlacedText) renders it for that view and keeps its box
// in that view's pixels. Its setters ask for the right to write (PageWrite), which only the
// model's edits hold.
#include "core/types/Color.h"
#include "model/page/CanvasItem.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <memory>
#include <string>

class PageWrite;

class CanvasText : public PersistentObject,
                   public ICanvasItem,
                   public std::enable_shared_from_this<CanvasText> {
public:
    explicit CanvasText(PersistenceManager& engine) : PersistentObject(engine) {}
    CanvasText(PersistenceManager& engine, const Guid& pageId) : PersistentObject(engine), mPageId(pageId) {}

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The page that lists the text, and its place among the page's items.
    const Guid& PageId() const { return mPageId; }
    void SetPageId(const Guid& id, const PageWrite&) { mPageId = id; }
    std::int32_t Index() const { return mIndex; }
    void SetIndex(std::int32_t index, const PageWrite&) { mIndex = index; }

    // Where the text stands on the page, as fractions of the canvas's work area: the centre of its
    // box, the box's width and (0: not measured yet, the next render takes it from the rendered
    // text) its height, each along the page's axes before the text is turned.
    double X() const { return mX; }
    double Y() const { return mY; }
    void SetCentre(double x, double y, const PageWrite& write);
    double WidthPercent() const { return mWidthPercent; }
    void SetWidthPercent(double fraction, const PageWrite& write);
    double HeightPercent() const { return mHeightPercent; }
    void SetHeightPercent(double fraction, const PageWrite& write);
    // The text's size as a share of the page's diagonal; 0 or less: the next render fits the size
    // to the box width.
    double TextSizeRatio() const { return mTextSizeRatio; }
    void SetTextSizeRatio(double ratio, const PageWrite& write);

    // How many times what the text's render shows changed (its words, font, style, colour, turn,
    // box width or height, text size): a view's render of it holds while the count stays.
    std::uint64_t RenderCount() const { return mRenderCount; }
    // The render shows something else: every view renders the text again.
    void RenderChanged() { ++mRenderCount; }
    // What a render measured for a text whose height or size was not fixed yet: the height of its
    // box (a fraction of the page's height) and its text size (a share of the page's diagonal).
    // Kept as they are stored: no view renders the text again for them.
    void TakeMeasure(double heightPercent, double textSizeRatio, const PageWrite& write);

    // A quarter turn anticlockwise, back to none after a full turn. Turned on its side, the box's
    // length runs along the page's height (of that width and height in inches) and is kept on the
    // page that way; upright, it is kept on the page along its width.
    void TurnQuarter(int pageWidth, int pageHeight, const PageWrite& write);

    // Setters change what a render shows (RenderChanged) when the value really changes.
    bool Bold() const { return mBold; }
    void SetBold(bool value, const PageWrite& write);
    bool Italic() const { return mItalic; }
    void SetItalic(bool value, const PageWrite& write);
    double Rotation() const { return mRotation; }
    void SetRotation(double radians, const PageWrite& write);
    const std::string& Text() const { return mText; }
    void SetText(std::string text, const PageWrite& write);
    Color TextColor() const { return mTextColor; }
    void SetTextColor(Color color, const PageWrite& write);
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font, const PageWrite& write);

    // The size in points at the resolution of the page that lists the text, rounded; setting
    // changes TextSizeRatio only.
    int TextSizeInPoints(const CanvasContent& page) const;
    void SetTextSizeInPoints(const CanvasContent& page, int points, const PageWrite& write);
    // The diagonal of a page of width x height pixels, of which text sizes are a share.
    static double Diagonal(int width, int height);

    GlobalDefs::EnumCanvasItemType CanvasItemType() const override {
        return GlobalDefs::EnumCanvasItemType::Text;
    }
    std::shared_ptr<ICanvasItemControl> GetUiControls() override {
        return CanvasItemControls::Make(shared_from_this());
    }
    // The page listing the text hears nothing from here: its edits tell the page.
    void Invalidate() override {}
    // Turned by a quarter or three quarters: its box runs along the page's height.
    bool QuarterTurned() const;

private:
    // The values as the file or an undo gives them, through the setters.
    void StoredBold(bool value);
    void StoredItalic(bool value);
    void StoredRotation(double radians);
    void StoredText(std::string text);
    void StoredTextColor(Color color);
    void StoredTextFont(std::string font);

    Guid mPageId{true};
    std::int32_t mIndex = 0;
    double mWidthPercent = 0;
    double mHeightPercent = 0;
    double mX = 0;
    double mY = 0;
    double mTextSizeRatio = 0;
    bool mBold = false;
    bool mItalic = false;
    double mRotation = 0;
    std::string mText = "\"Test String\"";
    Color mTextColor{0};
    std::string mTextFont;
    std::uint64_t mRenderCount = 0;
};
