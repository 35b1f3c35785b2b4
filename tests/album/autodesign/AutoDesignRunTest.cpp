// The automatic design run: the gate and the one confirmation, the page count and the pages it
// fills, every chosen image placed once in capture order, the rating trim, groups with spreads of
// their own (and those that found none), the cover and the frame shapes.
#include "album/autodesign/AutoDesignRun.h"
#include "AutoDesignFixture.h"
#include "album/autodesign/CaptureTimeClustering.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/ScriptedDialogs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

using namespace autodesignfixtures;

namespace {

using Run = AutoDesignRun;

double TimeKey(const Image& image) {
    const auto& date = image.CaptureDate();
    return date ? date->TotalSeconds() : std::numeric_limits<double>::infinity();
}

class AutoDesignRunTest : public AutoDesignTest {
protected:
    AutoDesignRunTest() : album(OpenAlbum(Size(24, 12))) {}

    // The images of each page of the album, in page order.
    std::vector<Images> PlacedByPage() const {
        std::vector<Images> pages;
        for (const auto& page : album->Pages) {
            Images images;
            for (const auto& zone : ZonesOf(*page))
                for (const auto& image : ImagesOf(*zone))
                    if (image)
                        images.push_back(image);
            pages.push_back(images);
        }
        return pages;
    }

    Run::Result Design(int pageCount, int totalImages, Run::AspectRatios ratios = Run::AspectRatios::Mixed) {
        return Run::Design(ProjectManager::Instance(), *album,
                           {pageCount, totalImages, Run::Style::Album, ratios, nullptr}, [this] {
                               ++questions;
                               return answer;
                           });
    }

