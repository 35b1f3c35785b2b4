#pragma once
// The pointer tests' canvas (1000 x 600 showing a 3000 x 1800 page, the undo history on the page,
// a clock the tests move) with one text item of 300 x 60 at (100, 100) selected, so its text
// control shows over it.
#include "canvas/controls/CanvasTextControl.h"
#include "design/PointerFixture.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/PlacedOnCanvas.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace textcontrolfixtures {

class TextControlTest : public pointerfixtures::PointerTest {
protected:
    // The menu's buttons, in the order the control adds them.
    enum Button { kFont, kRotate, kLayers, kAlign, kBold, kItalic, kSize, kColour, kEdit, kClose };

    TextControlTest() {
        platform::EnsureGuiApplication(); // the menu renders its captions
        RegisterCanvasTextControl();
        text = AddText({100, 100, 300, 60});
        Select(text);
    }
    ~TextControlTest() override {
        CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::Text, nullptr);
    }

    std::shared_ptr<CanvasText> AddText(platform::Rect box) {
        auto item = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
        page->AddChild(item, {});
        canvas->Items()
            .Placing(std::static_pointer_cast<ICanvasItem>(item))
            ->SetPositionAndSize(canvas->View(), box.Left, box.Top, box.Width, box.Height, {});
        return item;
    }
    void Select(const std::shared_ptr<CanvasText>& item) {
        canvas->SetSelectedChild(item);
        control = std::dynamic_pointer_cast<CanvasTextControl>(canvas->ChildControls());
        ASSERT_TRUE(control);
    }
    std::shared_ptr<MiniMenuButton> MenuButton(Button which) const {
        return std::dynamic_pointer_cast<MiniMenuButton>(control->Menu()->Children().at(which));
    }
    // Runs the button's command as its click does.
    void Press(Button which) {
        const auto button = MenuButton(which);
        button->Action().Raise(*button);
    }
    // A click of the object's middle through the tree, from its top object.
    void Click(const std::shared_ptr<FlatUIObject>& object) {
        const platform::Point at{object->AbsoluteLeft() + object->Width() / 2,
                                 object->AbsoluteTop() + object->Height() / 2};
        const auto top = object->RecursiveParent();
        top->MouseDown({at});
        top->MouseUp({at});
    }
    // Far enough apart that the history's merging of quick records plays no part.
    void Later() { pump.Clock().AdvanceMilliseconds(200); }

    std::shared_ptr<CanvasText> text;
    std::shared_ptr<CanvasTextControl> control;
};

} // namespace textcontrolfixtures
