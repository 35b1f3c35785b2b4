#pragma once
// The body of a multipart/form-data request: one part per existing file of Files (each stored
// as Base64 text, sent decoded as "image/jpeg"), then one part per form field in the order the
// fields were set. The body streams from the files when it is sent, so a large file is never
// held in memory whole.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class IRequestBody;
}

namespace GlobalDefs {

class MultiPartRequestBuilder {
public:
    // Every builder gets a boundary of its own: "OrvixFormData" followed by random letters.
    MultiPartRequestBuilder();

    const std::string& Boundary() const { return mBoundary; }
    std::vector<std::filesystem::path> Files;
    // Sets a field's value; a field set again keeps its place.
    void SetFormField(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& FormFields() const { return mFormFields; }

    // Reads the files once to size the parts and to make sure the boundary occurs in no
    // content (a new one is drawn when it does), then gives the body to send.
    std::shared_ptr<platform::IRequestBody> BuildForm();
    // The whole body as text (small forms).
    std::string BuildFormText();

private:
    std::string mBoundary;
    std::vector<std::pair<std::string, std::string>> mFormFields;
};

} // namespace GlobalDefs
