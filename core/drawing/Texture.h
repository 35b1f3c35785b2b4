#pragma once
// A picture held by a drawing surface of its own (an OpenGL texture). Core code needs only its size;
// the drawing layer that makes textures derives from this.
class Texture {
public:
    virtual ~Texture() = default;
    // The size of the picture the texture was made from.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
