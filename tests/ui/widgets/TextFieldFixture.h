#pragma once
// A text field of type Field in a root, with fake timers and clipboard, the texts it reported,
// and keys given to it as the tree gives them to a focused object.
#include "support/FakeClipboard.h"
#include "support/FakeClock.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <typename Field> class TextFieldFixture : public FlatUIFixture {
protected:
    using Modifier = GlobalDefs::EnumKeyboardModifier;

    testsupport::TimerPump pump;
    testsupport::ScopedFakeClipboard clipboard;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<Field> field = std::make_shared<Field>();
    std::vector<std::string> reported;

    // The field lies at (10, 10) with the size given.
    void SetUpField(int width, int height) {
        FlatUIFixture::SetUp();
        root = MakeRoot();
        field->Reposition({10, 10, width, height});
        root->AddChild(field);
        field->TextChanged().Add([this](Field&, const std::string& text) { reported.push_back(text); });
    }
    // The field holding `text`, painted and focused with the caret at the end.
    void Focus(const std::string& text) {
        field->SetText(text);
        PaintObject(*field);
        field->SetHasFocus(true);
    }
    bool Key(std::string key, std::vector<Modifier> held = {}) {
        return field->KeyDown(KeyEvent{std::move(key), std::move(held)});
    }
    bool Code(char code, std::vector<Modifier> held = {}) {
        return Key(std::string(1, code), std::move(held));
    }
    void Type(const std::string& characters) {
        for (const char c : characters)
            Code(c);
    }
    void Select(int start, int length) {
        field->SetSelStart(start);
        field->SetSelLength(length);
    }
};
