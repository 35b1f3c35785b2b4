#include "CanvasFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/design/AlignTool.h"
#include "core/drawing/RenderSettings.h"
#include "core/types/FException.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/RowBands.h"
#include "model/page/CanvasText.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "support/CoresNarrowed.h"
#include "support/PlacedGuidesCanvas.h"
#include "support/RecordingGraphicsContext.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <tuple>

using namespace canvasfixtures;
using testsupport::Placed;

namespace {

using G = GlobalDefs::EnumGuideType;
using testsupport::DrawCall;
using testsupport::RecordingGraphicsContext;

constexpr platform::Colour kBand = 0xDDFF0000;
constexpr platform::Colour kSafe = 0x40F0B0;
constexpr platform::Colour kLine = 0x36ABE9;

// A canvas with guides at the positions the test gives.
using PlacedGuidesCanvas = testsupport::PlacedGuidesCanvas<TestCanvas>;

DrawCall Call(std::string name, std::vector<int> args, platform::Colour colour, int pen = 1) {
    DrawCall call;
    call.name = std::move(name);
    call.args = std::move(args);
    call.colour = colour;
    call.pen = pen;
    return call;
}

std::vector<DrawCall> CallsIn(const RecordingGraphicsContext& g, const std::string& name,
                              platform::Colour colour) {
    std::vector<DrawCall> calls;
    for (const auto& call : g.CallsNamed(name))
        if (call.colour == colour)
            calls.push_back(call);
    return calls;
}
std::vector<std::vector<int>> ArgsOf(const std::vector<DrawCall>& calls) {
    std::vector<std::vector<int>> args;
    for (const auto& call : calls)
        args.push_back(call.args);
    return args;
}

class DrawingTest : public CanvasTest {
protected:
    std::shared_ptr<PlacedGuidesCanvas> Guided(std::vector<std::pair<G, int>> positions) {
        auto canvas = std::make_shared<PlacedGuidesCanvas>();
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
        canvas->SetShowGuides(true);
        canvas->positions = std::move(positions);
        return canvas;
    }

    std::shared_ptr<CanvasContent> page = MakePage(1000, 800);
};

TEST_F(DrawingTest, ThePageFillsTheCanvasAndItsItemsDrawInOrderOverTheWholeArea) {
    page->SetBackgroundColor(Color(0x00123456), {});
    const auto canvas = CanvasShowing(page);
    const auto back = MakeItem({0, 0, 10, 10});
    const auto front = MakeItem({0, 0, 10, 10});
    page->SetChildren({back, nullptr, front}, {});
    RecordingGraphicsContext g;
    canvas->Draw(g, nullptr);

    ASSERT_FALSE(g.calls.empty());
    EXPECT_EQ(g.calls[0], Call("FillRect", {0, 0, 1000, 800}, 0x00123456));
    for (const auto& item : {back, front}) {
        EXPECT_EQ(item->regions,
                  (std::vector<std::optional<platform::Rect>>{platform::Rect{0, 0, 1000, 800}}));
        EXPECT_EQ(item->canvas, canvas.get());
        EXPECT_EQ(item->drawnForExport, std::vector<bool>{false});
    }

    // A part of the canvas: only the items that meet it are drawn, each given the part.
    const auto elsewhere = MakeItem({500, 500, 10, 10});
    page->AddChild(elsewhere, {});
    const Math::AABB part(5, 5, 30, 40);
    canvas->SetExportMode(true);
    canvas->Draw(g, &part);
    EXPECT_EQ(front->regions.back(), (platform::Rect{5, 5, 30, 40}));
    EXPECT_TRUE(front->drawnForExport.back());
    EXPECT_TRUE(elsewhere->regions.empty());
}

TEST_F(DrawingTest, WithoutAPageNothingIsDrawnAndTheLackIsLogged) {
    const auto canvas = std::make_shared<TestCanvas>();
    RecordingGraphicsContext g;
    const int before = LinesContaining("NilObjectError test failed: Page");
    canvas->Draw(g, nullptr);
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(LinesContaining("NilObjectError test failed: Page"), before + 1);
}

TEST_F(DrawingTest, TheCutBandCoversTheWorkAreaOutsideTheCutLines) {
    const auto canvas = Guided({{G::CutTop, 36}, {G::CutBottom, 764}, {G::CutLeft, 36}, {G::CutRight, 964}});
    RecordingGraphicsContext g;
    canvas->Draw(g, nullptr);
    EXPECT_EQ(ArgsOf(CallsIn(g, "FillRect", kBand)),
              (std::vector<std::vector<int>>{
                  {0, 0, 1000, 36}, {0, 764, 1000, 36}, {0, 36, 36, 728}, {964, 36, 36, 728}}));
    EXPECT_TRUE(g.CallsNamed("DrawLine").empty());
}

TEST_F(DrawingTest, SafeLinesSpanTheSafeAreaAndOtherLinesTheWorkArea) {
    // No SafeTop guide: the left safe line starts at 0.
    const auto canvas = Guided({{G::SafeLeft, 150},
                                {G::SafeBottom, 650},
                                {G::SafeRight, 850},
                                {G::Spine, 500},
                                {G::HorizontalCenter, 400}});
    canvas->Aligning().SetTempGuideV(CanvasGuideLine::VerticalGuide(120, 0));
    RecordingGraphicsContext g;
    canvas->Draw(g, nullptr);
    const auto lines = g.CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], Call("DrawLine", {150, 0, 150, 650}, kSafe));
    EXPECT_EQ(lines[1], Call("DrawLine", {150, 650, 850, 650}, kSafe));
    EXPECT_EQ(lines[2], Call("DrawLine", {850, 0, 850, 650}, kSafe));
    EXPECT_EQ(lines[3], Call("DrawLine", {500, 0, 500, 800}, kLine));
    EXPECT_EQ(lines[4], Call("DrawLine", {0, 400, 1000, 400}, kLine));
    // The moved item's guide last, two pixels wide.
    EXPECT_EQ(lines[5], Call("DrawLine", {120, 0, 120, 800}, kLine, 2));
}

