#pragma once
// One row of the share popup's account list: an account's or page's picture (the Facebook logo
// without one), its name and a check mark while it is chosen as a target. The choice lives in
// the record; the row sets and clears it when the list selects and deselects the row.
// Main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <memory>
#include <string>

class FlatUILabel;
class RoSocial;
namespace platform {
class Picture;
}

class SocialAccountDataTemplate : public FlatUIControl, public ISelectable {
public:
    inline static constexpr platform::Colour kRowColor = 0xF5F6F7;
    inline static constexpr platform::Colour kNameColor = 0x565656;

    explicit SocialAccountDataTemplate(std::shared_ptr<RoSocial> record);

    const std::shared_ptr<RoSocial>& SocialAccount() const { return mSocialAccount; }
    const std::string& Name() const { return mName; }

    void DeselectItem() override;
    bool IsItemSelected() const override;
    void SelectItem() override;
    std::string ToString() const override { return mName; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<RoSocial> mSocialAccount;
    std::string mName;
    std::shared_ptr<platform::Picture> mAvatar;
    std::shared_ptr<FlatUILabel> mNameLabel;
};
