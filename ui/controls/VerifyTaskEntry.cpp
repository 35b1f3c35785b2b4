#include "ui/controls/VerifyTaskEntry.h"

#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "core/threads/Task.h"
#include "platform/Graphics.h"
#include "ui/assets/OrderPictures.h"
#include "ui/controls/FlatUISpinner.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <any>
#include <exception>
#include <optional>

namespace {

constexpr int kIconSide = 20;
constexpr platform::Colour kCrossColor = 0xBA0F0F;
constexpr platform::Colour kWarningColor = 0xFBB92B;
// The name is measured in this font whatever font the caption is drawn in.
constexpr const char* kMeasureFont = "Open Sans";
constexpr int kCaptionSize = 14;

} // namespace

VerifyTaskEntry::VerifyTaskEntry(std::string name, TaskRunEvent check) : mTaskName(std::move(name)) {
    mCheckIcon = MakeIcon(UITheme::Blue, AssetLibrary::CheckmarkIcon());
    mXIcon = MakeIcon(kCrossColor, AssetLibrary::XMarkIcon());
    mWarnIcon = MakeIcon(kWarningColor, AssetLibrary::WarnmarkIcon());
    mSpinner = std::make_shared<FlatUISpinner>(3);
    mSpinner->Reposition({5, 5, -1, -1});
    mSpinner->SetVisible(false);
    mLabel = std::make_shared<FlatUILabel>(mTaskName, kCaptionSize, "");
    mLabel->Reposition({35, 5, -1, -1});
    SetTaskThread(std::make_shared<Task>());
    // The work holds the check and the name, never the row, which may go while it runs. A check
    // that raises reports a failure instead of taking the program down.
    mTask->OnRun = [check = std::move(check), name = mTaskName](Task& t) {
        std::string error;
        try {
            if (check)
                check(t);
            return;
        } catch (const ThreadEndException&) {
            throw;
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        AppLog::Error("VerifyTaskEntry", name + ": " + kCheckRaised + error);
        t.UpdateUI({{kStatusKey, static_cast<int>(EnumTaskStatus::Failed)}});
    };
    mTaskStatus = EnumTaskStatus::Pending;
}

VerifyTaskEntry::~VerifyTaskEntry() {
    DetachTask();
}

void VerifyTaskEntry::DetachTask() {
    // A task shared with someone else may outlive the row: it must not call back into it.
    if (mTask) {
        mTask->OnUpdateUI = nullptr;
        mTask->OnFinished = nullptr;
        mTask->OnKilled = nullptr;
    }
}

void VerifyTaskEntry::SetTaskThread(std::shared_ptr<Task> task) {
    DetachTask();
    mTask = std::move(task);
    if (!mTask)
        return;
    mTask->OnUpdateUI = [this](Task& t, const std::shared_ptr<Dictionary>& values) { UpdateUI(t, values); };
    mTask->OnFinished = [this](Task&) { RunEnded(); };
    mTask->OnKilled = [this](Task&) { RunEnded(); };
}

std::shared_ptr<platform::Picture>
VerifyTaskEntry::MakeIcon(platform::Colour colour, const std::shared_ptr<platform::Picture>& shape) {
    // A damaged installation without the mark shows the row without its icon.
    if (!shape)
        return nullptr;
    auto icon = platform::Picture::Create(kIconSide, kIconSide, 32);
    icon->Graphics()->SetForeColor(colour);
    icon->Graphics()->FillRect(0, 0, kIconSide, kIconSide);
    // Where the shape is dark the mask keeps the colour; where it is light, nothing shows.
    auto mask = platform::Picture::Create(kIconSide, kIconSide, 32);
    const auto copy = Extensions::CopyPicture(shape);
    mask->Graphics()->DrawPicture(*copy, 0, 0, kIconSide, kIconSide, 0, 0, copy->Width(), copy->Height());
    icon->SetMask(mask);
    return icon;
}

void VerifyTaskEntry::Event_Open() {
    AdoptChild(mSpinner);
    AdoptChild(mLabel);
    const auto parent = Parent();
    if (parent)
        SetWidth(parent->Width());
    SetLocks(Locks() | Anchors::Right);
    mLabel->SetWidth(Width() - 45);
    const int nameWidth =
        static_cast<int>(Extensions::StringWidth(mTaskName, kMeasureFont, kCaptionSize, false, false));
    if (mLabel->Width() < nameWidth) {
        SetHeight(50);
        mLabel->SetMultiline(true);
        mLabel->SetHeight(50);
        mLabel->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    } else {
        SetHeight(30);
    }
}

void VerifyTaskEntry::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const platform::Picture* icon = nullptr;
    switch (mTaskStatus) {
    case EnumTaskStatus::Passed:
        icon = mCheckIcon.get();
        break;
    case EnumTaskStatus::Failed:
        icon = mXIcon.get();
        break;
    case EnumTaskStatus::Warning:
        icon = mWarnIcon.get();
        break;
    default:
        break;
    }
    if (icon)
        g.DrawPicture(*icon, 5, 5, -1, -1, 0, 0, -1, -1);
}

void VerifyTaskEntry::ChangeTaskStatus(EnumTaskStatus status) {
    struct Look {
        platform::Colour caption;
        bool bold;
        bool spinner;
    };
    std::optional<Look> look;
    switch (status) {
    case EnumTaskStatus::Pending:
        look = Look{UITheme::Blue, false, false};
        break;
    case EnumTaskStatus::Running:
        look = Look{UITheme::Orange, true, true};
        break;
    case EnumTaskStatus::Passed:
    case EnumTaskStatus::Warning:
        look = Look{UITheme::DefaultTextColor, false, false};
        break;
    case EnumTaskStatus::Failed:
        look = Look{UITheme::DefaultTextColor, true, false};
        break;
    }
    if (look) {
        mLabel->SetTextColor(look->caption);
        mLabel->SetBold(look->bold);
        if (look->bold)
            mLabel->GrowToFitText();
        mSpinner->SetVisible(look->spinner);
    }
    mTaskStatus = status;
    Invalidate();
}

void VerifyTaskEntry::Run() {
    ChangeTaskStatus(EnumTaskStatus::Running);
    if (mTask)
        mTask->Run();
}

void VerifyTaskEntry::UpdateUI(Task&, const std::shared_ptr<Dictionary>& values) {
    if (!values || !values->HasKey(kStatusKey))
        return;
    // Read as a number; a check may also hand over the enumeration itself.
    const auto& value = values->Value(kStatusKey);
    if (const auto* status = std::any_cast<EnumTaskStatus>(&value))
        ChangeTaskStatus(*status);
    else if (const auto* number = std::any_cast<int>(&value))
        ChangeTaskStatus(static_cast<EnumTaskStatus>(*number));
}

void VerifyTaskEntry::RunEnded() {
    if (mTaskStatus != EnumTaskStatus::Running)
        return;
    AppLog::Error(this, mTaskName + ": " + kCheckNeverReported);
    ChangeTaskStatus(EnumTaskStatus::Failed);
}