TEST_F(DrawingTest, NoGuidesAreDrawnForAnExportOrWhenNotShown) {
    const auto canvas = Guided({{G::CutTop, 36}, {G::SafeLeft, 150}, {G::Spine, 500}});
    for (const auto& [exportMode, show] : {std::pair{true, true}, std::pair{false, false}}) {
        canvas->SetExportMode(exportMode);
        canvas->SetShowGuides(show);
        RecordingGraphicsContext g;
        canvas->Draw(g, nullptr);
        EXPECT_TRUE(CallsIn(g, "FillRect", kBand).empty());
        EXPECT_TRUE(g.CallsNamed("DrawLine").empty());
    }
}

TEST_F(DrawingTest, AFullResolutionRenderUsesACanvasOfItsOwnAndAFlagOfItsThread) {
    const auto canvas = CanvasShowing(page);
    canvas->ScaleToFit(500, 400);
    const auto zone = AddZone(canvas, 0.1, 0.1, 0.5, 0.5);
    // The canvas's copy of the zone, laid out and composed for it.
    const auto placed = Placed(canvas, zone);
    placed->SetLayoutInvalid(false);
    const auto shownPicture = platform::Picture::Create(250, 200, 32);
    placed->SetImagesCache(shownPicture);

    // What the item sees while it is drawn, and what another thread sees meanwhile.
    struct Seen {
        const PageCanvas* canvas = nullptr;
        bool exportMode = false, fullResolution = false, fullResolutionElsewhere = false;
        int canvasWidth = 0, canvasHeight = 0;
    };
    Seen seen;
    class Probe : public RecordingItem {
    public:
        Probe(Seen& seen, OrvixCanvas& shown) : RecordingItem({0, 0, 1, 1}), mSeen(seen), mShown(shown) {}
        void Draw(IGraphicsContext&, const PageCanvas&, bool exportMode, const Math::AABB*) override {
            mSeen.canvas = canvas;
            mSeen.exportMode = exportMode;
            mSeen.fullResolution = RenderSettings::UseFullResolutionImages();
            mSeen.fullResolutionElsewhere = std::async(std::launch::async, [] {
                                                return RenderSettings::UseFullResolutionImages();
                                            }).get();
            mSeen.canvasWidth = mShown.Width();
            mSeen.canvasHeight = mShown.Height();
            if (failing)
                throw FException("the render failed");
        }
        bool failing = false;

    private:
        Seen& mSeen;
        OrvixCanvas& mShown;
    };
    const auto probe = std::make_shared<Probe>(seen, *canvas);
    page->AddChild(probe, {});

    const auto picture = canvas->GetFullResolutionExport();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 1000);
    EXPECT_EQ(picture->Height(), 800);
    EXPECT_NE(seen.canvas, nullptr);
    EXPECT_NE(seen.canvas, canvas.get());
    EXPECT_TRUE(seen.exportMode);
    EXPECT_TRUE(seen.fullResolution);
    EXPECT_FALSE(seen.fullResolutionElsewhere);
    // The shown canvas never changed size, not even during the render.
    EXPECT_EQ(seen.canvasWidth, 500);
    EXPECT_EQ(seen.canvasHeight, 400);
    EXPECT_EQ(canvas->Width(), 500);
    EXPECT_FALSE(canvas->ExportMode());
    EXPECT_FALSE(RenderSettings::UseFullResolutionImages());
    // The zones are as the shown canvas left them, laid out and composed for it, with nothing kept
    // of what was built at the export's size, and nothing to lay out again.
    const auto shown = Placed(canvas, zone);
    EXPECT_EQ(shown->Placement().value_or(ZonePlacement{}).View(), canvas->View());
    EXPECT_FALSE(shown->LayoutInvalid());
    EXPECT_EQ(shown->ImagesCache(), shownPicture);
    EXPECT_EQ(shown->DropShadowCache(), nullptr);
    EXPECT_EQ(shown->Left(), 50);

    // A render that fails leaves nothing switched on.
    probe->failing = true;
    EXPECT_THROW(canvas->GetFullResolutionExport(), FException);
    EXPECT_FALSE(RenderSettings::UseFullResolutionImages());
    EXPECT_EQ(canvas->Width(), 500);
    EXPECT_FALSE(canvas->ExportMode());
}