    std::shared_ptr<Album> album;
    int questions = 0;
    bool answer = true;
};

// `count` shots spread over `days` days, some minutes apart within a day, with ratings 0 to 5.
Images ShotsOverDays(int count, int days) {
    Images images;
    for (int i = 0; i < count; ++i) {
        const int day = i * days / count;
        images.push_back(Shot(kNewYear2026 + day * 86400 + 3600 * 10 + i * 97, i % 6));
    }
    return images;
}

TEST_F(AutoDesignRunTest, SpreadsHoldEveryChosenImageOnceInCaptureOrder) {
    struct Case {
        const char* name;
        std::function<Images()> images;
        int pageCount;
        int totalImages;
        int maxPages;
        int passes;
    };
    const Case cases[] = {
        {"three days", [] { return ShotsOverDays(60, 3); }, 20, 60, 0, 10},
        {"undated",
         [] {
             auto images = ShotsOverDays(10, 2);
             for (int i = 0; i < 5; ++i)
                 images.push_back(Shot(std::nullopt, 3));
             return images;
         },
         6, 15, 0, 3},
        {"single image", [] { return Images{Shot(kNewYear2026, 4)}; }, 2, 1, 0, 1},
        {"more pages than the print size allows", [] { return ShotsOverDays(60, 3); }, 40, 60, 10, 5},
        {"before 1904",
         [] {
             auto images = ShotsOverDays(10, 2);
             for (int i = 0; i < 4; ++i)
                 images.push_back(Shot(kBefore1904 + i, 2));
             return images;
         },
         8, 14, 0, 4},
        // Each photograph fills a spread alone: the other pages are not made.
        {"more spreads than images", [] { return ShotsOverDays(3, 1); }, 20, 3, 0, 3},
    };
    for (const auto& c : cases) {
        ProjectManager::Instance().ImageRecords().SetImages({});
        album->Pages.clear();
        album->PrintSize()->MaxPages = c.maxPages;
        const auto images = c.images();

        const auto result = Design(c.pageCount, c.totalImages);

        EXPECT_EQ(result.Status, Run::Outcome::Designed) << c.name;
        EXPECT_EQ(result.Passes, c.passes) << c.name;
        EXPECT_EQ(album->Pages.size(), static_cast<std::size_t>(c.passes)) << c.name;
        const auto pages = PlacedByPage();
        std::multiset<std::shared_ptr<Image>> placed;
        double latest = -std::numeric_limits<double>::infinity();
        for (const auto& page : pages) {
            double earliest = std::numeric_limits<double>::infinity();
            double last = -std::numeric_limits<double>::infinity();
            for (const auto& image : page) {
                placed.insert(image);
                earliest = std::min(earliest, TimeKey(*image));
                last = std::max(last, TimeKey(*image));
            }
            if (!page.empty()) {
                EXPECT_LE(latest, earliest) << c.name << ": a page holds images taken before the page ahead";
                latest = last;
            }
        }
        EXPECT_EQ(placed, std::multiset<std::shared_ptr<Image>>(images.begin(), images.end())) << c.name;
        for (const auto& image : images) {
            if (TimeKey(*image) == std::numeric_limits<double>::infinity()) {
                EXPECT_FALSE(image->CaptureDate().has_value()) << c.name;
            }
        }
    }
}

// A wedding of 204 photographs (24 MP photographs beside 1600 x 1200 phone snapshots, most of them
// taken in one busy hour, one damaged) designed on 40 pages: every spread holds its fair share
// in capture order, no zone of several frames runs across the fold, a snapshot is not the main
// image while a photograph large enough is on the spread, and the damaged photograph is left out.
TEST_F(AutoDesignRunTest, ManyPhotographsAreSpreadEvenlyInCaptureOrderAndPrintSharp) {
    Images shoot;
    std::shared_ptr<Image> damaged;
    for (int i = 0; i < 204; ++i) {
        // 150 in the hour of the ceremony, 50 at the party in the evening, 4 the day after.
        const std::int64_t at = i < 150   ? 14 * 3600 + i * 20
                                : i < 200 ? 20 * 3600 + (i - 150) * 60
                                          : 86400 + 10 * 3600 + (i - 200) * 3600;
        auto image = Shot(kNewYear2026 + at, i % 6);
        // Phone snapshots: sharp in a small frame, soft in a page-sized one.
        if (i % 5 == 2)
            image->SetOriginalSize(1600, 1200);
        else
            image->SetOriginalSize(6000, 4000);
        if (i == 77) {
            image->SetDamage("Premature end of JPEG file");
            damaged = image;
        }
        shoot.push_back(image);
    }

    const auto result = Design(40, 204);
    ASSERT_EQ(result.Status, Run::Outcome::Designed);
    ASSERT_EQ(album->Pages.size(), 20u);
    const double share = 203.0 / 20;
    double latest = -std::numeric_limits<double>::infinity();
    std::size_t placed = 0;
    for (std::size_t spread = 0; spread < album->Pages.size(); ++spread) {
        SCOPED_TRACE("spread " + std::to_string(spread + 1));
        auto zones = ZonesOf(*album->Pages[spread]);
        std::stable_sort(zones.begin(), zones.end(), [](const auto& a, const auto& b) {
            return a->LeftPercent() != b->LeftPercent() ? a->LeftPercent() < b->LeftPercent()
                                                        : a->TopPercent() < b->TopPercent();
        });
        Images onSpread;
        // A zone of one frame beside others is a large frame (the main image's or a page's).
        Images inLargeFrames;
        bool largePhotoInSmallFrame = false;
        for (const auto& zone : zones) {
            const bool large = zones.size() > 1 && zone->ImageFrames().size() == 1;
            for (const auto& frame : zone->ImageFrames())
                if (const auto image = frame->GetImage()) {
                    if (large)
                        inLargeFrames.push_back(image);
                    else if (image->Width() == 6000)
                        largePhotoInSmallFrame = true;
                }
        }
        for (const auto& zone : zones) {
            if (zone->ImageFrames().size() > 1) {
                EXPECT_TRUE(zone->RightPercent() <= 0.5 + 1e-9 || zone->LeftPercent() >= 0.5 - 1e-9)
                    << "a zone of " << zone->ImageFrames().size() << " frames runs across the fold";
            }
            for (const auto& frame : zone->ImageFrames()) {
                const auto image = frame->GetImage();
                ASSERT_TRUE(image);
                EXPECT_NE(image, damaged) << "the damaged photograph was placed";
                onSpread.push_back(image);
            }
        }
        placed += onSpread.size();
        EXPECT_GE(static_cast<double>(onSpread.size()), std::floor(share * 0.75));
        EXPECT_LE(static_cast<double>(onSpread.size()), std::ceil(share * 1.25));
        // Read left page to right page, the photographs come in the order they were taken (the
        // main image, set apart in its own frame, and the snapshots that gave a larger frame up to
        // a sharper photograph aside), and after those of the spread before.
        double last = -std::numeric_limits<double>::infinity();
        for (const auto& image : onSpread) {
            EXPECT_GE(TimeKey(*image), latest) << "taken before a photograph of the spread ahead";
            if (std::find(inLargeFrames.begin(), inLargeFrames.end(), image) != inLargeFrames.end() ||
                image->Width() != 6000)
                continue;
            EXPECT_GE(TimeKey(*image), last) << "out of capture order";
            last = TimeKey(*image);
        }
        for (const auto& image : onSpread)
            latest = std::max(latest, TimeKey(*image));
        for (const auto& image : inLargeFrames)
            if (largePhotoInSmallFrame) {
                EXPECT_EQ(image->Width(), 6000) << "a snapshot fills a large frame beside a large photograph";
            }
    }
    EXPECT_EQ(placed, 203u);
}

// Every pair of frames of each page at print size: no frame holds a photograph that prints soft
// in it while a smaller frame holds one that would print sharp there.
void ExpectSharpPhotographsInTheLargerFrames(const std::shared_ptr<Album>& album, int& pagesWithTwoSizes) {
    for (std::size_t p = 0; p < album->Pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        struct Printed {
            std::shared_ptr<Image> image;
            double width;
            double height;
        };
        std::vector<Printed> frames;
        FramesAtPrintSize::ForEach(album->Pages[p], [&](const PlacedZone&, const PlacedFrame& placed) {
            const auto& frame = *placed.Frame();
            if (const auto image = frame.GetImage())
                frames.push_back({image, placed.Width() * frame.Scale(), placed.Height() * frame.Scale()});
        });
        bool twoSizes = false;
        for (const auto& large : frames)
            for (const auto& small : frames) {
                if (small.width * small.height >= large.width * large.height * 0.99)
                    continue;
                twoSizes = true;
                if (!Run::SharpAt(*large.image, large.width, large.height)) {
                    EXPECT_FALSE(Run::SharpAt(*small.image, large.width, large.height))
                        << "a " << large.image->OriginalWidth() << "-pixel photograph prints soft in a "
                        << large.width << "-pixel frame while a " << small.image->OriginalWidth()
                        << "-pixel one that would print sharp there fills a " << small.width
                        << "-pixel frame";
                }
            }
        pagesWithTwoSizes += twoSizes ? 1 : 0;
    }
}

TEST_F(AutoDesignRunTest, NoFrameKeepsASoftPhotographWhileASmallerFrameHoldsOneThatPrintsSharpThere) {
    // Camera photographs and phone snapshots of one afternoon, every other one a snapshot that
    // prints sharp in the frames of a full page but soft in those of a sparse one.
    for (int i = 0; i < 28; ++i) {
        auto image = Shot(kNewYear2026 + 14 * 3600 + i * 40, i % 6);
        if (i % 2 == 1)
            image->SetOriginalSize(1300, 866);
        else
            image->SetOriginalSize(6000, 4000);
    }
    int pagesWithTwoSizes = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::SetShared(std::make_shared<Random>(seed));
        for (const auto ratios : {Run::AspectRatios::ThreeTwoAll, Run::AspectRatios::Mixed}) {
            ASSERT_EQ(Design(8, 28, ratios).Status, Run::Outcome::Designed);
            ExpectSharpPhotographsInTheLargerFrames(album, pagesWithTwoSizes);
        }
    }
    Random::SetShared(nullptr);
    EXPECT_GT(pagesWithTwoSizes, 4) << "the layouts gave too few pages with frames of two sizes";
}

