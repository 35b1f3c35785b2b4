// A window with a small flat interface, for looking at it (tools: screenshot): coloured panels
// in a tree, a button that changes colour when clicked and a notification. Not shipped.
#include "platform/Application.h"
#include "platform/SurfaceControl.h"
#include "platform/Window.h"
#include "ui/core/FlatUIRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class Panel : public FlatUIObject {
public:
    explicit Panel(platform::Colour colour) { SetBackColor(colour); }
};

class Button : public FlatUIObject {
protected:
    bool Event_MouseDown(const MouseEvent&) override {
        mPressed = true;
        Invalidate();
        return true;
    }
    void Event_MouseUp(const MouseEvent& e) override {
        mPressed = false;
        if (Contains({e.X() + Left(), e.Y() + Top()}))
            FireNotification("Clicked", 3);
        Invalidate();
    }
    void Event_MouseEnter(const MouseEvent&) override { SetHovered(true); }
    void Event_MouseExit() override { SetHovered(false); }
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        DrawBevelBox(g, mPressed ? BevelState::Pressed : mHovered ? BevelState::Hovered : BevelState::Normal);
        g.SetForeColor(0x000000);
        g.SetTextSize(14);
        g.DrawString("Press me", 12, 22);
    }

private:
    void SetHovered(bool hovered) {
        mHovered = hovered;
        Invalidate();
    }
    bool mPressed = false;
    bool mHovered = false;
};

} // namespace

int main(int argc, char** argv) {
    platform::Application application(argc, argv, "Flat interface demo", "1");
    platform::Window window;
    window.SetTitle("Flat interface demo");
    window.Resize(640, 420);
    auto root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    root->FlatUI()->SetBackColor(0x484F5A);

    auto side = std::make_shared<Panel>(0xDDDDDD);
    side->Reposition({20, 20, 180, 380});
    side->SetLocks(Anchors::Left | Anchors::Top | Anchors::Bottom);
    root->AddChild(side);
    const std::vector<platform::Colour> swatches{0xE25F21, 0x63A7C1, 0x677732, 0xFFE100};
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        auto swatch = std::make_shared<Panel>(swatches[i]);
        swatch->Reposition({20, 20 + static_cast<int>(i) * 60, 140, 40});
        swatch->SetToolTip("Swatch " + std::to_string(i + 1));
        side->AddChild(swatch);
    }
    auto content = std::make_shared<Panel>(0xFFFFFF);
    content->Reposition({220, 20, 400, 380});
    content->SetLocks(Anchors::All);
    content->SetOuterShadow(true);
    root->AddChild(content);
    auto button = std::make_shared<Button>();
    button->Reposition({30, 30, 100, 34});
    content->AddChild(button);

    root->Host().EmbedWithin(window, {0, 0, 640, 420});
    window.Show();
    window.OnClosed = [] { platform::Application::Quit(); };
    content->FireNotification("A tree of self-drawn objects", 60);
    return application.Run();
}
