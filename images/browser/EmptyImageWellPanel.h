#pragma once
// What an image well shows instead of its grid while it holds no images: a white area with the
// "Start New Project" picture 20 pixels in from the left edge, vertically centred, and the "Click
// to Add Photos" picture 5 below the top with its right edge 140 in from the right edge, washed
// over with translucent blue while IsDropReady. The panel only paints; its owner takes the drags
// and drops, sets IsDropReady and repaints. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

class Texture;

class EmptyImageWellPanel : public FlatUIObject {
public:
    inline static constexpr int kDropPictureLeft = 20;
    inline static constexpr int kAddPhotosRightInset = 140;
    inline static constexpr int kAddPhotosTop = 5;

    EmptyImageWellPanel();

    // A plain flag: whoever changes it repaints the panel.
    bool IsDropReady = false;

    // Made from the shipped picture at the first read after none was set.
    std::shared_ptr<Texture> AddPhotosTexture();
    void SetAddPhotosTexture(std::shared_ptr<Texture> texture) { mAddPhotosTexture = std::move(texture); }
    std::shared_ptr<Texture> DropTexture();
    void SetDropTexture(std::shared_ptr<Texture> texture) { mDropTexture = std::move(texture); }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<Texture> mAddPhotosTexture;
    std::shared_ptr<Texture> mDropTexture;
};
