#pragma once
// The body of a multipart/form-data request (RFC 2046 parts, RFC 7578 dispositions) that uploads
// order page files: one part named "file" for each file, then one part for each form field.
//
// The files hold Base64 text (the exporter writes order pages so); the body carries the decoded
// JPEG bytes. The request that sends the body names Boundary as its boundary: read it after
// building, which replaces a boundary that occurs in the content.
#include "platform/FolderItem.h"

#include <cstdint>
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
    inline static constexpr const char* kBoundaryPrefix = "OrvixFormData";

    // A new random boundary, "OrvixFormData" followed by random letters and digits.
    std::string Boundary = NewBoundary();
    // Sent in this order; files that do not exist are left out.
    std::vector<platform::FolderItem> Files;
    // Field names and the text of their values, sent in this order.
    std::vector<std::pair<std::string, std::string>> FormFields;

    // Sets a field, replacing the value of a field whose name is the same ignoring letter case.
    void SetFormField(const std::string& name, std::string value);
    void SetFormField(const std::string& name, const char* value) { SetFormField(name, std::string(value)); }
    void SetFormField(const std::string& name, std::int32_t value);
    void SetFormField(const std::string& name, std::int64_t value);
    // A plain decimal number that reads back as the same double, never an exponent form.
    void SetFormField(const std::string& name, double value);

    // The body to send, read from the files piece by piece while it is sent, so a large file is
    // never held in memory whole. Every file is read through once here to size its part, to
    // check that it holds Base64 text and to keep the boundary out of the content. Raises
    // FException when a file cannot be read or does not hold Base64 text; the builder's fields
    // stay as they were then. Reading the body raises FException when a file changed since.
    std::shared_ptr<platform::IRequestBody> BuildFormBody();
    // The whole body as text, for small forms. Reads every file again on each call; raises as
    // BuildFormBody does.
    std::string BuildForm();

    static std::string NewBoundary();
};

} // namespace GlobalDefs
