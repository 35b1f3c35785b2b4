#pragma once
// A picture held by a drawing surface of its own (an OpenGL texture). Core code needs only its size
// and the picture it was made from; the drawing layer that makes textures derives from this.
#include "platform/Picture.h"

#include <memory>

class Texture {
public:
    virtual ~Texture() = default;
    // The size of the picture the texture was made from.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The picture the texture was made from; surfaces without textures draw it instead. Nothing
    // when it has been let go.
    virtual std::shared_ptr<platform::Picture> Picture() const { return nullptr; }
};
