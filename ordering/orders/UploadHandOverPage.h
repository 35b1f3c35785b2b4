#pragma once
// The page of an ordering wizard's last step, the same for albums and galleries: a large title,
// the explanation that the upload manager takes over, and a blue outline button at the step's
// foot, beside the wizard's own buttons, that shows the order's files. Main thread only.
#include <functional>
#include <memory>
#include <string>

class FlatUIObject;
namespace v7Controls {
class CapsuleButton;
}

// Adds the page's children to `step` at its current size; `review` runs on the button's press.
// Returns the button.
std::shared_ptr<v7Controls::CapsuleButton> AddUploadHandOverPage(FlatUIObject& step, const std::string& title,
                                                                 const std::string& body,
                                                                 const std::string& reviewCaption,
                                                                 std::function<void()> review);