// A render on a worker lays out and draws copies of its own of the page's zones and frames: the
// canvas showing the page paints it meanwhile, and finds its zone and frame placed, laid out and
// composed as it left them, during the render and after it.
TEST_F(DrawingTest, AFullResolutionRenderOnAWorkerLeavesTheShownZonesAloneWhileTheScreenPaints) {
    const auto canvas = CanvasShowing(page);
    canvas->ScaleToFit(500, 400);
    const auto zone = AddZone(canvas, 0.1, 0.1, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {10, 10, 100, 80});
    const auto placedZone = Placed(canvas, zone);
    const auto placedFrame = Placed(canvas, frame);
    placedZone->SetLayoutInvalid(false);
    const auto shownPicture = platform::Picture::Create(250, 200, 32);
    placedZone->SetImagesCache(shownPicture);
    const auto shown = [&] {
        return std::tuple(placedZone->Left(), placedZone->Top(), placedZone->Width(), placedZone->Height(),
                          placedFrame->Left(), placedFrame->Top(), placedFrame->Width(),
                          placedFrame->Height(), placedZone->LayoutInvalid(), placedZone->ImagesCache(),
                          placedZone->Placement().value_or(ZonePlacement{}).View() == canvas->View());
    };
    const auto before = shown();

    // Holds the render on the worker, in the middle of its drawing, while the screen paints.
    class Gate : public RecordingItem {
    public:
        Gate() : RecordingItem({0, 0, 1, 1}) {}
        void PrepareToDraw(const PageCanvas&) override {}
        void Draw(IGraphicsContext&, const PageCanvas&, bool, const Math::AABB*) override {
            if (platform::IsMainThread())
                return;
            reached.set_value();
            goOn.get_future().wait();
        }
        std::promise<void> reached;
        std::promise<void> goOn;
    };
    const auto gate = std::make_shared<Gate>();
    page->AddChild(gate, {});

    auto render = std::async(std::launch::async, [&] { return canvas->GetFullResolutionExport(); });
    gate->reached.get_future().wait();
    RecordingGraphicsContext g;
    canvas->Draw(g, nullptr);
    const auto during = shown();
    gate->goOn.set_value();
    const auto picture = render.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 1000);
    EXPECT_EQ(during, before);
    EXPECT_EQ(shown(), before);
}

// A render for another view (a thumbnail of the canvas's page, a planner's tile) draws a text of
// its own: the text the canvas shows keeps the picture rendered for it and its place there.
TEST_F(DrawingTest, ARenderForAnotherViewLeavesTheShownTextAsTheCanvasDrewIt) {
    const auto canvas = CanvasShowing(page);
    canvas->ScaleToFit(500, 400);
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    page->AddChild(text, {});
    Placed(canvas, text)->SetPositionAndSize(canvas->View(), 100, 100, 300, 60, {});
    text->SetText("Wedding", {});
    RecordingGraphicsContext g;
    canvas->Draw(g, nullptr);
    const auto placed = Placed(canvas, text);
    const auto drawn = placed->Cache();
    ASSERT_NE(drawn, nullptr);
    const auto shown = [&] { return std::pair(placed->GetPosition(), placed->GetSize()); };
    const auto before = shown();

    EXPECT_TRUE(canvas->RenderToImage(120, -1));
    const auto tile = std::make_shared<OrvixCanvas>();
    tile->SetPage(page);
    EXPECT_TRUE(tile->RenderToImage(200, -1));
    EXPECT_EQ(Placed(canvas, text), placed);
    EXPECT_EQ(placed->Cache(), drawn);
    EXPECT_EQ(shown(), before);
}

} // namespace

namespace {

// Frames of photographs exported at full resolution, whose files are smooth gradients.
class FrameExportTest : public DrawingTest {
protected:
    ~FrameExportTest() override { Image::SetServices({}); }

    // A width x height picture, red and green given for each pixel, blue 128.
    static std::shared_ptr<platform::Picture> Gradient(int width, int height, int (*red)(int x),
                                                       int (*green)(int y)) {
        auto picture = platform::Picture::Create(width, height, 32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture->SetPixel(x, y, platform::RGB(red(x), green(y), 128));
        return picture;
    }

    // The frame of the box in a zone at a tenth of the page, showing a photograph of that size.
    std::shared_ptr<ImageFrame> FramedPhotograph(platform::Rect box, int width, int height) {
        canvas = CanvasShowing(page);
        zone = AddZone(canvas, 0.1, 0.1, 0.5, 0.5);
        const auto frame = AddFrame(canvas, zone, box);
        auto image =
            std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(30, 20, 32),
                                    "IMG_1.jpg", "/photos/IMG_1.jpg", Date::FromUnixSeconds(1767225600));
        image->SetOriginalSize(width, height);
        frame->SetImage(image, {});
        // The canvas's placement stands laid out with the frame at the box, showing the image.
        const auto placed = Placed(canvas, zone);
        placed->Follow(*canvas);
        placed->SetLayoutInvalid(false);
        return frame;
    }

