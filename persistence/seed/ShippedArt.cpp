#include "persistence/seed/ShippedArt.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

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

enum class Motif {
    Dots,
    Diamonds,
    Waves,
    Flowers,
    Rings,
    Leaves,
    Fleur,
    Drops,
    Toys,
    Stripes,
    Hearts,
    Flourish,
    Circles,
    Gingham
};

struct PatternLook {
    const char* name;
    Colour ground;
    Colour ink;
    Motif motif;
};

constexpr std::array<PatternLook, 19> kPatternLooks = {{
    {"BackgroundDots", 0xE9DCCB, 0xFFFFFF, Motif::Dots},
    {"BackgroundDiamonds", 0xD8D3CA, 0xA39A8C, Motif::Diamonds},
    {"BackgroundWaves", 0xDCE8EE, 0x8FB3C6, Motif::Waves},
    {"BackgroundWhiteFlowerStars", 0x9BB7C9, 0xFFFFFF, Motif::Flowers},
    {"BackgroundGreenCircleShape", 0xEEF2E4, 0x8DB36B, Motif::Rings},
    {"BackgroundBlueAndCreamLeaves", 0xF3EBD8, 0x6F93B5, Motif::Leaves},
    {"BackgroundWhiteFleur1", 0xB8A48C, 0xFFFFFF, Motif::Fleur},
    {"BackgroundWhiteFleur2", 0x8E9AA6, 0xFFFFFF, Motif::Fleur},
    {"BackgroundRedDots", 0xFBF7F2, 0xC8473D, Motif::Dots},
    {"BackgroundRainDrops", 0xE6EEF4, 0x7EA6C8, Motif::Drops},
    {"BackgroundKids", 0xFFF6E0, 0xE0794F, Motif::Toys},
    {"BackgroundGreenYellow", 0xF4EC9C, 0x9CC46B, Motif::Stripes},
    {"BackgroundGreenHearts", 0xF1F5EA, 0x7FAE62, Motif::Hearts},
    {"BackgroundGreenFleur", 0xE3ECD6, 0x6E9A55, Motif::Fleur},
    {"BackgroundGreenDots", 0xF5F7EF, 0x86B06A, Motif::Dots},
    {"BackgroundFlourish1", 0xEFE6DA, 0xB79E7E, Motif::Flourish},
    {"BackgroundFlourish2", 0xD9E2E6, 0x8EA4AE, Motif::Flourish},
    {"BackgroundCircle", 0xF0EAF2, 0xB59CC0, Motif::Circles},
    {"BackgroundBaby2", 0xFFFFFF, 0xF2C7D3, Motif::Gingham},
}};

// Draws `mark` at the points of a lattice `step` apart (every other row shifted by half a step
// when `offset`), also where the tile wraps, so the tile repeats without seams.
template <typename Mark> void Lattice(int step, bool offset, Mark mark) {
    for (int row = -1; row * step <= kPatternSize + step; ++row)
        for (int x = -step; x <= kPatternSize + step; x += step)
            mark(x + (offset && row % 2 != 0 ? step / 2 : 0), row * step + step / 2);
}

void Heart(platform::Graphics& g, int cx, int cy, int r) {
    g.FillOval(cx - r, cy - r, r + 1, r + 1);
    g.FillOval(cx, cy - r, r + 1, r + 1);
    for (int y = 0; y <= r + 2; ++y) {
        const int half = r - y * r / (r + 2);
        g.DrawLine(cx - half, cy - r / 2 + y + r / 2, cx + half, cy - r / 2 + y + r / 2);
    }
}

