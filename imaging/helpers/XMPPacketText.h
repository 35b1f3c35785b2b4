#pragma once
// The text of an XMP packet, read only as far as changing a few of its top-level properties
// needs: where the rdf:Description elements stand and where each property of one stands. A
// change replaces the bytes of one property, or adds one, and leaves every other byte of the
// packet as it was, so what other programs wrote keeps its form exactly. The XMP toolkit's own
// serialising does not: it folds legacy properties into their twins (tiff:Artist into
// dc:creator, tiff:Software into xmp:CreatorTool, exif:DateTimeDigitized into xmp:CreateDate) and
// writes everything in its own layout.
//
// Nothing here judges what a changed packet means: the caller parses the result with the toolkit
// and compares it with what it meant to write.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ImageHelper {

class XMPPacketText {
public:
    // Nothing when the text is not well-formed XML (in UTF-8, without a document type) holding
    // an rdf:RDF element whose children are all rdf:Description elements.
    static std::optional<XMPPacketText> Read(std::string packet);

    // Sets the simple property `name` of the namespace `uri` to `value` where it stands, or adds
    // it to a description, declaring the namespace under `prefix` (or a free variant of it) when
    // no prefix is bound to it there. False, changing nothing, when the property stands in
    // another form than plain text (a structure, an array, a value with qualifiers) or was
    // changed already.
    bool SetSimpleProperty(std::string_view uri, std::string_view prefix, std::string_view name,
                           std::string_view value);
    // Takes the items at the 0-based positions `removed` out of the array property and appends
    // `appended` after the others; a missing array is added as a bag. False, changing nothing,
    // when the property is not an array of items, a position is past its last item, or it was
    // changed already.
    bool EditArrayProperty(std::string_view uri, std::string_view prefix, std::string_view name,
                           const std::vector<std::size_t>& removed, const std::vector<std::string>& appended);

    // The packet with the changes made so far; nothing should two of them overlap.
    std::optional<std::string> Text() const;

private:
    struct Attribute {
        std::size_t nameBegin = 0;
        std::size_t nameLength = 0;
        std::size_t valueBegin = 0; // inside the quotes
        std::size_t valueEnd = 0;
        char quote = '"';
    };
    struct Element {
        std::size_t nameBegin = 0;
        std::size_t nameLength = 0;
        std::size_t begin = 0;       // its '<'
        std::size_t startTagEnd = 0; // one past the start tag
        std::size_t endTagBegin = 0; // the end tag's '<', or the "/>" of an empty-element tag
        std::size_t end = 0;         // one past the element
        bool empty = false;          // written as one tag, <a/>
        bool hasText = false;        // character data other than white space directly inside
        int parent = -1;
        std::vector<int> children;
        std::vector<Attribute> attributes;
    };
    // Where a property stands: an attribute of a description, or one of its child elements.
    struct Property {
        int description = -1;
        int element = -1;
        int attribute = -1;
    };
    // One replacement of the original bytes [begin, end) by `text`, made when the text is asked
    // for; the additions at one place keep the order they were made in.
    struct Edit {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::string text;
    };

    explicit XMPPacketText(std::string packet) : mText(std::move(packet)) {}
    // Reads the packet's elements and finds its descriptions; false for anything that is not a
    // well-formed packet of plain descriptions. Each reader below starts at `at` (the markup's
    // '<', or character data) and leaves it past what it read; false for what is not well formed.
    bool Parse();
    bool ReadCharacterData(std::size_t& at, const std::vector<int>& open);
    // A comment or processing instruction that `open` began, up to `close`.
    bool SkipPast(std::size_t& at, std::string_view open, std::string_view close) const;
    bool ReadCharacterSection(std::size_t& at, const std::vector<int>& open);
    bool ReadEndTag(std::size_t& at, std::vector<int>& open);
    bool ReadStartTag(std::size_t& at, std::vector<int>& open);
    bool ReadAttribute(std::size_t& cursor, Attribute& attribute) const;
    // The rdf:RDF element and its rdf:Description children.
    bool FindDescriptions();
    std::string_view Name(const Element& element) const;
    std::string_view Name(const Attribute& attribute) const;
    // The namespace bound to the prefix ("" for the default namespace) where the element stands.
    std::optional<std::string> Namespace(int element, std::string_view prefix) const;
    // The namespace and local part of a prefixed name used at the element.
    bool Is(int element, std::string_view qualifiedName, std::string_view uri, std::string_view local) const;
    std::optional<Property> Find(std::string_view uri, std::string_view name) const;
    // The description a new property of the namespace goes into: one holding another property of
    // it, else the first.
    int DescriptionFor(std::string_view uri) const;
    // The prefix to write a new property of the namespace with at the element, and the
    // declaration the new element then carries (empty when the prefix is bound already).
    std::pair<std::string, std::string> PrefixAt(int element, std::string_view uri,
                                                 std::string_view prefix) const;
    // The prefix of the element's own name, with its colon ("rdf:"), or empty.
    std::string_view OwnPrefix(const Element& element) const;
    // The white space standing right before `at`, back to `floor` at most.
    std::size_t WhiteSpaceBefore(std::size_t at, std::size_t floor) const;
    void AddChild(int element, const std::string& child);
    bool Claim(std::string_view uri, std::string_view name);

    std::string mText;
    std::vector<Element> mElements;
    int mRdf = -1;
    std::vector<int> mDescriptions;
    std::vector<Edit> mEdits;
    // The children added to an element so far, in order, with the indentation of its others.
    std::map<int, std::string> mAddedChildren;
    // The properties changed so far ("uri name").
    std::vector<std::string> mChanged;
};

} // namespace ImageHelper
