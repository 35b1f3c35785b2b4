#pragma once
// A look drawn over the page its canvas shows, on the screen and in exports alike: before the
// page's items are brought up to date the look is laid out; after the page is painted the colour
// bar, the logo and the texts are drawn, in that order, so the last text lies on top. The canvas
// draws the page's zones in the look's styling (ZoneStyle::OfLook) and its background in the
// look's colour, reading the look: the page's zones and the page keep their own.
//
// Laying out turns the look units of the logo and of each text into rectangles on the canvas
// (LogoArea, each TextArea), which the item controls and the hit test use. The logo and each text
// are rendered once into a cache at the size the scale factor asks for; a change of scale factor
// drops every cache, and a text whose placeholder now names another file is rendered again. Texts
// are set at the height they have in the exported file and scaled to the screen, so the screen
// shows what the export will. Main thread only.
#include "platform/Geometry.h"

#include <memory>
#include <string>
#include <vector>

class BranderLook;
class BranderText;
class IGraphicsContext;
class LookHost;

namespace LookDrawing {

// The colour of the centre guides drawn while the logo's or a text's control is open.
inline constexpr unsigned kGuideColour = 0x00FFFF;
// The placeholder a text's words may hold for the image's file name.
inline constexpr const char* kFileNamePlaceholder = "(FILENAME)";

// The bar, the logo and the texts over the painted page (laid out again first when the canvas
// changed since).
void PostProcess(BranderLook& look, const LookHost& canvas, IGraphicsContext& g);
// The areas, the rendered logo and texts and their rectangles for the canvas as it stands now.
void Layout(BranderLook& look, const LookHost& canvas);

// Each lays its item out; with a context it also draws it (the logo only while shown). A logo or
// text whose rendering would be under a pixel, or a text with no words, keeps its old rectangle
// and draws nothing.
void DrawColorBar(const BranderLook& look, IGraphicsContext& g);
void DrawLogo(BranderLook& look, const LookHost& canvas, IGraphicsContext* g);
void DrawText(BranderLook& look, const LookHost& canvas, IGraphicsContext* g, BranderText& text);

// The rectangles of the canvas the guides of the logo's or a text's open control (the canvas's
// current control) cover, as the look was last laid out on it; none while no such control is open.
std::vector<platform::Rect> GuideAreas(const BranderLook& look, const LookHost& canvas);
// What the look covers on the canvas as last laid out: the bar and the logo while shown, every
// text, and the guides of the element being edited.
std::vector<platform::Rect> LookAreas(const BranderLook& look, const LookHost& canvas);
// After an element of the look changed (moved, resized, turned, restyled): the look laid out
// again, and what it covered before (LookAreas, taken before the change) and covers now
// repainted; elements anchored to the one changed follow it.
void ElementChanged(BranderLook& look, LookHost& canvas, const std::vector<platform::Rect>& before);

// The text's words for the canvas's page, "(FILENAME)" (in any letter case) replaced by the file
// name of the image, cut before its first dot, on a page of one drop zone holding one image; by
// nothing on any other page. Remembered as the text's LastProcessedText.
std::string GetProcessedText(BranderText& text, const LookHost& canvas);

} // namespace LookDrawing