    // Every pixel of the box's width x height on the exported page against the red and green
    // that `expected` gives for it (within `tolerance` levels), and blue 128.
    template <typename Expected>
    void ExpectExported(int width, int height, double tolerance, Expected expected) {
        const auto picture = canvas->GetFullResolutionExport();
        ASSERT_NE(picture, nullptr);
        const auto& pixels = *picture->MBSPicture();
        const auto placed = Placed(canvas, zone);
        const int left = static_cast<int>(placed->Left() * picture->Width() / canvas->Width());
        const int top = static_cast<int>(placed->Top() * picture->Height() / canvas->Height());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto colour = pixels.Pixel(left + x, top + y);
                const auto [red, green] = expected(x, y);
                ASSERT_NEAR(platform::Red(colour), red, tolerance) << x << "," << y;
                ASSERT_NEAR(platform::Green(colour), green, tolerance) << x << "," << y;
                ASSERT_NEAR(platform::Blue(colour), 128, 1) << x << "," << y;
            }
    }

    std::shared_ptr<TestCanvas> canvas;
    std::shared_ptr<DropZone> zone;
};

TEST_F(FrameExportTest, AnExportedFrameIsTheCropResampledOntoThePageWithNothingLeftOut) {
    // The photograph at full resolution is a smooth gradient smaller than its frame, so the export
    // resamples it; every pixel of the frame shows the gradient where it lands, none the page.
    Image::Services services;
    services.LoadFullPicture = [](const std::string&, const std::string&, int, int) {
        return Gradient(
            300, 200, [](int x) { return x * 255 / 299; }, [](int y) { return y * 255 / 199; });
    };
    Image::SetServices(std::move(services));
    FramedPhotograph({0, 0, 450, 300}, 3000, 2000);
    ExpectExported(450, 300, 3, [](int x, int y) { return std::pair(x * 255 / 449, y * 255 / 299); });
}

TEST_F(FrameExportTest, AnEnlargedPhotographIsResampledOnceStraightFromItsFileWhereTheCropSays) {
    // A 120 x 80 photograph in a 300 x 300 frame zoomed to 1.5 and moved left of centre: it is
    // enlarged 5.625 times to cover 675 x 450, of which the frame shows x 120 to 420 and y 75 to
    // 375. The file's pixels come unenlarged and land where that crop puts them.
    std::vector<std::pair<int, int>> decodedAsked;
    int enlargedAsked = 0;
    Image::Services services;
    services.LoadFullPicture = [&](const std::string&, const std::string&, int, int) {
        ++enlargedAsked;
        return platform::Picture::Create(1, 1, 32);
    };
    services.LoadDecodedPicture = [&](const std::string&, const std::string&, int width, int height) {
        decodedAsked.emplace_back(width, height);
        return Gradient(
            120, 80, [](int x) { return 2 * x; }, [](int y) { return 2 * y; });
    };
    Image::SetServices(std::move(services));
    const auto frame = FramedPhotograph({0, 0, 300, 300}, 120, 80);
    frame->SetScale(1.5, {});
    frame->SetCenterX(0.4, {});
    frame->Invalidate(); // as the frame's controls tell the canvas
    // The photograph's point under the centre of each page pixel.
    ExpectExported(300, 300, 2, [](int x, int y) {
        return std::pair(2 * ((120 + x + 0.5) / 5.625 - 0.5), 2 * ((75 + y + 0.5) / 5.625 - 0.5));
    });
    EXPECT_EQ(enlargedAsked, 0);
    EXPECT_EQ(decodedAsked, (std::vector<std::pair<int, int>>{{450, 450}}));
}

// A page picture that draws a shadow as the screen does, from a picture of it.
class ShadowPicturePage : public ImageHelper::LargePictureObject {
public:
    using LargePictureObject::LargePictureObject;
    bool DrawCoverage(int, int, int, int, const std::function<const std::uint8_t*(int)>&,
                      platform::Colour) override {
        ++declined;
        return false;
    }
    int declined = 0;
};

