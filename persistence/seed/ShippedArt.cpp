#include "persistence/seed/ShippedArt.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ShippedArt {
namespace {

using platform::Colour;

// A stable number per name, so every build draws the same art.
std::uint32_t Seed(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

int Red(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int Green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(Colour c) {
    return static_cast<int>(c & 0xFF);
}

// The colour made lighter (factor above 1) or darker (below 1).
Colour Shade(Colour c, double factor) {
    const auto channel = [factor](int v) {
        return std::clamp(static_cast<int>(std::lround(v * factor)), 0, 255);
    };
    return platform::RGB(channel(Red(c)), channel(Green(c)), channel(Blue(c)));
}

Colour Mix(Colour a, Colour b, double t) {
    const auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return platform::RGB(channel(Red(a), Red(b)), channel(Green(a), Green(b)), channel(Blue(a), Blue(b)));
}

struct Palette {
    Colour wall;
    Colour floor;
    Colour fabric;
    Colour wood;
};

constexpr std::array<Palette, 6> kPalettes = {{
    {0xE8E0D2, 0xA8784E, 0x4F6D7A, 0x5C4033}, // warm beige, oak, slate blue
    {0xD9DEE0, 0x8C6A4F, 0x8A8D8F, 0x3B3B3B}, // soft grey, walnut, grey
    {0xCFD8C6, 0xB08A62, 0xC9B79C, 0x6B4F3A}, // sage, light oak, linen
    {0xF1ECE4, 0x9C7A5B, 0x7A4E3B, 0x2F2F2F}, // off-white, teak, cognac
    {0xD6E1EA, 0xBF9B73, 0xE3D9C6, 0x8A6A4F}, // pale blue, maple, cream
    {0xEADCCB, 0x7E5A3C, 0x5B6B4E, 0x4A3628}, // sand, dark oak, olive
}};

// One room being drawn: the canvas, its scale and its layout lines.
class RoomPainter {
public:
    RoomPainter(const ShippedPictures::ShippedRoom& room, platform::Graphics& g)
        : mG(g), mScale(static_cast<double>(kRoomWidth) / std::max(1, room.measure.segmentLength)),
          mPalette(kPalettes[Seed(room.name) % kPalettes.size()]),
          mCentre(static_cast<int>((room.measure.left + room.measure.right) / 2 * kRoomWidth)),
          mFloorTop(static_cast<int>(kRoomHeight * 0.76)) {}

    // Pixels for a real length.
    int Px(double units) const { return static_cast<int>(std::lround(units * mScale)); }
    int FloorTop() const { return mFloorTop; }
    int Centre() const { return mCentre; }
    // Where furniture stands: a little in front of the wall.
    int Standing() const { return mFloorTop + Px(10); }
    const Palette& Colours() const { return mPalette; }
    platform::Graphics& G() { return mG; }

    void Wall() {
        // Light falls from the upper left: lighter at the top, and across from left to right.
        for (int y = 0; y < mFloorTop; y += 4) {
            mG.SetForeColor(Shade(mPalette.wall, 1.04 - 0.12 * y / mFloorTop));
            mG.FillRect(0, y, kRoomWidth, 4);
        }
        mG.SetForeColor(0x000000);
        for (int x = 0; x < kRoomWidth; x += 20) {
            mG.SetTransparency(100 - 10.0 * x / kRoomWidth);
            mG.FillRect(x, 0, 20, mFloorTop);
        }
        mG.SetTransparency(0);
        // The skirting board.
        const int board = Px(5);
        mG.SetForeColor(Shade(mPalette.wall, 1.08));
        mG.FillRect(0, mFloorTop - board, kRoomWidth, board);
        mG.SetForeColor(Shade(mPalette.wall, 0.8));
        mG.FillRect(0, mFloorTop - board, kRoomWidth, 4);
    }

    void Floor() {
        for (int y = mFloorTop; y < kRoomHeight; y += 4) {
            const double depth = static_cast<double>(y - mFloorTop) / (kRoomHeight - mFloorTop);
            mG.SetForeColor(Shade(mPalette.floor, 0.82 + 0.3 * depth));
            mG.FillRect(0, y, kRoomWidth, 4);
        }
        // Boards running toward a vanishing point above the floor, their seams darker.
        const int vanishX = kRoomWidth / 2;
        const int vanishY = mFloorTop - kRoomHeight;
        mG.SetForeColor(Shade(mPalette.floor, 0.62));
        mG.SetPenWidth(3);
        // Each seam runs from its place at the bottom edge toward the vanishing point.
        const double shrink = static_cast<double>(mFloorTop - vanishY) / (kRoomHeight - vanishY);
        const int boardWidth = Px(7);
        for (int bottom = vanishX % boardWidth - 2 * kRoomWidth; bottom < 3 * kRoomWidth;
             bottom += boardWidth)
            mG.DrawLine(static_cast<int>(vanishX + (bottom - vanishX) * shrink), mFloorTop, bottom,
                        kRoomHeight);
        mG.SetPenWidth(1);
        // The shadow where the floor meets the wall.
        mG.SetForeColor(0x000000);
        for (int i = 0; i < 12; ++i) {
            mG.SetTransparency(70 + 2.5 * i);
            mG.FillRect(0, mFloorTop + 2 * i, kRoomWidth, 2);
        }
        mG.SetTransparency(0);
    }

    // A soft shadow on the floor under a piece of furniture.
    void FloorShadow(int x, int width) {
        mG.SetForeColor(0x000000);
        for (int i = 0; i < 6; ++i) {
            mG.SetTransparency(88 + 2 * i);
            mG.FillOval(x - 8 * i, Standing() - Px(3) - 3 * i, width + 16 * i, Px(6) + 6 * i);
        }
        mG.SetTransparency(0);
    }

    // A box lit from above: its top face lighter, its lower edge darker.
    void Box(int x, int y, int w, int h, Colour colour, int radius = 0) {
        mG.SetForeColor(colour);
        if (radius > 0)
            mG.FillRoundRect(x, y, w, h, radius, radius);
        else
            mG.FillRect(x, y, w, h);
        mG.SetForeColor(Shade(colour, 1.15));
        mG.FillRect(x + radius / 2, y, std::max(0, w - radius), std::max(2, h / 12));
        mG.SetForeColor(Shade(colour, 0.75));
        mG.FillRect(x + radius / 2, y + h - std::max(2, h / 14), std::max(0, w - radius),
                    std::max(2, h / 14));
    }

    void Legs(int x, int w, int height, Colour colour) {
        const int leg = std::max(6, Px(2));
        Box(x + Px(3), Standing() - height, leg, height, colour);
        Box(x + w - Px(3) - leg, Standing() - height, leg, height, colour);
    }

    void Sofa(int width) {
        const int w = Px(width);
        const int x = mCentre - w / 2;
        const int seatTop = Standing() - Px(18);
        FloorShadow(x, w);
        Legs(x, w, Px(5), mPalette.wood);
        Box(x, Standing() - Px(34), w, Px(18), Shade(mPalette.fabric, 0.9), Px(4));              // back
        Box(x, seatTop, w, Px(13), mPalette.fabric, Px(3));                                      // seat
        Box(x - Px(2), Standing() - Px(25), Px(8), Px(20), Shade(mPalette.fabric, 0.95), Px(3)); // arms
        Box(x + w - Px(6), Standing() - Px(25), Px(8), Px(20), Shade(mPalette.fabric, 0.95), Px(3));
        const int cushions = 3;
        const int cw = (w - Px(12)) / cushions;
        for (int i = 0; i < cushions; ++i)
            Box(x + Px(6) + i * cw + 4, Standing() - Px(31), cw - 8, Px(14), Shade(mPalette.fabric, 1.08),
                Px(4));
        // Two scatter cushions in an accent colour.
        Box(x + Px(8), Standing() - Px(30), Px(16), Px(14), Mix(mPalette.wall, 0xC05A3C, 0.6), Px(4));
        Box(x + w - Px(24), Standing() - Px(30), Px(16), Px(14), Mix(mPalette.wall, 0xC05A3C, 0.6), Px(4));
    }

    void Bed(int width) {
        const int w = Px(width);
        const int x = mCentre - w / 2;
        FloorShadow(x, w);
        Box(x - Px(3), Standing() - Px(52), w + Px(6), Px(52), mPalette.wood, Px(3)); // headboard
        Box(x, Standing() - Px(26), w, Px(20), 0xF4F1EC, Px(2));                      // mattress
        Box(x, Standing() - Px(20), w, Px(14), mPalette.fabric, Px(2));               // cover
        Box(x + Px(6), Standing() - Px(34), w / 2 - Px(9), Px(10), 0xFFFFFF, Px(4));  // pillows
        Box(mCentre + Px(3), Standing() - Px(34), w / 2 - Px(9), Px(10), 0xFFFFFF, Px(4));
        Box(x, Standing() - Px(6), w, Px(6), Shade(mPalette.wood, 0.9)); // frame
        // Bedside tables with lamps.
        for (const int side : {x - Px(28), x + w + Px(6)}) {
            Box(side, Standing() - Px(24), Px(22), Px(24), Shade(mPalette.wood, 1.2));
            Lamp(side + Px(11), Standing() - Px(24), Px(20));
        }
    }

    void Lamp(int centreX, int baseY, int height) {
        Box(centreX - Px(1), baseY - height + Px(8), Px(2), height - Px(8), 0x444444);
        Box(centreX - Px(7), baseY - height, Px(14), Px(9), 0xF3E7CF, Px(2));
    }

    void Plant(int centreX) {
        const int pot = Px(12);
        Box(centreX - pot / 2, Standing() - Px(14), pot, Px(14), 0xB5651D, Px(2));
        mG.SetForeColor(0x3E6B3A);
        for (int i = 0; i < 9; ++i) {
            const int dx = static_cast<int>(std::lround(std::sin(i * 1.7) * Px(10)));
            const int dy = Px(14) + Px(4) * (i % 4);
            mG.FillOval(centreX + dx - Px(5), Standing() - dy - Px(16), Px(10), Px(16));
        }
    }

    void Console(int width, int height) {
        const int w = Px(width);
        const int x = mCentre - w / 2;
        FloorShadow(x, w);
        Legs(x, w, Px(height) - Px(4), Shade(mPalette.wood, 0.8));
        Box(x, Standing() - Px(height), w, Px(4), mPalette.wood);
        Box(x + Px(2), Standing() - Px(height) + Px(4), w - Px(4), Px(height / 3), Shade(mPalette.wood, 1.1));
        // A vase and books on top.
        Box(x + Px(8), Standing() - Px(height) - Px(12), Px(6), Px(12), 0x2F5D62, Px(3));
        Box(x + w - Px(22), Standing() - Px(height) - Px(4), Px(14), Px(4), 0xA23E48);
        Box(x + w - Px(21), Standing() - Px(height) - Px(7), Px(12), Px(3), 0xE0C068);
    }

    void Stairs(bool risingRight) {
        // The lower flight under the gallery, each step 7 units high and 11 deep, with its rail.
        const int steps = 6;
        const int run = Px(11);
        const int rise = Px(7);
        const int start = mCentre - steps * run / 2;
        for (int i = 0; i < steps; ++i) {
            const int x = risingRight ? start + i * run : start + (steps - 1 - i) * run;
            Box(x, Standing() - (i + 1) * rise, run, (i + 1) * rise, Shade(mPalette.wall, 0.93 - 0.01 * i));
            Box(x, Standing() - (i + 1) * rise, run, Px(1.5), mPalette.wood);
        }
        mG.SetForeColor(mPalette.wood);
        mG.SetPenWidth(std::max(4, Px(1.5)));
        const int railRise = Px(34);
        const int first = risingRight ? start : start + steps * run;
        const int last = risingRight ? start + steps * run : start;
        mG.DrawLine(first, Standing() - rise - railRise, last, Standing() - steps * rise - railRise);
        mG.SetPenWidth(1);
    }

    void Door(int left) {
        const int w = Px(36);
        const int h = Px(80);
        Box(left - Px(3), Standing() - h - Px(3) - Px(10), w + Px(6), h + Px(3), Shade(mPalette.wall, 1.1));
        Box(left, Standing() - h - Px(10), w, h, Shade(mPalette.wood, 1.35));
        for (const int top : {Px(8), Px(44)})
            Box(left + Px(6), Standing() - h - Px(10) + top, w - Px(12), Px(30), Shade(mPalette.wood, 1.25));
        mG.SetForeColor(0xC9A54C);
        mG.FillOval(left + w - Px(6), Standing() - Px(10) - h / 2, Px(3), Px(3));
    }

    void Dining(int width) {
        const int w = Px(width);
        const int x = mCentre - w / 2;
        FloorShadow(x - Px(10), w + Px(20));
        // Chairs behind the table, then the table over them.
        for (int i = 0; i < 3; ++i) {
            const int cx = x + w / 6 + i * w / 3 - Px(9);
            Box(cx, Standing() - Px(38), Px(18), Px(20), Shade(mPalette.wood, 0.85), Px(2));
        }
        Box(x, Standing() - Px(30), w, Px(3), mPalette.wood);
        Legs(x, w, Px(27), Shade(mPalette.wood, 0.85));
        // A bowl on the table and a pendant above it.
        Box(mCentre - Px(7), Standing() - Px(34), Px(14), Px(4), 0xD9D4C7, Px(4));
        mG.SetForeColor(0x333333);
        mG.FillRect(mCentre - 2, 0, 4, Px(12));
        Box(mCentre - Px(8), Px(12), Px(16), Px(7), 0x2B2B2B, Px(6));
    }

    void Crib() {
        const int w = Px(54);
        const int h = Px(40);
        const int x = mCentre - w / 2;
        FloorShadow(x, w);
        const Colour white = 0xF7F5F0;
        Box(x, Standing() - h, Px(3), h, white);
        Box(x + w - Px(3), Standing() - h, Px(3), h, white);
        Box(x, Standing() - h, w, Px(3), white);
        Box(x, Standing() - Px(12), w, Px(3), white);
        for (int sx = x + Px(6); sx < x + w - Px(4); sx += Px(4))
            Box(sx, Standing() - h + Px(3), Px(1.5), h - Px(15), white);
        Box(x + Px(3), Standing() - Px(20), w - Px(6), Px(8), mPalette.fabric);
        // A dresser beside it.
        const int dresser = x + w + Px(14);
        Box(dresser, Standing() - Px(34), Px(36), Px(34), Shade(mPalette.wood, 1.6));
        for (int i = 0; i < 3; ++i)
            Box(dresser + Px(2), Standing() - Px(32) + i * Px(10), Px(32), Px(9), Shade(mPalette.wood, 1.7));
    }

private:
    platform::Graphics& mG;
    double mScale;
    Palette mPalette;
    int mCentre;
    int mFloorTop;
};

std::shared_ptr<platform::Picture> Smaller(const platform::Picture& full, int width, int height) {
    auto small = platform::Picture::Create(width, height, 32);
    small->Graphics()->DrawPicture(full, 0, 0, width, height, 0, 0, full.Width(), full.Height());
    return small;
}

} // namespace

std::shared_ptr<platform::Picture> DrawRoom(const ShippedPictures::ShippedRoom& room, bool thumbnail) {
    auto picture = platform::Picture::Create(kRoomWidth, kRoomHeight, 32);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    RoomPainter painter(room, *g);
    painter.Wall();
    painter.Floor();
    const auto& name = room.name;
    if (name.rfind("RoomSofa", 0) == 0) {
        painter.Sofa(84);
        painter.Plant(painter.Centre() + painter.Px(60));
        painter.Lamp(painter.Centre() - painter.Px(58), painter.Standing(), painter.Px(60));
    } else if (name.rfind("RoomBed", 0) == 0) {
        painter.Bed(62);
    } else if (name.rfind("RoomStairs", 0) == 0) {
        painter.Stairs(name != "RoomStairs2");
    } else if (name.rfind("RoomEntry", 0) == 0) {
        painter.Door(painter.Centre() - painter.Px(80));
        painter.Console(40, 31);
    } else if (name.rfind("RoomDining", 0) == 0) {
        painter.Dining(72);
    } else if (name.rfind("RoomNursery", 0) == 0) {
        painter.Crib();
    } else {
        painter.Console(60, 32);
        painter.Plant(painter.Centre() - painter.Px(48));
    }
    if (!thumbnail)
        return picture;
    return Smaller(*picture, kRoomThumbnailWidth, kRoomThumbnailWidth * kRoomHeight / kRoomWidth);
}

std::shared_ptr<platform::Picture> DrawPattern(const std::string& name, bool thumbnail) {
    const int size = thumbnail ? kPatternThumbnailSize : kPatternSize;
    auto picture = platform::Picture::Create(size, size, 32);
    auto g = picture->Graphics();
    const std::uint32_t seed = Seed(name);
    g->SetForeColor(platform::RGB(seed & 0xFF, (seed >> 8) & 0xFF, (seed >> 16) & 0xFF));
    g->FillRect(0, 0, size, size);
    g->SetForeColor(platform::RGB(255 - (seed & 0xFF), 255 - ((seed >> 8) & 0xFF), (seed >> 24) & 0xFF));
    const int step = size / 4;
    for (int y = step / 2; y < size; y += step)
        for (int x = step / 2; x < size; x += step)
            g->FillOval(x - step / 4, y - step / 4, step / 2, step / 2);
    return picture;
}

} // namespace ShippedArt
