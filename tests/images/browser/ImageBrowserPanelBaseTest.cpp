#include "images/browser/ImageBrowserPanelBase.h"

#include "model/catalogue/ImageFilters.h"
#include "model/project/ProjectManager.h"

#include <gtest/gtest.h>

namespace {

// A panel that raises the base's events on demand, as a film strip's handlers would.
class ForwardingPanel : public ImageBrowserPanelBase {
public:
    ForwardingPanel() : ImageBrowserPanelBase(ProjectManager::Instance(), {}) {}
    using ImageBrowserPanelBase::RaiseFilterChanged;
    using ImageBrowserPanelBase::RaiseItemDoubleClicked;
};

TEST(ImageBrowserPanelBaseTest, RaisingWithoutHandlersDoesNothing) {
    const auto panel = std::make_shared<ForwardingPanel>();
    EXPECT_NO_THROW(panel->RaiseFilterChanged(std::make_shared<ImageFilterSet>()));
    EXPECT_NO_THROW(panel->RaiseItemDoubleClicked(nullptr));
}

TEST(ImageBrowserPanelBaseTest, HandlersReceiveThePanelAndTheArgumentUnchanged) {
    const auto panel = std::make_shared<ForwardingPanel>();
    const auto set = std::make_shared<ImageFilterSet>();
    std::vector<std::shared_ptr<ImageFilterSet>> seen;
    ImageBrowserPanelBase* sender = nullptr;
    panel->SetFilterChanged([&](ImageBrowserPanelBase& p, const std::shared_ptr<ImageFilterSet>& s) {
        sender = &p;
        seen.push_back(s);
    });
    int doubleClicks = 0;
    panel->SetItemDoubleClicked([&](ImageBrowserPanelBase&, const auto& cell) {
        EXPECT_EQ(cell, nullptr);
        ++doubleClicks;
    });
    panel->RaiseFilterChanged(set);
    panel->RaiseFilterChanged(nullptr);
    panel->RaiseItemDoubleClicked(nullptr);
    EXPECT_EQ(sender, panel.get());
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<ImageFilterSet>>{set, nullptr}));
    EXPECT_EQ(doubleClicks, 1);
}

TEST(ImageBrowserPanelBaseTest, AHandlersExceptionReachesTheRaisingCall) {
    const auto panel = std::make_shared<ForwardingPanel>();
    panel->SetFilterChanged([](auto&, const auto&) { throw std::runtime_error("handler failed"); });
    EXPECT_THROW(panel->RaiseFilterChanged(nullptr), std::runtime_error);
}

} // namespace
