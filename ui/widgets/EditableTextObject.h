#pragma once
// What every self-drawn text editor shares (the one-line entries and the multi-line field): a
// caret and a selection over its text, placed by the mouse at the caret places of the last paint,
// and the settings of its look and of editing. The editors decide what a key or a menu choice
// edits, when a change is reported, and how the text is drawn with these settings.
//
// Positions count characters of the text as the editor holds it, never bytes. The caret
// (SelStart) and the selection length (SelLength, negative when the selection extends left of the
// caret) are stored as given and read limited to the text, so the text may change at any time.
// None of the setters repaints or reports, SelectAll aside. Main thread only.
#include "platform/Colour.h"
#include "ui/core/FlatUIObject.h"
#include "ui/widgets/TextFieldCaret.h"

#include <string>

class EditableTextObject : public FlatUIObject {
public:
    // Where each line stands: left (1 counts as left too), centred, or right for any other value.
    enum class TextAlignment : int { Left = 0, Centre = 2, Right = 3 };
    static constexpr int kBlinkMilliseconds = TextFieldCaret::kBlinkMilliseconds;
    // After a press, and after a double click, presses and drags are ignored this long.
    static constexpr int kClickSuppressionMilliseconds = 50;
    static constexpr int kDoubleClickSuppressionMilliseconds = 250;
    static constexpr platform::Colour kSelectionColor = 0xB5D5FF;
    static constexpr platform::Colour kDisabledBackColor = 0xC0C0C0;

    // --- Caret and selection ------------------------------------------------------------------

    // The caret: characters before it, read within 0..length.
    int SelStart() const;
    void SetSelStart(int start) { mSelStart = start; }
    // Read so that the selection's far end lies within the text.
    int SelLength() const;
    void SetSelLength(int length) { mSelLength = length; }
    // The selected characters in text order (what an editor gives with nothing selected, and in
    // which form, is the editor's).
    virtual std::string SelText() const = 0;
    // Replaces the selected characters and puts the caret after the new text; pushes no undo
    // entry, reports and repaints nothing.
    virtual void SetSelText(const std::string& text) = 0;
    // Selects the whole text and repaints.
    void SelectAll();
    // The index of the caret place of the last paint nearest to a point of the object; -1 before
    // the first paint.
    virtual int InsertionPosAtXY(int x, int y) const = 0;

    // --- Look and editing ---------------------------------------------------------------------

    TextAlignment Alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment alignment) { mAlignment = alignment; }
    // Used only when a font of that name is installed.
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font) { mTextFont = std::move(font); }
    // In pixels, handed to the drawing context as it is; 0 keeps the context's size.
    double TextSize() const { return mTextSize; }
    void SetTextSize(double size) { mTextSize = size; }
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour) { mTextColor = colour; }
    // The editor's own fill while enabled (the tree's BackColor stays clear).
    platform::Colour FieldBackColor() const { return mFieldBackColor; }
    void SetFieldBackColor(platform::Colour colour) { mFieldBackColor = colour; }
    // Paints the sunken field look; otherwise the parent shows through.
    bool DrawBackground() const { return mDrawBackground; }
    void SetDrawBackground(bool draw) { mDrawBackground = draw; }
    // Whether keys, cut and paste may change the text and a caret shows.
    bool Editable() const { return mEditable; }
    void SetEditable(bool editable) { mEditable = editable; }
    // Typing stops once the text, less the selection, has this many characters; 0 for no limit.
    // Setting the text is never limited.
    int LimitText() const { return mLimitText; }
    void SetLimitText(int limit) { mLimitText = limit; }
    // Every change is reported as it is made, instead of once when editing ends.
    bool LiveUpdate() const { return mLiveUpdate; }
    void SetLiveUpdate(bool live) { mLiveUpdate = live; }

protected:
    // The text's length in characters.
    virtual int Length() const = 0;
    bool HasSelection() const { return SelLength() != 0; }
    // The first selected character: the caret, or the selection's left end when it extends left.
    int SelectionFrom() const { return SelLength() < 0 ? SelStart() + SelLength() : SelStart(); }

private:
    int mSelStart = 0;
    int mSelLength = 0;
    TextAlignment mAlignment = TextAlignment::Left;
    std::string mTextFont = "System";
    double mTextSize = 10;
    platform::Colour mTextColor = 0x000000;
    platform::Colour mFieldBackColor = 0xFFFFFF;
    bool mDrawBackground = false;
    bool mEditable = true;
    int mLimitText = 0;
    bool mLiveUpdate = false;
};