TEST_F(FrameExportTest, AnExportedDropShadowHasThePixelsOfTheShadowPicture) {
    // Zones of one frame and of several, over a page colour, their shadows blurred by nothing, a
    // few pixels (a Gaussian) and many (box passes), one cast off the page's edge, one faint:
    // composited straight from the blurred opacities, every pixel is what the shadow's picture
    // composited gives.
    canvas = CanvasShowing(page);
    page->SetBackgroundColor(Color(0x40A0C0), {});
    struct Shadow {
        double left, top, blur, amount, distance;
        int frames;
    };
    const Shadow shadows[] = {{0.05, 0.05, 0, 1, 0.01, 1},
                              {0.35, 0.05, 0.004, 0.6, 0.02, 1},
                              {0.65, 0.05, 0.03, 0.8, 0.03, 3},
                              {0.05, 0.55, 0.012, 0.3, 0.0, 2},
                              {0.62, 0.6, 0.05, 0.9, 0.2, 1}};
    for (const auto& shadow : shadows) {
        const auto zone = AddZone(canvas, shadow.left, shadow.top, 0.28, 0.38);
        for (int f = 0; f < shadow.frames; ++f)
            AddFrame(canvas, zone, {10 + 60 * f, 10 + 25 * f, 50, 70});
        zone->SetDropShadowAmount(shadow.amount, {});
        zone->SetDropShadowBlur(shadow.blur, {});
        zone->SetDropShadowDistance(shadow.distance, {});
        zone->SetDropShadowColor(Color(0x301008), {});
        const auto placed = Placed(canvas, zone);
        placed->Follow(*canvas);
        placed->SetLayoutInvalid(false);
    }
    canvas->SetExportMode(true);
    const auto draw = [&](ImageHelper::LargePictureObject& into) {
        canvas->Draw(into, nullptr);
        return into.MBSPicture();
    };
    // Laid out by a first drawing, then drawn both ways.
    ImageHelper::LargePictureObject first(canvas->Width(), canvas->Height(), ImageHelper::ImageFormatRGB);
    draw(first);
    ImageHelper::LargePictureObject straight(canvas->Width(), canvas->Height(), ImageHelper::ImageFormatRGB);
    ShadowPicturePage pictured(canvas->Width(), canvas->Height(), ImageHelper::ImageFormatRGB);
    draw(straight);
    draw(pictured);
    ASSERT_EQ(pictured.declined, static_cast<int>(std::size(shadows)))
        << "a shadow was not drawn from its picture";
    const auto& a = *straight.MBSPicture();
    const auto& b = *pictured.MBSPicture();
    int shadowed = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
            shadowed += a.Pixel(x, y) != 0x40A0C0u ? 1 : 0;
        }
    EXPECT_GT(shadowed, a.Width() * a.Height() / 10) << "the shadows were not drawn";
}

// A spread of three zones, each a frame of a photograph of its own, exported at full resolution
// from files read by a loader that sees how many reads run at once: each read waits a while for
// the others to come in beside it, which reads made one after another never do.
class PageReadAheadTest : public FrameExportTest {
protected:
    static constexpr int kFrames = 3;

    PageReadAheadTest() {
        canvas = CanvasShowing(page);
        for (int i = 0; i < kFrames; ++i) {
            zones.push_back(AddZone(canvas, 0.05 + 0.3 * i, 0.1, 0.25, 0.5));
            const auto frame = AddFrame(canvas, zones.back(), {0, 0, 250, 400});
            const auto name = "IMG_" + std::to_string(i) + ".jpg";
            auto image =
                std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(30, 20, 32),
                                        name, "/photos/" + name, Date::FromUnixSeconds(1767225600));
            image->SetOriginalSize(3000, 2000);
            frame->SetImage(image, {});
            const auto placed = Placed(canvas, zones.back());
            placed->Follow(*canvas);
            placed->SetLayoutInvalid(false);
        }
        Image::Services services;
        services.LoadDecodedPicture = [this](const std::string& path, const std::string&, int width,
                                             int height) { return Read(path, width, height); };
        Image::SetServices(std::move(services));
    }

    static platform::Colour ColourOf(int frame) {
        return 0x102030u + 0x302010u * static_cast<unsigned>(frame);
    }

    std::shared_ptr<platform::Picture> Read(const std::string& path, int width, int height) {
        std::unique_lock lock(mutex);
        ++reads;
        readers.push_back(std::this_thread::get_id());
        most = std::max(most, ++reading);
        met.notify_all();
        met.wait_until(lock, deadline, [&] { return most >= kFrames && shadowsDrawn >= shadowsAwaited; });
        if (path == heldBack)
            met.wait_until(lock, deadline, [&] { return framesDrawn >= kFrames - 1; });
        const bool failing = path == throwing;
        lock.unlock();
        if (!failing)
            std::this_thread::sleep_for(std::chrono::milliseconds(slowness));
        lock.lock();
        --reading;
        if (failing)
            throw FException("the disk failed");
        if (path == gone)
            return nullptr;
        const int frame = path[std::string("/photos/IMG_").size()] - '0';
        auto picture = platform::Picture::Create(width, height, 32);
        const auto g = picture->Graphics();
        g->SetForeColor(ColourOf(frame));
        g->FillRect(0, 0, width, height);
        given.push_back(picture);
        ++finished;
        heldBackRead = heldBackRead || path == heldBack;
        return picture;
    }

    // Every zone with a drop shadow cast onto the page.
    void CastShadows() {
        for (const auto& zone : zones) {
            zone->SetDropShadowAmount(0.7, {});
            zone->SetDropShadowBlur(0.01, {});
            zone->SetDropShadowDistance(0.02, {});
            zone->SetDropShadowColor(Color(0x201008), {});
        }
    }

    // The colour exported at the middle of the zone's frame.
    platform::Colour ExportedAt(const ImageHelper::LargePictureObject& picture, int frame) const {
        const auto placed = Placed(canvas, zones[static_cast<std::size_t>(frame)]);
        const double scale = static_cast<double>(picture.Width()) / canvas->Width();
        return picture.MBSPicture()->Pixel(static_cast<int>((placed->Left() + 125) * scale),
                                           static_cast<int>((placed->Top() + 200) * scale)) &
               0xFFFFFFu;
    }

    std::vector<std::shared_ptr<DropZone>> zones;
    std::mutex mutex;
    std::condition_variable met;
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int reads = 0;
    int reading = 0;
    int most = 0;
    int slowness = 0;
    std::string gone;
    std::string throwing;
    std::vector<std::weak_ptr<platform::Picture>> given;
    std::vector<std::thread::id> readers;
    // Reads that returned a picture; shadows the page drew; the reads hold until that many are.
    int finished = 0;
    int shadowsDrawn = 0;
    int shadowsAwaited = 0;
    // The photograph whose read holds until the other frames are drawn (or a while passed), and
    // the frames drawn before it came.
    std::string heldBack;
    bool heldBackRead = false;
    int framesDrawn = 0;
    int drawnBeforeHeldBack = 0;
};

