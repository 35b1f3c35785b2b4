#pragma once
// What a dialog's data asks before it is accepted: whether it can be, and if not, why.
#include <string>

class IValidator {
public:
    virtual ~IValidator() = default;
    // Why the last Validate failed, in words for the user.
    virtual std::string GetLastError() = 0;
    // True when the dialog's data can be accepted.
    virtual bool Validate() = 0;
};
