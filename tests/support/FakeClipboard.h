#pragma once
// A clipboard of the test's own, installed for the fixture's lifetime; it counts writes, so a
// test can prove that nothing reached it.
#include "platform/Clipboard.h"

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

class FakeClipboard final : public platform::IClipboard {
public:
    std::optional<std::string> text;
    int writes = 0;

    bool HasText() const override { return text.has_value(); }
    std::string Text() const override { return text.value_or(std::string()); }
    void SetText(const std::string& value) override {
        text = value;
        ++writes;
    }
};

// Installs a FakeClipboard until it goes.
class ScopedFakeClipboard {
public:
    ScopedFakeClipboard() { platform::SetClipboard(mClipboard); }
    ~ScopedFakeClipboard() { platform::SetClipboard(nullptr); }
    ScopedFakeClipboard(const ScopedFakeClipboard&) = delete;
    ScopedFakeClipboard& operator=(const ScopedFakeClipboard&) = delete;

    FakeClipboard& operator*() const { return *mClipboard; }
    FakeClipboard* operator->() const { return mClipboard.get(); }

private:
    std::shared_ptr<FakeClipboard> mClipboard = std::make_shared<FakeClipboard>();
};

} // namespace testsupport
