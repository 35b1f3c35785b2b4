#pragma once
// A picture in memory: pixels as 0xTTRRGGBB colours (top byte transparency, 0 opaque), with or
// without an alpha channel, and its encoded forms.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Picture {
public:
    // A picture of that size, every pixel opaque black; with `hasAlpha`, fully transparent.
    Picture(int width, int height, bool hasAlpha);
    ~Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);

    int Width() const;
    int Height() const;
    bool HasAlphaChannel() const;

    std::uint32_t Pixel(int x, int y) const;             // 0xTTRRGGBB; 0 outside the picture
    void SetPixel(int x, int y, std::uint32_t ttrrggbb); // ignored outside the picture
    void Fill(std::uint32_t ttrrggbb);

    std::vector<std::uint8_t> EncodePNG() const;
    // quality 1..100; the alpha channel, if any, is dropped.
    std::vector<std::uint8_t> EncodeJPEG(int quality) const;
    // PNG, JPEG or another format the platform reads; nullptr when the bytes are no picture.
    static std::shared_ptr<Picture> Decode(const std::vector<std::uint8_t>& bytes);

private:
    struct Data;
    std::unique_ptr<Data> mData;
};

} // namespace platform