TEST_F(PageReadAheadTest, APageDrawnForAFileHasItsFramesReadSideBySideEachOnceAndLetGoAfter) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    RenderSettings::DeliveryScope delivery;
    const auto picture = canvas->GetFullResolutionExport();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(most, kFrames) << "the frames' photographs are read at once";
    EXPECT_EQ(reads, kFrames) << "each photograph is read once, at the size its frame draws it";
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(ExportedAt(*picture, frame), ColourOf(frame)) << frame;
    EXPECT_TRUE(delivery.Unreadable().empty());
    for (const auto& read : given)
        EXPECT_TRUE(read.expired()) << "a picture read ahead is let go of once the page is drawn";
}

// An export's page that notes on which threads its pictures are resampled to their frames.
class FitRecordingPage : public ImageHelper::LargePictureObject {
public:
    using LargePictureObject::LargePictureObject;
    PictureFitter Fitter() const override {
        return [this, fit = LargePictureObject::Fitter()](const platform::Picture& picture,
                                                          const platform::Rect& source, platform::Size size,
                                                          platform::Size bound) {
            {
                const std::lock_guard lock(mutex);
                threads.push_back(std::this_thread::get_id());
            }
            return fit(picture, source, size, bound);
        };
    }
    mutable std::mutex mutex;
    mutable std::vector<std::thread::id> threads;
};

TEST_F(PageReadAheadTest, EachPhotographIsResampledToItsFrameOnTheThreadThatReadItAndThePagePlacesIt) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    canvas->SetExportMode(true);
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    RenderSettings::DeliveryScope delivery;
    FitRecordingPage exported(canvas->Width(), canvas->Height(), ImageHelper::ImageFormatRGB);
    canvas->Draw(exported, nullptr);
    EXPECT_EQ(reads, kFrames);
    // A photograph no one had begun when the page reached its frame is read there and drawn as
    // read; each one read ahead is resampled by the thread that read it: a worker, or the page's
    // own while it worked for the pool.
    auto byWorkers = readers;
    std::erase(byWorkers, std::this_thread::get_id());
    std::ranges::sort(byWorkers);
    auto fitters = exported.threads;
    EXPECT_GE(fitters.size(), static_cast<std::size_t>(kFrames - 1));
    const auto byPage = std::erase(fitters, std::this_thread::get_id());
    EXPECT_LE(byPage, readers.size() - byWorkers.size());
    std::ranges::sort(fitters);
    EXPECT_EQ(fitters, byWorkers) << "a photograph was not resampled where it was read";
    const auto& pixels = *exported.MBSPicture();
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto placed = Placed(canvas, zones[static_cast<std::size_t>(frame)]);
        EXPECT_EQ(
            pixels.Pixel(static_cast<int>(placed->Left()) + 125, static_cast<int>(placed->Top()) + 200) &
                0xFFFFFFu,
            ColourOf(frame))
            << frame;
    }
    EXPECT_TRUE(delivery.Unreadable().empty());
}

