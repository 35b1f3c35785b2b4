#pragma once
// What the interface's two pop-up lists share (FlatUIDropDownControl for rows its owner supplies,
// FlatUIPopupMenu for texts): a closed box showing the current row, or a grey cue text while none
// is current, that opens a list of its rows in front of the whole tree; and the keys of both. The
// closed box is a stop of Tab's order; Space, Up, Down and Alt+Down open the list on the current
// row. The open list takes the keys before anything behind it (its panel hands them to
// OpenListKeyDown): Up and Down move the highlight, Home and End go to the first and last row,
// Return, Enter and Space pick the highlighted row.
//
// Made with std::make_shared; main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class PopupListBase : public FlatUIObject {
public:
    PopupListBase() { SetFocusKind(KeyboardFocus::Choice); }

    // The rows of the list.
    virtual int Count() const = 0;
    // The current row's index, -1 for none. Reading a stored index outside the list resets it to
    // -1 for good; setting stores the value as given, raising and repainting nothing.
    int ListIndex();
    void SetListIndex(int index) { mListIndex = index; }
    // Shown in grey by the closed box while no row is current.
    const std::string& CueText() const { return mCueText; }
    void SetCueText(std::string text) { mCueText = std::move(text); }
    // The shown text's font (the context's own when not installed) and size (0: the default).
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font) { mTextFont = std::move(font); }
    double TextSize() const { return mTextSize; }
    void SetTextSize(double size) { mTextSize = size; }

    // While open: the list's panel and its highlighted row (-1 for none).
    const std::shared_ptr<FlatUIObject>& Popup() const { return mPopup; }
    int MouseOverIndex() const { return mMouseOverIndex; }

    // Opens the list over the tree; nothing for an empty list.
    virtual void MakePopup() = 0;
    // Space on the closed box: opens the list with the current row highlighted.
    bool Push() override;

protected:
    // Up and Down, with Alt or without, open the focused closed box.
    bool Event_KeyDown(const KeyEvent& e) override;
    // A key on the open list; answers whether it was one of the list's.
    bool OpenListKeyDown(const KeyEvent& e);

    void SetPopup(std::shared_ptr<FlatUIObject> popup) { mPopup = std::move(popup); }
    void SetMouseOverIndex(int index) { mMouseOverIndex = index; }
    // The rows the open list shows.
    virtual int OpenRowCount() const = 0;
    // Highlights the open list's row at the index (a list that scrolls brings it into view).
    virtual void Highlight(int index) = 0;
    // A key picked the highlighted row.
    virtual void PickHighlighted() = 0;

private:
    int mListIndex = -1;
    std::string mCueText;
    std::string mTextFont;
    double mTextSize = 0;
    std::shared_ptr<FlatUIObject> mPopup;
    int mMouseOverIndex = -1;
};
