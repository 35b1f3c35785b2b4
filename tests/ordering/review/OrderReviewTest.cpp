// The order review: an order's print files read from the order folder one per timer run into a
// film strip, the active one large with its number, name and size, the arrow keys and buttons,
// closing (which stops the reading), the thumbnail cells and the introduction for wall-art orders.
#include "core/config/AppConfig.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "core/types/Guid.h"
#include "online/orders/Manifest.h"
#include "online/orders/Order.h"
#include "online/service/RoFile.h"
#include "ordering/review/OrderFileDataTemplate.h"
#include "ordering/review/OrderReviewInformationPanel.h"
#include "ordering/review/OrderReviewPanel.h"
#include "ordering/review/ROFileInfoPanel.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Encoding.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshSingletons.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/core/FlatUIEvents.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/ListItem.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::JSONItem;

struct OrderFile {
    std::string name;
    int width = 0;
    int height = 0;
    int pageNumber = 0;
    // What the file holds: a JPEG of the size, unless told otherwise.
    enum class Content { Jpeg, NotAPicture, Missing } content = Content::Jpeg;
};

class OrderReviewTest : public testing::Test {
protected:
    OrderReviewTest() { platform::EnsureGuiApplication(); }

    // An order as the album order hands it over: its files stored as Base64 text of their JPEGs
    // in its folder, listed in the manifest.
    std::shared_ptr<Order> MakeOrder(const std::vector<OrderFile>& files) {
        auto manifest = std::make_shared<Manifest>();
        manifest->OrderId = Guid().GuidString();
        const auto folder = AppConfig::OrdersFolder().NativePath() / manifest->OrderId;
        std::filesystem::create_directories(folder);
        for (const auto& file : files) {
            const std::string stored = Guid().GuidString();
            if (file.content != OrderFile::Content::Missing) {
                testsupport::FixtureJpeg jpeg;
                jpeg.width = file.width;
                jpeg.height = file.height;
                std::ofstream(folder / stored, std::ios::binary)
                    << (file.content == OrderFile::Content::Jpeg
                            ? platform::EncodeBase64(testsupport::MakeFixtureJpeg(jpeg))
                            : std::string("not a picture"));
            }
            auto entry = JSONItem::MakeObject();
            entry.SetValue("fileName", file.name);
            entry.SetValue("fileData", stored);
            entry.SetValue("pageNumber", file.pageNumber);
            entry.SetValue("width", file.width);
            entry.SetValue("height", file.height);
            manifest->Files.push_back(std::move(entry));
        }
        return std::make_shared<Order>(manifest);
    }

    std::shared_ptr<OrderReviewPanel> Open(const std::shared_ptr<Order>& order) {
        auto panel = std::make_shared<OrderReviewPanel>(order, true, SettingsManager::Instance());
        panel->Reposition({0, 0, 1400, 900});
        panel->CloseRequest().Add([this](OrderReviewPanel&) { ++closeRequests; });
        root->AddChild(panel);
        return panel;
    }
    static std::string Names(const OrderReviewPanel& panel) {
        std::string names;
        for (const auto& row : panel.FilmStrip()->Items())
            names += std::dynamic_pointer_cast<OrderFileDataTemplate>(row)->Image()->FileName + " ";
        return names;
    }
    // What the object drew of its own: a painted object draws into a clip of the context.
    static const testsupport::RecordingGraphicsContext& Painted(FlatUIObject& object,
                                                                testsupport::RecordingGraphicsContext& g) {
        g.width = object.Width();
        g.height = object.Height();
        object.Paint({g, {}, 1, {-object.Left(), -object.Top()}, {0, 0}});
        return dynamic_cast<const testsupport::RecordingGraphicsContext&>(*g.clips.at(0));
    }
    static bool Key(OrderReviewPanel& panel, int code) {
        return panel.KeyDown(KeyEvent{std::string(1, static_cast<char>(code)), {}});
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database;
    EventManager bus;
    testsupport::TimerPump pump;
    int closeRequests = 0;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = [] {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1400, 900};
        return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }();
    testsupport::FreshSingletons singletons;
};

