#include "ui/panels/ModulePanelBase.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/project/ProjectItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A sub-project that counts its shallow saves, or fails them.
class CountingItem : public ProjectItem {
public:
    void Save(bool deep) override {
        if (fail)
            throw FException("disk full");
        deep ? ++deepSaves : ++shallowSaves;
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

} // namespace
