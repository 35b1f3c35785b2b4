#include "modules/framework/ModulePanelBase.h"
#include "support/FlatUIFixture.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A sub-project that counts its shallow saves, or fails them.
class CountingItem : public ProjectItem {
public:
    CountingItem() : ProjectItem(PersistenceManager::Instance()) {}
    WriteOutcome Save(bool deep) override {
        if (fail)
            throw FException("disk full");
        deep ? ++deepSaves : ++shallowSaves;
        return WriteOutcome::Written;
    }
    bool fail = false;
    int shallowSaves = 0;
    int deepSaves = 0;
};

class RecordingPanel : public ModulePanelBase {
public:
    using ModulePanelBase::ModulePanelBase;
    int opened = 0;

protected:
    void Event_PanelOpen() override { ++opened; }
};

int LinesContaining(const std::string& text) {
    const auto lines = AppLog::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const auto& l) { return l.find(text) != std::string::npos; }));
}

TEST(ModulePanelBaseTest, ANewPanelMeasures250By800) {
    const auto panel = std::make_shared<RecordingPanel>(nullptr, false);
    EXPECT_EQ(panel->Width(), 250);
    EXPECT_EQ(panel->Height(), 800);
}

TEST(ModulePanelBaseTest, OpeningLogsAndRaisesThePanelsOwnOpen) {
    const auto panel = std::make_shared<RecordingPanel>(nullptr, false);
    const int before = LinesContaining("RecordingPanel | Opening Panel");
    std::make_shared<FlatUIObject>()->AddChild(panel);
    EXPECT_EQ(panel->opened, 1);
    EXPECT_EQ(LinesContaining("RecordingPanel | Opening Panel"), before + 1);
}

TEST(ModulePanelBaseTest, AnAutosavingPanelStoresItsItemOncePerClose) {
    for (const bool autoSave : {false, true}) {
        const auto item = std::make_shared<CountingItem>();
        const auto panel = std::make_shared<RecordingPanel>(item, autoSave);
        const auto parent = std::make_shared<FlatUIObject>();
        parent->AddChild(panel);
        panel->Close();
        parent->AddChild(panel);
        panel->Close();
        EXPECT_EQ(item->shallowSaves, autoSave ? 2 : 0);
        EXPECT_EQ(item->deepSaves, 0);
    }
}

TEST(ModulePanelBaseTest, AFailedAutosaveIsReportedAndThePanelStillCloses) {
    const auto item = std::make_shared<CountingItem>();
    item->fail = true;
    const auto panel = std::make_shared<RecordingPanel>(item, true);
    const auto parent = std::make_shared<FlatUIObject>();
    parent->AddChild(panel);
    const int before = LinesContaining("disk full");
    EXPECT_NO_THROW(panel->Close());
    EXPECT_TRUE(panel->Closed());
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_EQ(LinesContaining(std::string(ModulePanelBase::kUnableToSave) + "disk full"), before + 1);
}

TEST(ModulePanelBaseTest, APanelWithoutAnItemClosesWithoutSaving) {
    const auto panel = std::make_shared<RecordingPanel>(nullptr, true);
    std::make_shared<FlatUIObject>()->AddChild(panel);
    EXPECT_NO_THROW(panel->Close());
}

class ModulePanelBuildersTest : public FlatUIFixture {
protected:
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>(nullptr, false);
    void Type(FlatUITextField& field, const std::string& keys) {
        for (const char c : keys)
            field.KeyDown(KeyEvent{std::string(1, c), {}});
    }
};

TEST_F(ModulePanelBuildersTest, ALabelIsPlacedInWhiteAndKeepsItsOwnSizeWhereNoneIsGiven) {
    const auto sized = panel->AddLabel("Width", 14, "", {10, 20, 120, 18});
    EXPECT_EQ(sized->Bounds(), (platform::Rect{10, 20, 120, 18}));
    EXPECT_EQ(sized->FontSize(), 14);
    EXPECT_EQ(sized->TextColor(), 0xFFFFFFu);
    EXPECT_EQ(sized->Parent(), panel);

    const auto own = std::make_shared<FlatUILabel>("Height", 14, "");
    const auto label = panel->AddLabel("Height", 14, "", {10, 50, 0, 0});
    EXPECT_EQ(label->Bounds(), (platform::Rect{10, 50, own->Width(), own->Height()}));
    EXPECT_GT(label->Width(), 0);
}

TEST_F(ModulePanelBuildersTest, ANumberFieldReportsAsItsLiveFlagSaysAndWorksWithoutAHandler) {
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live);
        std::vector<double> values;
        const auto field = panel->AddNumberField(
            "5", [&](FlatUINumberField&, double v) { values.push_back(v); }, live, {10, 80, 60, 20});
        EXPECT_EQ(field->Text(), "5");
        EXPECT_EQ(field->LiveUpdate(), live);
        EXPECT_FALSE(field->UseV7Style());
        EXPECT_EQ(field->Bounds(), (platform::Rect{10, 80, 60, 20}));
        field->SetHasFocus(true);
        field->SelectAll();
        Type(*field, "12");
        EXPECT_EQ(values.size(), live ? 2u : 0u);
        field->SetHasFocus(false);
        EXPECT_EQ(values.back(), 12);
    }
    const auto silent = panel->AddNumberField("1", nullptr, false, {10, 110, 60, 20});
    silent->SetHasFocus(true);
    silent->SelectAll();
    Type(*silent, "a2,5");
    silent->SetHasFocus(false);
    EXPECT_EQ(silent->Text(), "2.5");
}

TEST_F(ModulePanelBuildersTest, ASliderKeepsItsRangeAsGivenAndItsOwnPlace) {
    std::vector<platform::Point> doubleClicks;
    const auto slider = panel->AddSlider(
        80, 20, nullptr, [&](FlatUIObject&, platform::Point at) { doubleClicks.push_back(at); });
    EXPECT_EQ(slider->Minimum(), 80);
    EXPECT_EQ(slider->Maximum(), 20);
    EXPECT_EQ(slider->Bounds(), FlatUISlider().Bounds());
    EXPECT_EQ(slider->Parent(), panel);
    slider->DoubleClick({{3, 4}});
    EXPECT_EQ(doubleClicks, (std::vector<platform::Point>{{3, 4}}));

    std::vector<int> values;
    const auto tracked = panel->AddSlider(
        0, 100, [&](FlatUISlider&, int v) { values.push_back(v); }, nullptr);
    tracked->Reposition({0, 0, 200, 20});
    ASSERT_TRUE(tracked->MouseDown({{10, 10}}));
    tracked->MouseDrag({{150, 10}});
    EXPECT_FALSE(values.empty());
    EXPECT_NO_THROW(tracked->DoubleClick({{3, 4}}));
}

} // namespace