// How many photographs the album's pages, the cover's included, show; each one that a frame
// enlarges beyond what prints sharp fails the test, named with its page and how much.
int PlacedEachPrintingSharp(const Album& album) {
    int placed = 0;
    for (std::size_t p = 0; p < album.Pages.size(); ++p)
        FramesAtPrintSize::ForEach(album.Pages[p], [&](const PlacedZone&, const PlacedFrame& printed) {
            const auto& frame = *printed.Frame();
            const auto image = frame.GetImage();
            if (!image)
                return;
            ++placed;
            const double width = printed.Width() * frame.Scale();
            const double height = printed.Height() * frame.Scale();
            EXPECT_TRUE(Run::SharpAt(*image, width, height))
                << "page " << p << ": a " << image->OriginalWidth() << " x " << image->OriginalHeight()
                << " photograph enlarged " << ImageFrame::Enlargement(*image, width, height) << " times";
        });
    return placed;
}

// A wedding's camera photographs, landscapes and portraits, and one camera's 100 x 66 thumbnails
// that came in beside them, favourites sitting together in capture order: no frame of any page of
// the design, the cover's included, holds a photograph enlarged beyond what prints sharp, and the
// thumbnails are counted as left out.
TEST_F(AutoDesignRunTest, PhotographsTooSmallForAnyFrameAreLeftOutAndCounted) {
    Images thumbnails;
    for (int i = 0; i < 46; ++i) {
        auto image = Shot(kNewYear2026 + 14 * 3600 + i * 30, i % 6);
        if (i >= 20 && i < 26) {
            image->SetOriginalSize(100, 66);
            image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
            thumbnails.push_back(image);
        } else if (i % 4 == 3) {
            image->SetOriginalSize(4000, 6000);
        } else {
            image->SetOriginalSize(6000, 4000);
        }
    }
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::SetShared(std::make_shared<Random>(seed));
        const auto result = Design(10, 46);
        ASSERT_EQ(result.Status, Run::Outcome::Designed);
        EXPECT_EQ(result.TooSmall, 6);
        EXPECT_EQ(PlacedEachPrintingSharp(*album), 40) << "every photograph but the thumbnails placed";
    }
    Random::SetShared(nullptr);
}