TEST_F(OrderReviewTest, FilesAreReadOnePerRunAndTheFirstBecomesTheActiveOne) {
    const auto panel = Open(MakeOrder({{"Cover.jpg", 400, 267, 0},
                                       {"001-002.jpg", 400, 200, 1},
                                       {"003-004.jpg", 400, 200, 2, OrderFile::Content::Missing},
                                       {"005-006.jpg", 400, 200, 3, OrderFile::Content::NotAPicture},
                                       {"007-008.jpg", 200, 300, 4}}));
    EXPECT_EQ(panel->LoadingText(), "Loading 1 of 5 images...");
    EXPECT_TRUE(panel->FilmStrip()->Items().empty());

    pump.Advance(OrderReviewPanel::kLoadPeriod);
    EXPECT_EQ(panel->LoadingText(), "Loading 2 of 5 images...");
    ASSERT_TRUE(panel->ActiveImage());
    EXPECT_EQ(panel->ActiveImage()->FileName, "Cover.jpg");
    EXPECT_EQ(panel->FileInfoPanel()->PageNumberLabel()->Text(), "File Number : 0");
    EXPECT_EQ(panel->FileInfoPanel()->FileNameLabel()->Text(), "Name : Cover.jpg");
    EXPECT_EQ(panel->FileInfoPanel()->FileDimensionsLabel()->Text(), "Dimensions : 400 x 267");

    pump.Advance(4 * OrderReviewPanel::kLoadPeriod);
    EXPECT_TRUE(panel->LoadingText().empty());
    // One more run finds nothing left to read and ends the reading.
    EXPECT_TRUE(panel->Loading());
    pump.Advance(OrderReviewPanel::kLoadPeriod);
    EXPECT_FALSE(panel->Loading());
    // The missing file has no cell; the one that is no picture has one without a picture.
    EXPECT_EQ(Names(*panel), "Cover.jpg 001-002.jpg 005-006.jpg 007-008.jpg ");
    EXPECT_FALSE(panel->Images()[3]->Proxy);
    EXPECT_TRUE(panel->Images()[4]->Proxy);
    EXPECT_EQ(panel->ActiveImage()->FileName, "Cover.jpg");
}

TEST_F(OrderReviewTest, ArrowKeysMoveThroughTheCellsAndWrap) {
    const auto panel =
        Open(MakeOrder({{"Cover.jpg", 40, 40, 0}, {"001-002.jpg", 80, 40, 1}, {"003-004.jpg", 80, 40, 2}}));
    pump.Advance(4 * OrderReviewPanel::kLoadPeriod);
    ASSERT_FALSE(panel->Loading());
    EXPECT_TRUE(Key(*panel, 28));
    EXPECT_EQ(panel->ActiveImage()->FileName, "003-004.jpg");
    EXPECT_TRUE(Key(*panel, 29));
    EXPECT_EQ(panel->ActiveImage()->FileName, "Cover.jpg");
    EXPECT_TRUE(Key(*panel, 29));
    EXPECT_EQ(panel->FileInfoPanel()->PageNumberLabel()->Text(), "File Number : 1");
    EXPECT_FALSE(Key(*panel, 'a'));
    // Escape once everything is read only repaints.
    EXPECT_FALSE(Key(*panel, 27));
    // What the user types stays out of the log.
    const auto logged = AppLog::Lines().size();
    for (const int code : {28, 29, int{'q'}, int{'Z'}, 27})
        Key(*panel, code);
    EXPECT_EQ(AppLog::Lines().size(), logged);
    pump.Advance(2 * OrderReviewPanel::kLoadPeriod);
    EXPECT_EQ(closeRequests, 0);
}

TEST_F(OrderReviewTest, EscapeWhileReadingClosesAtTheNextRunAndClosingStopsTheReading) {
    const auto panel =
        Open(MakeOrder({{"Cover.jpg", 40, 40, 0}, {"001-002.jpg", 80, 40, 1}, {"003-004.jpg", 80, 40, 2}}));
    pump.Advance(OrderReviewPanel::kLoadPeriod);
    Key(*panel, 27);
    EXPECT_EQ(closeRequests, 0);
    pump.Advance(OrderReviewPanel::kLoadPeriod);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(panel->FilmStrip()->Items().size(), 1u);

    // A review closed before its files are all read reads none more.
    const auto other = Open(MakeOrder({{"Cover.jpg", 40, 40, 0}, {"001-002.jpg", 80, 40, 1}}));
    pump.Advance(OrderReviewPanel::kLoadPeriod);
    other->Close();
    EXPECT_FALSE(other->Loading());
    pump.Advance(3 * OrderReviewPanel::kLoadPeriod);
    EXPECT_EQ(other->FilmStrip()->Items().size(), 1u);
}

