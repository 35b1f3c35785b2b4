#pragma once
// The standard push button: a capsule with a centred label and an optional icon at one end. Its
// width is always the caller's (nothing measures the label); a new button is as tall as the medium
// capsule pictures.
#include "platform/Colour.h"
#include "ui/styled/Button.h"
#include "ui/styled/CapsuleButtonStyle.h"

#include <memory>
#include <string>

namespace platform {
class Picture;
}

namespace v7Controls {

class CapsuleButton : public Button {
public:
    // The style becomes the base painter.
    explicit CapsuleButton(std::shared_ptr<ButtonStyle> style);
    // A new capsule painter of that shape, tinted `background`, with text and icon in
    // `foreground`, as the base painter; no hover or down painter.
    CapsuleButton(CapsuleButtonStyle::ButtonShapeEnum shape, platform::Colour background,
                  platform::Colour foreground);

    // Drawn in the middle, never shortened; empty draws no text. Repaints.
    const std::string& Label() const { return mLabel; }
    void SetLabel(std::string label);
    // Drawn at the end the painter names. Repaints.
    const std::shared_ptr<platform::Picture>& Icon() const { return mIcon; }
    void SetIcon(std::shared_ptr<platform::Picture> icon);
    // Kept for callers: the painter always tints the icon with its IconColor.
    bool RecolorIcon() const { return mRecolorIcon; }
    void SetRecolorIcon(bool recolor) { mRecolorIcon = recolor; }

    // The height of the medium capsule pictures (0 when they are missing).
    static int DefaultHeight();

private:
    std::string mLabel;
    std::shared_ptr<platform::Picture> mIcon;
    bool mRecolorIcon = true;
};

} // namespace v7Controls