// A shoot of camera photographs, phone snapshots and small pictures (a messenger's 640 x 480s, one
// of them tagged for the cover, web copies of 420 x 300) designed over few pages and over many,
// with several random draws: no frame of any page, the cover's included, holds a photograph
// enlarged beyond what prints sharp, and every photograph of the shoot is either placed or counted
// as left out.
TEST_F(AutoDesignRunTest, NoPhotographIsPlacedWhereItPrintsSoftAndThoseLeftOutAreCounted) {
    const std::pair<int, int> kinds[] = {{6000, 4000}, {4000, 6000}, {6000, 4000}, {1600, 1200}, {6000, 4000},
                                         {1300, 866},  {6000, 4000}, {640, 480},   {4000, 6000}, {420, 300}};
    constexpr int kShoot = 60;
    for (int i = 0; i < kShoot; ++i) {
        auto image = Shot(kNewYear2026 + 14 * 3600 + i * 45, i % 6);
        const auto [width, height] = kinds[static_cast<std::size_t>(i) % std::size(kinds)];
        image->SetOriginalSize(width, height);
        // A messenger's copy tagged for the cover, whose page-sized frame it cannot fill sharp.
        if (i == 7)
            Tag(*image, Extensions::ManagedKeyword::Cover);
    }
    auto cover = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
    cover->SetPageType(AlbumPage::kTypeCover);
    album->Pages = {cover};
    album->AdoptPages();
    for (const int pages : {8, 20}) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::to_string(pages) + " pages, seed " + std::to_string(seed));
            Random::SetShared(std::make_shared<Random>(seed));
            const auto result = Design(pages, kShoot);
            ASSERT_EQ(result.Status, Run::Outcome::Designed);
            const int placed = PlacedEachPrintingSharp(*album);
            EXPECT_EQ(placed + result.TooSmall, kShoot) << "placed or counted as left out";
            EXPECT_GT(placed, kShoot / 2);
        }
    }
    Random::SetShared(nullptr);
}

// Whether each page of the album (each half of a spread) shows a photograph as the page prints.
void ExpectNoBlankPage(const Album& album) {
    for (std::size_t p = 0; p < album.Pages.size(); ++p) {
        const auto& page = album.Pages[p];
        const bool spread = page->PageType() == AlbumPage::kTypeSpread;
        const double fold = page->GetWidth() / 2.0;
        bool left = false;
        bool right = false;
        FramesAtPrintSize::ForEach(page, [&](const PlacedZone& zone, const PlacedFrame& frame) {
            if (!frame.Frame()->GetImage() || frame.Width() <= 0 || frame.Height() <= 0)
                return;
            const double from = zone.Left() + frame.Left();
            left = left || from < fold;
            right = right || from + frame.Width() > fold;
        });
        EXPECT_TRUE(left || (right && !spread))
            << "page " << p << (spread ? ": its left page is blank" : " is blank");
        if (spread) {
            EXPECT_TRUE(right) << "page " << p << ": its right page is blank";
        }
    }
}

