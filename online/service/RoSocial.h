#pragma once
// A social-network identity known to the service: an account or one of its pages. Every new
// record is chosen as a target of the next share; the rows of the share popup choose and clear
// it. Credentials the service may send with a record are not kept: no property claims them.
#include "online/service/RestObject.h"

#include <memory>

namespace platform {
class Picture;
}

class RoSocial : public RestObject {
public:
    std::string Id;
    std::string Name;
    std::string ProviderUserId;
    // An account's picture, downloaded from its address; none for pages.
    std::shared_ptr<platform::Picture> Avatar;
    // Chosen as a target of the next share; not JSON.
    bool IsTargetForSharing = true;

    void SelectItem() { IsTargetForSharing = true; }
    void DeselectItem() { IsTargetForSharing = false; }
    bool IsItemSelected() const { return IsTargetForSharing; }
    // The name shown for the record.
    virtual std::string GetName() const { return Name; }
    // The Id of the account the record belongs to.
    virtual std::string GetPrimaryAccount() const { return {}; }
    // The text naming the record's targets in a share.
    virtual std::string GetShareTarget() const { return {}; }

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