// An export's page that tells the test each time a photograph resampled to its frame is placed
// through a frame's clip, and each time a shadow is about to be cast.
class FramePlacingPage : public ImageHelper::LargePictureObject {
public:
    FramePlacingPage(
        int width, int height, std::function<void()> placed, std::function<void()> casting = [] {})
        : LargePictureObject(width, height, ImageHelper::ImageFormatRGB), mPlaced(std::move(placed)),
          mCasting(std::move(casting)) {}
    std::shared_ptr<IGraphicsContext> Clip(int x, int y, int w, int h) override {
        return std::make_shared<PlacingClip>(MBSPicture(), x, y, w, h, mPlaced);
    }
    bool DrawCoverage(int x, int y, int width, int height, const std::function<const std::uint8_t*(int)>& row,
                      platform::Colour colour) override {
        mCasting();
        return LargePictureObject::DrawCoverage(x, y, width, height, row, colour);
    }

private:
    class PlacingClip : public LargePictureObject {
    public:
        PlacingClip(const std::shared_ptr<ImageHelper::PixelStore>& pixels, int x, int y, int w, int h,
                    std::function<void()> placed)
            : LargePictureObject(pixels, x, y, w, h), mPlaced(std::move(placed)) {}
        using LargePictureObject::DrawPicture;
        void DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth,
                         int destHeight, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight) override {
            LargePictureObject::DrawPicture(source, destX, destY, destWidth, destHeight, sourceX, sourceY,
                                            sourceWidth, sourceHeight);
            mPlaced();
        }

    private:
        std::function<void()> mPlaced;
    };

    std::function<void()> mPlaced;
    std::function<void()> mCasting;
};

// An export's page that tells the test each time a shadow is cast onto it, and how many
// photographs had been read by then.
class ShadowNotingPage : public ImageHelper::LargePictureObject {
public:
    ShadowNotingPage(int width, int height, std::function<void()> cast)
        : LargePictureObject(width, height, ImageHelper::ImageFormatRGB), mCast(std::move(cast)) {}
    bool DrawCoverage(int x, int y, int width, int height, const std::function<const std::uint8_t*(int)>& row,
                      platform::Colour colour) override {
        mCast();
        return LargePictureObject::DrawCoverage(x, y, width, height, row, colour);
    }

private:
    std::function<void()> mCast;
};

TEST_F(PageReadAheadTest, EveryZonesShadowIsCastWhileThePhotographsAreStillRead) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    CastShadows();
    // The reads hold until every shadow is cast (or a while passed): a page that waits for its
    // first photograph before it casts the next zone's shadow casts it only after the wait.
    shadowsAwaited = kFrames;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::vector<int> readBefore;
    canvas->SetExportMode(true);
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    ShadowNotingPage exported(canvas->Width(), canvas->Height(), [&] {
        const std::lock_guard lock(mutex);
        readBefore.push_back(finished);
        ++shadowsDrawn;
        met.notify_all();
    });
    canvas->Draw(exported, nullptr);
    EXPECT_EQ(readBefore, std::vector<int>(kFrames, 0)) << "a shadow waited for a photograph";
    EXPECT_EQ(reads, kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(ExportedAt(exported, frame), ColourOf(frame)) << frame;
}

TEST_F(PageReadAheadTest, AZoneOverAnEarlierOneCastsItsShadowAndPlacesItsFrameOverThatOneAsOnOneCore) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    CastShadows();
    // The second zone overlaps the first, lower, so its frame and the blur of its shadow's upper
    // edge fall on the first one's frame; the third stands apart. The first photograph comes last.
    zones[1]->SetLeftPercent(0.22, {});
    zones[1]->SetTopPercent(0.2, {});
    for (const auto& zone : zones) {
        const auto placed = Placed(canvas, zone);
        placed->Follow(*canvas);
        placed->SetLayoutInvalid(false);
    }
    canvas->SetExportMode(true);
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    const auto draw = [&] {
        auto picture = std::make_shared<FramePlacingPage>(canvas->Width(), canvas->Height(), [&] {
            const std::lock_guard lock(mutex);
            ++framesDrawn;
            met.notify_all();
        });
        canvas->Draw(*picture, nullptr);
        return picture;
    };
    // Laid out by a first drawing, then drawn both ways.
    deadline = std::chrono::steady_clock::now();
    draw();
    most = 0;
    framesDrawn = 0;
    heldBack = "/photos/IMG_0.jpg";
    deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    const auto everyCore = draw();
    heldBack.clear();
    ASSERT_EQ(most, kFrames) << "the photographs were not read side by side";
    deadline = std::chrono::steady_clock::now();
    const auto oneCore = [&] {
        const testsupport::CoresNarrowed narrowed(1);
        return narrowed.Narrowed() ? draw() : nullptr;
    }();
    ASSERT_NE(oneCore, nullptr);
    const auto& a = *everyCore->MBSPicture();
    const auto& b = *oneCore->MBSPicture();
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
    // The first frame's pixels that neither photograph gave: the second zone's shadow over it.
    const auto first = Placed(canvas, zones[0]);
    int shaded = 0;
    for (int y = static_cast<int>(first->Top()); y < static_cast<int>(first->Top()) + 400; ++y)
        for (int x = static_cast<int>(first->Left()); x < static_cast<int>(first->Left()) + 250; ++x) {
            const auto colour = a.Pixel(x, y) & 0xFFFFFFu;
            shaded += colour != ColourOf(0) && colour != ColourOf(1) ? 1 : 0;
        }
    EXPECT_GT(shaded, 0) << "the second zone's shadow does not fall on the first frame";
}

