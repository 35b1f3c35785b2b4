#pragma once
// Reading XML documents whole into a tree of elements. Documents that carry a document type
// declaration (DTD) are refused: its entity definitions can expand a small text beyond measure
// or pull in other files, and no document the program reads needs one.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An element, or the document node at the top of the tree (whose names are empty). Text,
// comments and processing instructions are not kept.
struct XMLNode {
    std::string Name;                                            // as written, with its namespace prefix
    std::string LocalName;                                       // without the prefix
    std::vector<std::pair<std::string, std::string>> Attributes; // names as written
    std::vector<XMLNode> Children;

    // The value of the attribute of that name (as written, letter case counting); empty when the
    // element has none.
    std::string GetAttribute(std::string_view name) const;
};

class XMLException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document node of the text. Raises XMLException, saying where and why, for text that is
// not a well-formed document and for one with a document type declaration.
XMLNode ParseXML(std::string_view text);

} // namespace platform
