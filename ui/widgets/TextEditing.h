#pragma once
// What the self-drawn one-line text fields share: counting and cutting UTF-8 text by characters,
// the selection model, the caret positions of a painted text and the sunken field look.
//
// Positions are indices between characters (0 before the first, the length after the last),
// never bytes. A selection is an anchor and a signed length: positive extends to the right,
// negative to the left. Stored anchors and lengths may lie outside the text; they are read
// limited to it.
#include "platform/Colour.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

class IGraphicsContext;

namespace TextEditing {

inline constexpr const char* kBullet = "\xE2\x80\xA2";
inline constexpr platform::Colour kSelectionColor = 0xB5D5FF;
inline constexpr platform::Colour kDisabledBackColor = 0xC0C0C0;

int CharacterCount(const std::string& text);
// The byte offset of the character at `index` (the end for an index at or past it).
std::size_t ByteOffset(const std::string& text, int index);
std::string Characters(const std::string& text, int start, int count);
// The first `count` characters.
std::string Prefix(const std::string& text, int count);
// One bullet per character: what a password shows.
std::string Bullets(int count);

// The anchor limited to 0..length, and the length limited so the far end lies in the text.
int LimitedStart(const std::string& text, int start);
int LimitedLength(const std::string& text, int start, int length);
// The selected characters in text order.
std::string SelectedText(const std::string& text, int start, int length);
// Replaces the selection: the text gets `with` there, the length becomes 0 and the anchor moves
// past the new characters.
void ReplaceSelection(std::string& text, int& start, int& length, const std::string& with);

// The x of every caret position of `shown` drawn from x on g: x, then x plus the width of each
// longer prefix, the fraction dropped.
std::vector<int> InsertionPositions(IGraphicsContext& g, int x, const std::string& shown);
// The index of the position nearest to x (half-way goes left; right of the last, the last; -1
// for none).
int NearestInsertionPosition(const std::vector<int>& positions, int x);
// The selection's band from `top`, `height` high, between the positions of its two ends.
void DrawSelection(IGraphicsContext& g, const std::vector<int>& positions, int start, int length, int top,
                   int height);
// The insertion bar at x from row `top` to row `bottom` (both drawn), and the pixels it covers:
// all that a blink step changes, so all it repaints.
void DrawInsertionBar(IGraphicsContext& g, int x, int top, int bottom);
platform::Rect InsertionBarPixels(int x, int top, int bottom);
// The classic sunken field over (0, 0, size): a fill of `fill` (the disabled grey when not
// enabled), a frame and a three-step shadow inside the top edge (two steps when disabled).
void DrawSunkenField(IGraphicsContext& g, platform::Colour fill, bool enabled, platform::Size size);

} // namespace TextEditing