void PaintMotif(platform::Graphics& g, Motif motif, Colour ink) {
    constexpr int kStep = kPatternSize / 4; // every lattice divides the tile
    switch (motif) {
    case Motif::Dots:
        Lattice(kStep, true, [&g](int x, int y) { g.FillOval(x - 9, y - 9, 18, 18); });
        break;
    case Motif::Diamonds:
        g.SetPenWidth(3);
        for (int i = -kPatternSize; i <= kPatternSize; i += kStep) {
            g.DrawLine(i, 0, i + kPatternSize, kPatternSize);
            g.DrawLine(i + kPatternSize, 0, i, kPatternSize);
        }
        break;
    case Motif::Waves:
        g.SetPenWidth(4);
        for (int y0 = kStep / 2; y0 < kPatternSize; y0 += kStep / 2)
            for (int x = 0; x < kPatternSize; ++x) {
                const auto wave = [y0](int at) {
                    return y0 +
                           static_cast<int>(std::lround(8 * std::sin(at * 2 * std::numbers::pi / kStep)));
                };
                g.DrawLine(x, wave(x), x + 1, wave(x + 1));
            }
        break;
    case Motif::Flowers:
        Lattice(kStep, true, [&g, ink](int x, int y) {
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * std::numbers::pi / 5;
                g.FillOval(x + static_cast<int>(9 * std::cos(a)) - 6,
                           y + static_cast<int>(9 * std::sin(a)) - 6, 12, 12);
            }
            g.SetForeColor(0xF2D16B);
            g.FillOval(x - 4, y - 4, 8, 8);
            g.SetForeColor(ink);
        });
        break;
    case Motif::Rings:
        g.SetPenWidth(5);
        Lattice(kStep, true, [&g](int x, int y) { g.DrawOval(x - 20, y - 20, 40, 40); });
        break;
    case Motif::Leaves:
        g.SetPenWidth(2);
        Lattice(kStep, true, [&g, ink](int x, int y) {
            g.SetForeColor(ink);
            g.FillOval(x - 16, y - 7, 32, 14);
            g.SetForeColor(Shade(ink, 1.5));
            g.DrawLine(x - 14, y, x + 14, y);
        });
        break;
    case Motif::Fleur:
        Lattice(kStep, true, [&g](int x, int y) {
            g.FillOval(x - 4, y - 18, 8, 22);
            g.FillOval(x - 16, y - 8, 14, 8);
            g.FillOval(x + 2, y - 8, 14, 8);
            g.FillRect(x - 10, y + 4, 20, 3);
            g.FillOval(x - 3, y + 7, 6, 9);
        });
        break;
    case Motif::Drops:
        Lattice(kStep, true, [&g](int x, int y) {
            g.FillOval(x - 7, y - 2, 14, 14);
            for (int i = 0; i < 12; ++i)
                g.DrawLine(x - 6 + i / 2, y + 2 - i, x + 6 - i / 2, y + 2 - i);
        });
        break;
    case Motif::Toys: {
        constexpr std::array<Colour, 4> kToyColours = {0xE0794F, 0x5FA8D3, 0x8CC36B, 0xF2C14E};
        int n = 0;
        Lattice(kStep, true, [&g, &n, kToyColours](int x, int y) {
            g.SetForeColor(kToyColours[static_cast<std::size_t>(n++ % 4)]);
            if (n % 2 == 0)
                g.FillRoundRect(x - 10, y - 10, 20, 20, 6, 6);
            else
                Heart(g, x, y, 9);
        });
        break;
    }
    case Motif::Stripes:
        for (int x = 0; x < kPatternSize; x += kStep / 2)
            g.FillRect(x, 0, kStep / 4, kPatternSize);
        break;
    case Motif::Hearts:
        Lattice(kStep, true, [&g](int x, int y) { Heart(g, x, y, 10); });
        break;
    case Motif::Flourish:
        g.SetPenWidth(3);
        Lattice(kStep, true, [&g](int x, int y) {
            g.DrawOval(x - 22, y - 14, 28, 28);
            g.DrawOval(x - 6, y - 14, 28, 28);
            g.FillOval(x - 3, y - 3, 6, 6);
        });
        break;
    case Motif::Circles:
        g.SetPenWidth(3);
        Lattice(kStep, false, [&g](int x, int y) { g.DrawOval(x - kStep / 2, y - kStep / 2, kStep, kStep); });
        break;
    case Motif::Gingham:
        g.SetTransparency(45);
        for (int i = 0; i < kPatternSize; i += kStep / 2) {
            g.FillRect(i, 0, kStep / 4, kPatternSize);
            g.FillRect(0, i, kPatternSize, kStep / 4);
        }
        g.SetTransparency(0);
        break;
    }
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
    const auto found = std::find_if(kPatternLooks.begin(), kPatternLooks.end(),
                                    [&name](const PatternLook& look) { return name == look.name; });
    const PatternLook look =
        found != kPatternLooks.end() ? *found : PatternLook{"", 0xF2EEE6, 0x8A8A8A, Motif::Dots};
    auto tile = platform::Picture::Create(kPatternSize, kPatternSize, 32);
    const auto g = tile->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(look.ground);
    g->FillRect(0, 0, kPatternSize, kPatternSize);
    g->SetForeColor(look.ink);
    PaintMotif(*g, look.motif, look.ink);
    if (!thumbnail)
        return tile;
    return Smaller(*tile, kPatternThumbnailSize, kPatternThumbnailSize);
}

} // namespace ShippedArt