// A wedding day of 286 photographs on the 40 pages asked for of a 24 x 12 inch album, most of them
// small: the phone's snapshots of the morning (1400 x 1050, which print sharp only among a dozen
// others on a spread, beside 1024 x 768 ones too small for any frame of that album), the camera's
// photographs of the ceremony, more messenger copies in the evening. No page of the design is
// blank and every photograph placed prints sharp; every one is placed or counted as left out; the
// sharp ones are dealt over the pages in capture order, over all the pages asked for when they can
// fill them so, else over as many as they fill, and the others are not made.
TEST_F(AutoDesignRunTest, SmallPhotographsFillThePagesTheyCanSharpAndNoPageIsBlank) {
    struct Case {
        const char* name;
        int camera; // of the ceremony's photographs; the rest are snapshots of the morning
        bool everyPage;
    };
    constexpr int kShoot = 286;
    constexpr int kEvening = 36;
    for (const auto& c :
         {Case{"a camera's ceremony", 70, true}, Case{"a few camera photographs", 6, false}}) {
        ProjectManager::Instance().ImageRecords().SetImages({});
        const int morning = kShoot - kEvening - c.camera;
        for (int i = 0; i < kShoot; ++i) {
            const bool ceremony = i >= morning && i < morning + c.camera;
            const std::int64_t at = i < morning ? 9 * 3600 + i * 60
                                    : ceremony  ? 14 * 3600 + (i - morning) * 45
                                                : 20 * 3600 + (i - morning - c.camera) * 90;
            auto image = Shot(kNewYear2026 + at, i % 6);
            if (ceremony)
                image->SetOriginalSize(i % 3 == 0 ? 4000 : 6000, i % 3 == 0 ? 6000 : 4000);
            else if (i < morning)
                image->SetOriginalSize(i % 2 == 0 ? 1400 : 1024, i % 2 == 0 ? 1050 : 768);
            else
                image->SetOriginalSize(640, 480);
        }
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Random::SetShared(std::make_shared<Random>(seed));
            const auto result = Design(40, kShoot);
            ASSERT_EQ(result.Status, Run::Outcome::Designed);
            ExpectNoBlankPage(*album);
            const int placed = PlacedEachPrintingSharp(*album);
            EXPECT_EQ(placed, result.Placed);
            EXPECT_EQ(placed + result.TooSmall, kShoot) << "placed or counted as left out";
            EXPECT_GE(placed, c.camera + morning / 2 * 9 / 10)
                << "the snapshots that print sharp were left out";
            EXPECT_EQ(result.PageCount, 40);
            EXPECT_EQ(result.PagesFilled, static_cast<int>(2 * album->Pages.size()));
            if (c.everyPage) {
                EXPECT_EQ(result.PagesFilled, 40);
            } else {
                EXPECT_LT(result.PagesFilled, 40);
                EXPECT_GT(result.PagesFilled, 10);
            }
            double latest = -std::numeric_limits<double>::infinity();
            for (const auto& page : PlacedByPage()) {
                double last = latest;
                for (const auto& image : page) {
                    EXPECT_GE(TimeKey(*image), latest) << "taken before a photograph of the spread ahead";
                    last = std::max(last, TimeKey(*image));
                }
                latest = last;
            }
        }
    }
    Random::SetShared(nullptr);
}

TEST_F(AutoDesignRunTest, TheRatingTrimKeepsTheBestImages) {
    const auto images = ShotsOverDays(60, 3);
    const auto result = Design(10, 20);
    ASSERT_EQ(result.Status, Run::Outcome::Designed);
    std::vector<int> kept;
    for (const auto& page : PlacedByPage())
        for (const auto& image : page)
            kept.push_back(image->Rating());
    ASSERT_EQ(kept.size(), 20u);
    // Ten images each have 5 and 4 stars; the rest of the sixty rank below them.
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](int r) { return r >= 4; }), 20);
}

TEST_F(AutoDesignRunTest, NothingHappensWithoutPagesOrImagesAndARefusalKeepsTheDesign) {
    ShotsOverDays(6, 1);
    EXPECT_EQ(Design(0, 6).Status, Run::Outcome::NotRun);
    EXPECT_EQ(Design(4, 0).Status, Run::Outcome::NotRun);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(album->Pages.empty());

    // An empty album is designed without a question.
    ASSERT_EQ(Design(4, 6).Status, Run::Outcome::Designed);
    EXPECT_EQ(questions, 0);
    const auto before = album->Pages;

    answer = false;
    EXPECT_EQ(Design(8, 6).Status, Run::Outcome::Declined);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(album->Pages, before);

    answer = true;
    EXPECT_EQ(Design(8, 6).Status, Run::Outcome::Designed);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(album->Pages.size(), 4u);
    for (const auto& page : before)
        EXPECT_EQ(std::count(album->Pages.begin(), album->Pages.end(), page), 0);
}

