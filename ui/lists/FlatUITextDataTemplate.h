#pragma once
// The plainest row of lists and drop-downs: one line of text in a label, with its font, size,
// colour, weight, slant and left indentation. The row is 6 pixels taller than the label's line,
// 3 above and 3 below. Its ToString is its text, so a drop-down list shows the chosen row's text.
//
// Rows sort by their Tag, not by their text: untagged rows come before tagged ones, and tags
// compare by their text, letter case counting. A tag must hold text, a number or a Variant.
//
// The label is made when the row opens (each opening makes a fresh one, so a row opened again
// keeps its settings); settings made before that are applied then. The indentation is read only
// at opening. Made with std::make_shared; main thread only.
#include "core/types/IComparer.h"
#include "ui/lists/FlatUIControl.h"

#include <memory>
#include <string>

class FlatUILabel;

class FlatUITextDataTemplate : public FlatUIControl, public GlobalDefs::IComparer {
public:
    static constexpr int kDefaultHeight = 30;
    static constexpr int kDefaultTextSize = 12;
    // Above and below the label's line.
    static constexpr int kTextInset = 3;

    explicit FlatUITextDataTemplate(std::string text = {});

    std::string ToString() const override { return mValue; }

    // Each setter refreshes the label and the row's height at once when the row has opened.
    const std::string& Value() const { return mValue; }
    void SetValue(std::string value);
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour);
    // Used only when a font of that name is installed; empty leaves the default font.
    const std::string& TextFont() const { return mTextFont; }
    void SetTextFont(std::string font);
    int TextSize() const { return mTextSize; }
    void SetTextSize(int size);
    bool Bold() const { return mBold; }
    void SetBold(bool bold);
    bool Italic() const { return mItalic; }
    void SetItalic(bool italic);
    // The label's left inset in pixels, read when the row opens.
    int Indentation() const { return mIndentation; }
    void SetIndentation(int indentation) { mIndentation = indentation; }
    // Nothing until the row opens.
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }

    // Copies the settings into the label and fits the row's height to it; nothing before the row
    // opens.
    void Update();

    // Orders two text rows by their tags, whichever row is asked; the field is not used. Raises
    // FException for an object that is not a text row or a tag that holds no text or number.
    std::int32_t Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                         std::int32_t field) const override;

protected:
    void Event_Open() override;

private:
    std::string mValue;
    platform::Colour mTextColor = 0x000000;
    std::string mTextFont;
    int mTextSize = kDefaultTextSize;
    bool mBold = false;
    bool mItalic = false;
    int mIndentation = 0;
    std::shared_ptr<FlatUILabel> mLabel;
};
