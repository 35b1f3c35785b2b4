#pragma once
// What the exports set while they render, and whether an export may start at all: the colour
// profile export pixels are converted to, the full-resolution switch, and the brander's hold on
// exports while its designer shows unapplied changes.
#include "core/drawing/RenderSettings.h"

#include <string>
#include <utility>

class ExportSettings {
public:
    // The profile the running export set; empty when none is set.
    const std::string& Profile() const { return mProfile; }
    void SetProfile(std::string profile) { mProfile = std::move(profile); }

    // The program's one full-resolution switch; the page renderers may also hold it through
    // RenderSettings::FullResolutionScope.
    bool UseFullResolutionImages() const { return RenderSettings::UseFullResolutionImages(); }
    void SetUseFullResolutionImages(bool on) { RenderSettings::SetUseFullResolutionImages(on); }

    // True while the image brander shows its designer, with the message that says why.
    bool DisallowExport() const { return mDisallowExport; }
    void SetDisallowExport(bool on) { mDisallowExport = on; }
    const std::string& DisallowExportMessage() const { return mDisallowExportMessage; }
    void SetDisallowExportMessage(std::string message) { mDisallowExportMessage = std::move(message); }

private:
    std::string mProfile;
    bool mDisallowExport = false;
    std::string mDisallowExportMessage;
};