TEST_F(AutoDesignRunTest, TheConfirmationAsksWithOkAndCancel) {
    testsupport::ScopedDialogs dialogs;
    ShotsOverDays(6, 1);
    AddSpread(*album);
    const auto before = album->Pages;
    dialogs->QueueAnswer(1);
    EXPECT_EQ(Run::Design(ProjectManager::Instance(), *album,
                          {4, 6, Run::Style::Album, Run::AspectRatios::Mixed, nullptr},
                          Run::CheckForDeleteApproval)
                  .Status,
              Run::Outcome::Declined);
    EXPECT_EQ(album->Pages, before);
    dialogs->QueueAnswer(0);
    EXPECT_EQ(Run::Design(ProjectManager::Instance(), *album,
                          {4, 6, Run::Style::Album, Run::AspectRatios::Mixed, nullptr},
                          Run::CheckForDeleteApproval)
                  .Status,
              Run::Outcome::Designed);
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, Run::kConfirmDelete);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(AutoDesignRunTest, SinglePagesTakeTheFirstAndLastPass) {
    album = OpenAlbum(Size(24, 12, 300, true));
    ASSERT_EQ(album->Pages.size(), 2u);
    const auto first = album->Pages.front(), last = album->Pages.back();
    ShotsOverDays(30, 3);

    const auto result = Design(10, 30);

    EXPECT_EQ(result.Passes, 6);
    ASSERT_EQ(album->Pages.size(), 6u);
    EXPECT_EQ(album->Pages.front(), first);
    EXPECT_EQ(album->Pages.back(), last);
    for (std::size_t i = 1; i + 1 < album->Pages.size(); ++i)
        EXPECT_EQ(album->Pages[i]->PageType(), AlbumPage::kTypeSpread);
    EXPECT_FALSE(ZonesOf(*first).empty());
    EXPECT_FALSE(ZonesOf(*last).empty());
}

TEST_F(AutoDesignRunTest, GroupsFillSpreadsOfTheirOwnInTimeOrderAndThoseLeftOverAreReported) {
    const auto images = ShotsOverDays(20, 2);
    const auto early = Group({Shot(kNewYear2026 - 7200), Shot(kNewYear2026 - 7000)});
    const auto undatedGroup = Group({Shot(std::nullopt), Shot(std::nullopt)});

    auto result = Design(6, 24);
    ASSERT_EQ(result.Status, Run::Outcome::Designed);
    EXPECT_TRUE(result.UnplacedGroups.empty());
    auto pages = PlacedByPage();
    ASSERT_EQ(pages.size(), 3u);
    // The group with no dated image stands first on the axis, then the early group.
    EXPECT_EQ(pages[0].size(), 2u);
    EXPECT_FALSE(pages[0][0]->CaptureDate().has_value());
    EXPECT_EQ(pages[1].size(), 2u);
    // The twenty others would fill the one spread left; it holds what its two pages hold.
    EXPECT_EQ(pages[2].size(), 2u * Run::kMostImagesPerPage);

    result = Design(2, 24);
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(result.UnplacedGroups, (std::vector<std::int32_t>{early}));
    EXPECT_EQ(PlacedByPage()[0].size(), 2u);
    (void)undatedGroup;
    EXPECT_EQ(LinesContaining("image groups found no spread"), 1);
}