TEST_F(OrderReviewTest, TheActiveFileIsShownAsLargeAsTheFreeAreaAllows) {
    const auto panel = Open(MakeOrder({}));
    auto file = std::make_shared<RoFile>();
    file->Proxy = platform::Picture::Create(4000, 2000);
    panel->SetActiveImage(file);
    testsupport::RecordingGraphicsContext context;
    const auto& g = Painted(*panel, context);
    ASSERT_FALSE(g.draws.empty());
    const auto& drawn = g.draws.front();
    EXPECT_EQ((std::vector<int>{drawn.destX, drawn.destY, drawn.destWidth, drawn.destHeight}),
              (std::vector<int>{160, 100, 1080, 540}));
    EXPECT_EQ(drawn.sourceWidth, 4000);
}

TEST_F(OrderReviewTest, ACellShowsItsThumbnailOnItsSelectionAndItsNameWhenAsked) {
    auto file = std::make_shared<RoFile>();
    file->FileName = "001-002.jpg";
    file->Proxy = platform::Picture::Create(900, 1200);
    auto& settings = SettingsManager::Instance();
    auto cell = std::make_shared<OrderFileDataTemplate>(file, 120, false, settings);
    root->AddChild(cell);
    testsupport::RecordingGraphicsContext plainContext;
    const auto& plain = Painted(*cell, plainContext);
    ASSERT_TRUE(cell->Thumb());
    EXPECT_EQ(cell->Thumb()->Width(), 84);
    EXPECT_EQ(cell->Thumb()->Height(), 112);
    ASSERT_EQ(plain.draws.size(), 1u);
    EXPECT_EQ(plain.draws[0].destX, 18);
    EXPECT_EQ(plain.draws[0].destY, 4);
    EXPECT_TRUE(plain.CallsNamed("DrawString").empty());

    // The View menu's switch reaches every cell at once.
    settings.SetPreference(OrderFileDataTemplate::kViewFileNames, true);
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kFileNamesToggled));
    EXPECT_TRUE(cell->ShowFileNames());
    cell->SelectItem();
    testsupport::RecordingGraphicsContext namedContext;
    const auto& named = Painted(*cell, namedContext);
    const auto fills = named.CallsNamed("FillRect");
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[1].colour, UITheme::TranslucentBlue());
    ASSERT_EQ(named.CallsNamed("DrawString").size(), 1u);
    EXPECT_EQ(named.CallsNamed("DrawString")[0].text, "001-002.jpg");

    // A file whose picture could not be made paints its cell alone.
    auto broken = std::make_shared<RoFile>();
    OrderFileDataTemplate empty(broken, 120, false, settings);
    testsupport::RecordingGraphicsContext bareContext;
    EXPECT_TRUE(Painted(empty, bareContext).draws.empty());
}

TEST_F(OrderReviewTest, TheIntroductionIsShownUntilTheUserAsksNotToSeeItAgain) {
    auto& settings = SettingsManager::Instance();
    EXPECT_TRUE(OrderReviewInformationPanel::Wanted(settings));
    // Asking stored the answer it gave.
    EXPECT_FALSE(settings.GetPreference(OrderReviewInformationPanel::kDontShowOrderReviewInfoKey).IsNil());

    auto panel = std::make_shared<OrderReviewInformationPanel>(settings);
    root->AddChild(panel);
    EXPECT_FALSE(panel->DontShowCheckBox()->Selected());
    panel->DontShowCheckBox()->SetSelected(true);
    EXPECT_FALSE(OrderReviewInformationPanel::Wanted(settings));
    panel->DontShowCheckBox()->SetSelected(false);
    EXPECT_TRUE(OrderReviewInformationPanel::Wanted(settings));
    panel->DontShowCheckBox()->SetSelected(true);
    EXPECT_TRUE(std::make_shared<OrderReviewInformationPanel>(settings)->DontShowCheckBox()->Selected());
}

} // namespace