TEST_F(PageReadAheadTest, AFrameWhosePhotographComesFirstIsPlacedWhileAnEarlierOneIsStillRead) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    // The first frame's photograph comes only once the others are placed (or a while passed),
    // read by a worker: the page casts its first shadow once every read has begun.
    CastShadows();
    heldBack = "/photos/IMG_0.jpg";
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    canvas->SetExportMode(true);
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    FramePlacingPage exported(
        canvas->Width(), canvas->Height(),
        [&] {
            const std::lock_guard lock(mutex);
            ++framesDrawn;
            drawnBeforeHeldBack += heldBackRead ? 0 : 1;
            met.notify_all();
        },
        [&] {
            std::unique_lock lock(mutex);
            met.wait_until(lock, deadline, [&] { return most >= kFrames; });
        });
    canvas->Draw(exported, nullptr);
    EXPECT_EQ(framesDrawn, kFrames);
    EXPECT_EQ(drawnBeforeHeldBack, kFrames - 1) << "a frame waited for the photograph of one before it";
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(ExportedAt(exported, frame), ColourOf(frame)) << frame;
}

// An export's page whose resample of a photograph to its frame first runs a piece of work split
// across the pool, each part noting its thread and, taken by any other thread than the page's
// own, holding until the page's own thread has run a part (or a while passed).
class PoolSplittingPage : public ImageHelper::LargePictureObject {
public:
    PoolSplittingPage(int width, int height, std::thread::id page)
        : LargePictureObject(width, height, ImageHelper::ImageFormatRGB), mPage(page) {}
    PictureFitter Fitter() const override {
        return [this, fit = LargePictureObject::Fitter()](const platform::Picture& picture,
                                                          const platform::Rect& source, platform::Size size,
                                                          platform::Size bound) {
            ImageHelper::ForRowBands(1024, true, [this](int, int) {
                std::unique_lock lock(mutex);
                if (std::this_thread::get_id() == mPage) {
                    byPage = true;
                    joined.notify_all();
                    return;
                }
                joined.wait_until(lock, deadline, [&] { return byPage; });
            });
            return fit(picture, source, size, bound);
        };
    }
    mutable std::mutex mutex;
    mutable std::condition_variable joined;
    mutable bool byPage = false;
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(2);

private:
    std::thread::id mPage;
};

TEST_F(PageReadAheadTest, ThePagesThreadWorksOnThePhotographsResampleWhileItWaitsForIt) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    canvas->SetExportMode(true);
    const RenderSettings::ThreadFullResolutionScope fullResolution;
    PoolSplittingPage exported(canvas->Width(), canvas->Height(), std::this_thread::get_id());
    canvas->Draw(exported, nullptr);
    EXPECT_TRUE(exported.byPage) << "the page's thread only waited while the pool resampled";
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(ExportedAt(exported, frame), ColourOf(frame)) << frame;
}

TEST_F(PageReadAheadTest, APhotographThatCannotBeReadAheadIsReportedAndTheOtherFramesStillDraw) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    gone = "/photos/IMG_1.jpg";
    RenderSettings::DeliveryScope delivery;
    const auto picture = canvas->GetFullResolutionExport();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(most, kFrames);
    EXPECT_EQ(delivery.Unreadable(), std::vector<std::string>{gone});
    EXPECT_EQ(ExportedAt(*picture, 0), ColourOf(0));
    EXPECT_EQ(ExportedAt(*picture, 2), ColourOf(2));
}

TEST_F(PageReadAheadTest, OnOneCoreTheDrawReadsEachPhotographItselfAsItReachesItsFrame) {
    const testsupport::CoresNarrowed oneCore(1);
    ASSERT_TRUE(oneCore.Narrowed());
    deadline = std::chrono::steady_clock::now();
    const auto picture = canvas->GetFullResolutionExport();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(most, 1) << "nothing is read ahead, and no more held, where no core is free for it";
    EXPECT_EQ(reads, kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(ExportedAt(*picture, frame), ColourOf(frame)) << frame;
}

TEST_F(PageReadAheadTest, ARenderThatFailsLeavesNoReadRunningOnAWorker) {
    if (platform::UsableCores() < kFrames + 1)
        GTEST_SKIP() << "fewer cores than frames and the page's own thread";
    // The first frame's read fails at once while the others still read.
    throwing = "/photos/IMG_0.jpg";
    slowness = 200;
    EXPECT_THROW(canvas->GetFullResolutionExport(), FException);
    const std::lock_guard lock(mutex);
    EXPECT_EQ(reading, 0) << "the render returned while a worker still read for it";
    EXPECT_EQ(reads, kFrames);
}

} // namespace