TEST_F(AutoDesignRunTest, TheCoverTakesTheTaggedImagesOrOneOfTheBestUngrouped) {
    const auto spread = AddSpread(*album);
    auto cover = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
    cover->SetPageType(AlbumPage::kTypeCover);
    const auto tagged = Shot(kNewYear2026, 1), grouped = Shot(kNewYear2026 + 5),
               plain = Shot(kNewYear2026 + 9, 5);
    const auto partner = Shot(kNewYear2026 + 6);
    Tag(*tagged, Extensions::ManagedKeyword::Cover);
    Tag(*grouped, Extensions::ManagedKeyword::Cover);
    Group({grouped, partner});

    Images pool{tagged, grouped, partner, plain};
    album->Pages = {cover};
    album->AdoptPages();
    EXPECT_EQ(Run::PopulateCover(*album, pool), 2);
    EXPECT_EQ(pool, (Images{grouped, partner, plain}));
    ASSERT_EQ(ZonesOf(*cover).size(), 1u);
    EXPECT_EQ(ImagesOf(*ZonesOf(*cover)[0]), (Images{tagged, grouped}));

    // Without tags a favourite beats five stars; main images and panoramas are never candidates.
    cover->SetChildren({}, {});
    const auto favourite = Shot(kNewYear2026 + 20, 2), main = Shot(kNewYear2026 + 30, 5);
    favourite->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    main->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    Tag(*main, Extensions::ManagedKeyword::MainImage);
    pool = {plain, favourite, main};
    EXPECT_EQ(Run::PopulateCover(*album, pool), 1);
    EXPECT_EQ(pool, (Images{plain, main}));
    EXPECT_EQ(ImagesOf(*ZonesOf(*cover)[0]), (Images{favourite}));

    cover->SetChildren({}, {});
    pool = {main};
    EXPECT_EQ(Run::PopulateCover(*album, pool), 0);
    EXPECT_TRUE(cover->Children().empty());
    (void)spread;
}

// A photograph alone on a spread: a wide one fills the spread, an upright one is not cut to its
// middle third but shown whole, in a frame of its own shape as high as the spread, over the fold.
TEST_F(AutoDesignRunTest, AnUprightPhotographAloneOnASpreadHasAFrameOfItsOwnShape) {
    auto upright = Shot(kNewYear2026, 4);
    upright->SetOriginalSize(4000, 6000);
    const auto wide = Shot(kNewYear2026 + 5 * 86400, 4);
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::SetShared(std::make_shared<Random>(seed));
        ASSERT_EQ(Design(4, 2).Status, Run::Outcome::Designed);
        ASSERT_EQ(album->Pages.size(), 2u);
        for (const auto& page : album->Pages) {
            int frames = 0;
            FramesAtPrintSize::ForEach(page, [&](const PlacedZone& zone, const PlacedFrame& printed) {
                const auto image = printed.Frame()->GetImage();
                if (!image)
                    return;
                ++frames;
                const double shape = printed.Width() / printed.Height();
                const double fold = page->GetWidth() / 2.0;
                const double from = zone.Left() + printed.Left();
                if (image == upright) {
                    EXPECT_NEAR(shape, 4000.0 / 6000.0, 0.02) << "the upright photograph is cut to fit";
                    EXPECT_GT(printed.Height(), 0.95 * page->GetHeight());
                    EXPECT_TRUE(from < fold && fold < from + printed.Width()) << "a page is left blank";
                } else {
                    EXPECT_NEAR(printed.Width(), page->GetWidth(), 0.01 * page->GetWidth());
                }
            });
            EXPECT_EQ(frames, 1);
        }
    }
    Random::SetShared(nullptr);
}

TEST_F(AutoDesignRunTest, TheAspectRatioChoiceShapesEveryZoneButAccents) {
    ShotsOverDays(40, 2);
    for (const auto ratios : {Run::AspectRatios::ThreeTwoAll, Run::AspectRatios::MatchOriginal}) {
        ASSERT_EQ(Design(8, 40, ratios).Status, Run::Outcome::Designed);
        const auto expected = ratios == Run::AspectRatios::ThreeTwoAll
                                  ? GlobalDefs::EnumAspectRatio::ThreeTwo
                                  : GlobalDefs::EnumAspectRatio::Original;
        for (const auto& page : album->Pages)
            for (const auto& zone : ZonesOf(*page)) {
                EXPECT_FALSE(zone->Fill());
                EXPECT_EQ(zone->AspectRatio(), expected);
            }
    }
}

TEST_F(AutoDesignRunTest, MainScoresFollowKeywordFavouriteAndStars) {
    const auto tagged = Shot(0, 1);
    Tag(*tagged, Extensions::ManagedKeyword::MainImage);
    const auto favourite = Shot(0, 0);
    favourite->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    EXPECT_EQ(Run::MainScore(*tagged), 6);
    EXPECT_EQ(Run::MainScore(*favourite), 5);
    EXPECT_EQ(Run::MainScore(*Shot(0, 5)), 5);
    EXPECT_EQ(Run::MainScore(*Shot(0, 3)), 3);
    EXPECT_EQ(Run::MainScore(*Shot(0, -1)), 2);
    EXPECT_EQ(Run::MainScore(*Shot(0, 0)), 2);
}

} // namespace
