// A window with a small flat interface, for looking at it (tools: screenshot): coloured panels
// in a tree, and the basic widgets: a label, a text field, a slider whose value the label shows,
// a list with its scroll bar and a picture button that raises a notification. Not shipped.
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "platform/Window.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class Panel : public FlatUIObject {
public:
    explicit Panel(platform::Colour colour) { SetBackColor(colour); }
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
    auto caption = std::make_shared<FlatUILabel>("Basic widgets", 18, "");
    caption->SetBold(true);
    caption->Reposition({30, 20, 0, 0});
    content->AddChild(caption);
    auto field = std::make_shared<FlatUITextField>(true);
    field->Reposition({30, 60, 220, 26});
    field->SetTextSize(14);
    field->SetCueText("Type a name");
    content->AddChild(field);
    auto value = std::make_shared<FlatUILabel>("Value 50", 14, "");
    value->Reposition({270, 105, 0, 0});
    content->AddChild(value);
    auto slider = std::make_shared<FlatUISlider>();
    slider->Reposition({30, 105, 220, 18});
    slider->SetValue(50);
    slider->SetUpperCap(90);
    slider->ValueChanged().Add(
        [value](FlatUISlider&, int v) { value->SetText("Value " + std::to_string(v)); });
    content->AddChild(slider);
    auto list = std::make_shared<Panel>(0xF2F2F2);
    list->Reposition({30, 145, 220, 150});
    list->SetConstrainChildren(true);
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<FlatUILabel>("Row " + std::to_string(i + 1), 14, "");
        row->Reposition({8, 8 + i * 26, 0, 0});
        list->AddChild(row);
    }
    content->AddChild(list);
    auto bar = std::make_shared<FlatUIScrollbar>();
    bar->Reposition({0, 0, 15, 100});
    content->AddChild(bar);
    bar->SetControlledObject(list);
    auto icon = platform::Picture::Create(32, 32);
    icon->Graphics()->SetForeColor(0x000000);
    icon->Graphics()->FillOval(2, 2, 28, 28);
    auto button = std::make_shared<FlatUIImageButton>(icon);
    button->SetOverlayColor(0x63A7C1);
    button->SetHoverOverlayColor(0xE25F21);
    button->SetMouseOverCursor(platform::MouseCursor::FingerPointer);
    button->Reposition({300, 150, 32, 32});
    button->Clicked().Add([](FlatUIImageButton& b) { b.FireNotification("Clicked", 3); });
    content->AddChild(button);
    auto line = std::make_shared<FlatUILineControl>();
    line->SetBackColor(0xB3B3B3);
    line->Reposition({30, 50, 340, 2});
    content->AddChild(line);

    root->Host().EmbedWithin(window, {0, 0, 640, 420});
    window.Show();
    window.OnClosed = [] { platform::Application::Quit(); };
    content->FireNotification("A tree of self-drawn objects", 60);
    return application.Run();
}
