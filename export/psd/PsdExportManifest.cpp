#include "export/psd/PsdExportManifest.h"

#include "core/files/ReplacingFile.h"
#include "core/types/FException.h"
#include "export/psd/PSDExportOptions.h"

#include <cstdint>
#include <cstdio>

using platform::JSONItem;

namespace {

JSONItem ArrayOf(const auto& records) {
    JSONItem array = JSONItem::MakeArray();
    for (const auto& record : records)
        array.Append(PsdExportManifest::ToJSON(record));
    return array;
}

// The code point of the UTF-8 sequence at `at` and its length; a byte that begins no whole
// sequence counts as itself, one byte long.
std::pair<std::uint32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    if (at + length > text.size())
        return {lead, 1};
    std::uint32_t code = length == 1   ? lead
                         : length == 2 ? lead & 0x1Fu
                         : length == 3 ? lead & 0x0Fu
                                       : lead & 0x07u;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {lead, 1};
        code = code << 6 | (byte(at + i) & 0x3Fu);
    }
    return {code, length};
}

bool NeedsEscape(std::uint32_t code) {
    return code == 0x7F || code == 0xAD || (code >= 0x600 && code <= 0x604) || code == 0x70F ||
           code == 0x17B4 || code == 0x17B5 || (code >= 0x200C && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202F) || (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF ||
           (code >= 0xFFF0 && code <= 0xFFFF);
}

} // namespace

PsdExportManifest::PsdExportManifest(const PSDExportOptions& options, std::string name,
                                     platform::FolderItem folder)
    : AlbumName(std::move(name)), CloseDocumentsUponCreation(options.CloseDocumentsUponCreation),
      ExportCompleteMessage(kExportComplete), ExportFolder(options.ExportFolder()), Flatten(options.Flatten),
      PSDFilesFolderName(options.PSDFilesFolderName),
      SaveLocation(ExportFolder ? ExportFolder->NativePathText() : std::string()),
      ScriptDataFolder(std::move(folder)), File(ScriptDataFolder.NativePath() / kManifestFileName) {}

JSONItem PsdExportManifest::ToJSON() const {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("albumName", AlbumName);
    json.SetValue("closeDocumentUponCreation", CloseDocumentsUponCreation);
    json.SetValue("exportCompleteMessage", ExportCompleteMessage);
    json.SetValue("flatten", Flatten);
    json.SetValue("platformPathDelimeter", PlatformPathDelimiter);
    json.SetValue("psdFilesFolderName", PSDFilesFolderName);
    json.SetValue("saveLocation", SaveLocation);
    json.SetValue("spreads", ArrayOf(Spreads));
    return json;
}

std::string PsdExportManifest::ToText() const {
    return EscapeForScript(ToJSON().ToString(false));
}

void PsdExportManifest::WriteManifest() const {
    ReplacingFile::WriteWhole(File.NativePath(), ToText());
}

JSONItem PsdExportManifest::ToJSON(const SpreadDescriptor& spread) {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("background", spread.Background);
    json.SetValue("dpi", spread.DPI);
    json.SetValue("height", spread.Height);
    json.SetValue("name", spread.Name);
    json.SetValue("width", spread.Width);
    json.SetValue("areas", ArrayOf(spread.Areas));
    json.SetValue("guides", ArrayOf(spread.Guides));
    // A text box too narrow to measure has no place on the spread: the script could not set it.
    JSONItem texts = JSONItem::MakeArray();
    for (const auto& text : spread.TextItems)
        if (text.Position.size() >= 2)
            texts.Append(ToJSON(text));
    json.SetValue("textItems", std::move(texts));
    return json;
}

JSONItem PsdExportManifest::ToJSON(const AreaDescriptor& area) {
    // The area's own corners stay out: its fill and its pictures carry theirs.
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("name", area.Name);
    json.SetValue("images", ArrayOf(area.Images));
    if (area.FIll)
        json.SetValue("fill", ToJSON(*area.FIll));
    return json;
}

JSONItem PsdExportManifest::ToJSON(const FillDescriptor& fill) {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("color", fill.FillColor);
    json.SetValue("name", fill.Name);
    json.SetValue("opacity", fill.Opacity);
    json.SetValue("area", ToJSON(fill.Area));
    return json;
}

JSONItem PsdExportManifest::ToJSON(const ImageDescriptor& image) {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("blackAndWhite", image.BlackAndWhite);
    json.SetValue("file", image.FilePath);
    json.SetValue("flipHorizontally", image.FlipHorizontally);
    json.SetValue("name", image.Name);
    json.SetValue("opacity", image.Opacity);
    json.SetValue("rotation", image.Rotation);
    json.SetValue("sepia", image.Sepia);
    json.SetValue("xOffset", image.xOffset);
    json.SetValue("yOffset", image.yOffset);
    json.SetValue("zoom", image.Zoom);
    json.SetValue("dropShadow", ToJSON(image.DropShadow));
    json.SetValue("innerStroke", ToJSON(image.Stroke));
    json.SetValue("maskArea", ToJSON(image.MaskArea));
    return json;
}

JSONItem PsdExportManifest::ToJSON(const DropShadowDescriptor& shadow) {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("angle", shadow.Angle);
    json.SetValue("distance", shadow.Distance);
    json.SetValue("opacity", shadow.Opacity);
    json.SetValue("color", shadow.ShadowColor);
    json.SetValue("size", shadow.Size);
    json.SetValue("spread", shadow.Spread);
    return json;
}

JSONItem PsdExportManifest::ToJSON(const StrokeDescriptor& stroke) {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("opacity", stroke.Opacity);
    json.SetValue("color", stroke.StrokeColor);
    json.SetValue("width", stroke.Width);
    return json;
}

JSONItem PsdExportManifest::ToJSON(const TextDescriptor& text) {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("bold", text.Bold);
    json.SetValue("font", text.Font);
    json.SetValue("size", text.FontSize);
    json.SetValue("italic", text.Italic);
    json.SetValue("rotation", text.Rotation);
    json.SetValue("text", text.Text);
    json.SetValue("color", text.TextColor);
    JSONItem position = JSONItem::MakeArray();
    for (const double value : text.Position)
        position.Append(value);
    json.SetValue("position", std::move(position));
    return json;
}

JSONItem PsdExportManifest::ToJSON(const GuideDescriptor& guide) {
    JSONItem json = JSONItem::MakeObject();
    json.SetValue("location", guide.Location);
    json.SetValue("orientation", guide.Orientation);
    return json;
}

JSONItem PsdExportManifest::ToJSON(const CornerArray& corners) {
    JSONItem json = JSONItem::MakeArray();
    for (const auto& corner : corners) {
        JSONItem pair = JSONItem::MakeArray();
        pair.Append(corner[0]);
        pair.Append(corner[1]);
        json.Append(std::move(pair));
    }
    return json;
}

std::string PsdExportManifest::EscapeForScript(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t at = 0; at < json.size();) {
        const auto [code, length] = CodePointAt(json, at);
        if (NeedsEscape(code)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
            out += escaped;
        } else {
            out.append(json.substr(at, length));
        }
        at += length;
    }
    return out;
}
