#include "imaging/helpers/XMPPacketText.h"

#include "platform/Encoding.h"

#include <algorithm>
#include <cstdint>

namespace ImageHelper {

namespace {

constexpr std::string_view kRdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where a name ends: names are read as far as the characters that cannot be in one.
bool EndsName(char c) {
    return IsWhite(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'';
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view what) {
    return text.compare(at, what.size(), what) == 0;
}

// The length of the name that begins at `at`, which moves past it.
std::size_t ReadName(std::string_view text, std::size_t& at) {
    const std::size_t begin = at;
    while (at < text.size() && !EndsName(text[at]))
        ++at;
    return at - begin;
}

void SkipWhite(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsWhite(text[at]))
        ++at;
}

std::string_view PrefixOf(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

std::string_view LocalOf(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

// An attribute's value with its character and entity references replaced; nothing for a
// reference XML does not define.
std::optional<std::string> Unescaped(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const auto semicolon = raw.find(';', i);
        if (semicolon == std::string_view::npos)
            return std::nullopt;
        const auto entity = raw.substr(i + 1, semicolon - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            std::uint32_t code = 0;
            const auto digits = entity.substr(hex ? 2 : 1);
            if (digits.empty() || digits.size() > 8)
                return std::nullopt;
            for (const char c : digits) {
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                if (digit < 0)
                    return std::nullopt;
                code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            }
            if (code > 0x10FFFF)
                return std::nullopt;
            platform::AppendUtf8(out, code);
        } else {
            return std::nullopt;
        }
        i = semicolon;
    }
    return out;
}

// Text as character data: what a parser would read as markup or fold (a carriage return) is
// written as a reference.
std::string EscapedText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Text as an attribute's value between `quote`s: line breaks and tabs, which a parser would
// turn into spaces there, are written as references too.
std::string EscapedAttribute(std::string_view text, char quote) {
    std::string out;
    for (const char c : text) {
        if (c == quote)
            out += quote == '"' ? "&quot;" : "&apos;";
        else if (c == '\t')
            out += "&#9;";
        else if (c == '\n')
            out += "&#10;";
        else
            out += EscapedText(std::string_view(&c, 1));
    }
    return out;
}

} // namespace

std::optional<XMPPacketText> XMPPacketText::Read(std::string packet) {
    XMPPacketText text(std::move(packet));
    if (!text.Parse())
        return std::nullopt;
    return text;
}

bool XMPPacketText::Parse() {
    const std::size_t n = mText.size();
    std::vector<int> open;
    bool rootSeen = false;
    std::size_t at = 0;
    while (at < n) {
        if (mText[at] != '<') {
            if (!ReadCharacterData(at, open))
                return false;
            continue;
        }
        bool read = false;
        if (StartsWith(mText, at, "<!--"))
            read = SkipPast(at, "<!--", "-->");
        else if (StartsWith(mText, at, "<?"))
            read = SkipPast(at, "<?", "?>");
        else if (StartsWith(mText, at, "<![CDATA["))
            read = ReadCharacterSection(at, open);
        else if (StartsWith(mText, at, "<!"))
            read = false; // a document type: packets have none
        else if (StartsWith(mText, at, "</"))
            read = ReadEndTag(at, open);
        else if (!(open.empty() && rootSeen)) // no second root
            read = rootSeen = ReadStartTag(at, open);
        if (!read)
            return false;
    }
    return open.empty() && rootSeen && FindDescriptions();
}

bool XMPPacketText::ReadCharacterData(std::size_t& at, const std::vector<int>& open) {
    const std::size_t next = std::min(mText.find('<', at), mText.size());
    const bool white = std::all_of(mText.begin() + static_cast<std::ptrdiff_t>(at),
                                   mText.begin() + static_cast<std::ptrdiff_t>(next),
                                   [](char c) { return IsWhite(c) || c == '\0'; });
    at = next;
    if (white)
        return true;
    // Text outside every element is no packet's.
    if (open.empty())
        return false;
    mElements[static_cast<std::size_t>(open.back())].hasText = true;
    return true;
}

bool XMPPacketText::SkipPast(std::size_t& at, std::string_view open, std::string_view close) const {
    const auto found = mText.find(close, at + open.size());
    if (found == std::string::npos)
        return false;
    at = found + close.size();
    return true;
}

bool XMPPacketText::ReadCharacterSection(std::size_t& at, const std::vector<int>& open) {
    constexpr std::string_view kOpen = "<![CDATA[";
    const auto close = mText.find("]]>", at + kOpen.size());
    if (close == std::string::npos || open.empty())
        return false;
    if (close > at + kOpen.size())
        mElements[static_cast<std::size_t>(open.back())].hasText = true;
    at = close + 3;
    return true;
}

bool XMPPacketText::ReadEndTag(std::size_t& at, std::vector<int>& open) {
    if (open.empty())
        return false;
    Element& element = mElements[static_cast<std::size_t>(open.back())];
    std::size_t cursor = at + 2;
    const std::size_t nameBegin = cursor;
    const std::size_t length = ReadName(mText, cursor);
    if (std::string_view(mText).substr(nameBegin, length) != Name(element))
        return false;
    SkipWhite(mText, cursor);
    if (cursor >= mText.size() || mText[cursor] != '>')
        return false;
    element.endTagBegin = at;
    element.end = cursor + 1;
    open.pop_back();
    at = cursor + 1;
    return true;
}

bool XMPPacketText::ReadStartTag(std::size_t& at, std::vector<int>& open) {
    const std::size_t n = mText.size();
    Element element;
    element.begin = at;
    std::size_t cursor = at + 1;
    element.nameBegin = cursor;
    element.nameLength = ReadName(mText, cursor);
    if (element.nameLength == 0)
        return false;
    for (;;) {
        const std::size_t before = cursor;
        SkipWhite(mText, cursor);
        if (cursor >= n)
            return false;
        if (mText[cursor] == '/') {
            if (cursor + 1 >= n || mText[cursor + 1] != '>')
                return false;
            element.empty = true;
            element.endTagBegin = cursor;
            element.startTagEnd = element.end = cursor + 2;
            break;
        }
        if (mText[cursor] == '>') {
            element.startTagEnd = cursor + 1;
            break;
        }
        if (cursor == before)
            return false; // attributes are set apart by white space
        Attribute attribute;
        if (!ReadAttribute(cursor, attribute))
            return false;
        element.attributes.push_back(attribute);
    }
    element.parent = open.empty() ? -1 : open.back();
    const int index = static_cast<int>(mElements.size());
    if (element.parent >= 0)
        mElements[static_cast<std::size_t>(element.parent)].children.push_back(index);
    const bool empty = element.empty;
    at = element.startTagEnd;
    mElements.push_back(std::move(element));
    if (!empty)
        open.push_back(index);
    return true;
}

bool XMPPacketText::ReadAttribute(std::size_t& cursor, Attribute& attribute) const {
    const std::size_t n = mText.size();
    attribute.nameBegin = cursor;
    attribute.nameLength = ReadName(mText, cursor);
    if (attribute.nameLength == 0)
        return false;
    SkipWhite(mText, cursor);
    if (cursor >= n || mText[cursor] != '=')
        return false;
    ++cursor;
    SkipWhite(mText, cursor);
    if (cursor >= n || (mText[cursor] != '"' && mText[cursor] != '\''))
        return false;
    attribute.quote = mText[cursor];
    attribute.valueBegin = ++cursor;
    const auto close = mText.find(attribute.quote, cursor);
    if (close == std::string::npos || mText.find('<', cursor) < close)
        return false;
    attribute.valueEnd = close;
    cursor = close + 1;
    return true;
}

bool XMPPacketText::FindDescriptions() {
    for (int i = 0; i < static_cast<int>(mElements.size()); ++i)
        if (Is(i, Name(mElements[static_cast<std::size_t>(i)]), kRdfNamespace, "RDF")) {
            mRdf = i;
            break;
        }
    if (mRdf < 0 || mElements[static_cast<std::size_t>(mRdf)].hasText)
        return false;
    for (const int child : mElements[static_cast<std::size_t>(mRdf)].children) {
        // Typed nodes and anything else but plain descriptions are left to the toolkit.
        if (!Is(child, Name(mElements[static_cast<std::size_t>(child)]), kRdfNamespace, "Description"))
            return false;
        mDescriptions.push_back(child);
    }
    return true;
}

std::string_view XMPPacketText::Name(const Element& element) const {
    return std::string_view(mText).substr(element.nameBegin, element.nameLength);
}

std::string_view XMPPacketText::Name(const Attribute& attribute) const {
    return std::string_view(mText).substr(attribute.nameBegin, attribute.nameLength);
}

std::optional<std::string> XMPPacketText::Namespace(int element, std::string_view prefix) const {
    if (prefix == "xml")
        return std::string(kXmlNamespace);
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (int at = element; at >= 0; at = mElements[static_cast<std::size_t>(at)].parent)
        for (const auto& attribute : mElements[static_cast<std::size_t>(at)].attributes)
            if (Name(attribute) == declaration)
                return Unescaped(std::string_view(mText).substr(attribute.valueBegin,
                                                                attribute.valueEnd - attribute.valueBegin));
    return std::nullopt;
}

bool XMPPacketText::Is(int element, std::string_view qualifiedName, std::string_view uri,
                       std::string_view local) const {
    if (LocalOf(qualifiedName) != local)
        return false;
    const auto bound = Namespace(element, PrefixOf(qualifiedName));
    return bound && *bound == uri;
}

std::optional<XMPPacketText::Property> XMPPacketText::Find(std::string_view uri,
                                                           std::string_view name) const {
    for (const int description : mDescriptions) {
        const auto& element = mElements[static_cast<std::size_t>(description)];
        for (std::size_t a = 0; a < element.attributes.size(); ++a) {
            const auto attributeName = Name(element.attributes[a]);
            if (PrefixOf(attributeName).empty() || PrefixOf(attributeName) == "xmlns")
                continue;
            if (Is(description, attributeName, uri, name))
                return Property{description, -1, static_cast<int>(a)};
        }
        for (const int child : element.children)
            if (Is(child, Name(mElements[static_cast<std::size_t>(child)]), uri, name))
                return Property{description, child, -1};
    }
    return std::nullopt;
}

int XMPPacketText::DescriptionFor(std::string_view uri) const {
    for (const int description : mDescriptions) {
        const auto& element = mElements[static_cast<std::size_t>(description)];
        for (const auto& attribute : element.attributes) {
            const auto attributeName = Name(attribute);
            if (!PrefixOf(attributeName).empty() && PrefixOf(attributeName) != "xmlns" &&
                Namespace(description, PrefixOf(attributeName)) == std::string(uri))
                return description;
        }
        for (const int child : element.children)
            if (Namespace(child, PrefixOf(Name(mElements[static_cast<std::size_t>(child)]))) ==
                std::string(uri))
                return description;
    }
    return mDescriptions.empty() ? -1 : mDescriptions.front();
}

std::pair<std::string, std::string> XMPPacketText::PrefixAt(int element, std::string_view uri,
                                                            std::string_view prefix) const {
    // A prefix the packet binds to the namespace there already (as old files bind "xap" to
    // the one now written "xmp"), else the wanted one when free, else its first free variant.
    for (int at = element; at >= 0; at = mElements[static_cast<std::size_t>(at)].parent)
        for (const auto& attribute : mElements[static_cast<std::size_t>(at)].attributes) {
            const auto name = Name(attribute);
            if (!name.starts_with("xmlns:"))
                continue;
            const std::string bound(name.substr(6));
            if (Namespace(element, bound) == std::string(uri))
                return {bound, std::string()};
        }
    for (int variant = 0;; ++variant) {
        std::string candidate(prefix);
        if (variant > 0)
            candidate += std::to_string(variant);
        const auto bound = Namespace(element, candidate);
        if (bound && *bound == uri)
            return {candidate, std::string()};
        if (!bound)
            return {candidate, " xmlns:" + candidate + "=\"" + EscapedAttribute(uri, '"') + "\""};
    }
}

std::string_view XMPPacketText::OwnPrefix(const Element& element) const {
    const auto name = Name(element);
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon + 1);
}

std::size_t XMPPacketText::WhiteSpaceBefore(std::size_t at, std::size_t floor) const {
    while (at > floor && IsWhite(mText[at - 1]))
        --at;
    return at;
}

void XMPPacketText::AddChild(int element, const std::string& child) {
    const auto& parent = mElements[static_cast<std::size_t>(element)];
    // New children are indented as the others are; the first of an element gets its own line.
    std::string indent = "\n";
    if (!parent.children.empty()) {
        const auto& first = mElements[static_cast<std::size_t>(parent.children.front())];
        const std::size_t white = WhiteSpaceBefore(first.begin, parent.startTagEnd);
        indent = mText.substr(white, first.begin - white);
    }
    mAddedChildren[element] += indent + child;
}

bool XMPPacketText::Claim(std::string_view uri, std::string_view name) {
    std::string key = std::string(uri) + ' ' + std::string(name);
    if (std::find(mChanged.begin(), mChanged.end(), key) != mChanged.end())
        return false;
    mChanged.push_back(std::move(key));
    return true;
}

bool XMPPacketText::SetSimpleProperty(std::string_view uri, std::string_view prefix, std::string_view name,
                                      std::string_view value) {
    const auto found = Find(uri, name);
    if (found && found->attribute >= 0) {
        if (!Claim(uri, name))
            return false;
        const auto& attribute = mElements[static_cast<std::size_t>(found->description)]
                                    .attributes[static_cast<std::size_t>(found->attribute)];
        mEdits.push_back(
            {attribute.valueBegin, attribute.valueEnd, EscapedAttribute(value, attribute.quote)});
        return true;
    }
    if (found) {
        const auto& element = mElements[static_cast<std::size_t>(found->element)];
        // Attributes on a property element make it a structure or give it qualifiers; a language
        // is a qualifier too, which a plain value would keep though it no longer fits.
        const bool plain = element.children.empty() &&
                           std::all_of(element.attributes.begin(), element.attributes.end(),
                                       [&](const Attribute& a) { return Name(a).starts_with("xmlns"); });
        if (!plain || !Claim(uri, name))
            return false;
        if (element.empty)
            mEdits.push_back({element.endTagBegin, element.end,
                              ">" + EscapedText(value) + "</" + std::string(Name(element)) + ">"});
        else
            mEdits.push_back({element.startTagEnd, element.endTagBegin, EscapedText(value)});
        return true;
    }
    const int description = DescriptionFor(uri);
    if (description < 0 || !Claim(uri, name))
        return false;
    const auto [used, declaration] = PrefixAt(description, uri, prefix);
    const std::string qualified = used + ":" + std::string(name);
    AddChild(description, "<" + qualified + declaration + ">" + EscapedText(value) + "</" + qualified + ">");
    return true;
}

bool XMPPacketText::EditArrayProperty(std::string_view uri, std::string_view prefix, std::string_view name,
                                      const std::vector<std::size_t>& removed,
                                      const std::vector<std::string>& appended) {
    const auto found = Find(uri, name);
    if (found && found->attribute >= 0)
        return false; // a simple value, not an array
    if (!found) {
        const int description = DescriptionFor(uri);
        if (description < 0 || !removed.empty() || !Claim(uri, name))
            return false;
        const auto [used, declaration] = PrefixAt(description, uri, prefix);
        const std::string qualified = used + ":" + std::string(name);
        const std::string rdf(OwnPrefix(mElements[static_cast<std::size_t>(description)]));
        std::string child = "<" + qualified + declaration + "><" + rdf + "Bag>";
        for (const auto& item : appended)
            child += "<" + rdf + "li>" + EscapedText(item) + "</" + rdf + "li>";
        child += "</" + rdf + "Bag></" + qualified + ">";
        AddChild(description, child);
        return true;
    }
    const auto& property = mElements[static_cast<std::size_t>(found->element)];
    const auto onlyDeclarations = [&](const Element& element) {
        return std::all_of(element.attributes.begin(), element.attributes.end(),
                           [&](const Attribute& a) { return Name(a).starts_with("xmlns"); });
    };
    if (property.hasText || property.children.size() != 1 || !onlyDeclarations(property))
        return false;
    const int containerIndex = property.children.front();
    const auto& container = mElements[static_cast<std::size_t>(containerIndex)];
    const auto containerName = Name(container);
    if (!(Is(containerIndex, containerName, kRdfNamespace, "Bag") ||
          Is(containerIndex, containerName, kRdfNamespace, "Seq") ||
          Is(containerIndex, containerName, kRdfNamespace, "Alt")) ||
        container.hasText || !onlyDeclarations(container))
        return false;
    for (const int item : container.children)
        if (!Is(item, Name(mElements[static_cast<std::size_t>(item)]), kRdfNamespace, "li"))
            return false;
    for (const std::size_t position : removed)
        if (position >= container.children.size())
            return false;
    if (!Claim(uri, name))
        return false;
    std::vector<std::size_t> gone(removed);
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    for (const std::size_t position : gone) {
        const auto& item = mElements[static_cast<std::size_t>(container.children[position])];
        const std::size_t floor =
            position == 0 ? container.startTagEnd
                          : mElements[static_cast<std::size_t>(container.children[position - 1])].end;
        mEdits.push_back({WhiteSpaceBefore(item.begin, floor), item.end, std::string()});
    }
    if (appended.empty())
        return true;
    const std::string rdf(OwnPrefix(container));
    std::string indent;
    if (!container.children.empty()) {
        const auto& last = mElements[static_cast<std::size_t>(container.children.back())];
        const std::size_t floor =
            container.children.size() == 1
                ? container.startTagEnd
                : mElements[static_cast<std::size_t>(container.children[container.children.size() - 2])].end;
        const std::size_t white = WhiteSpaceBefore(last.begin, floor);
        indent = mText.substr(white, last.begin - white);
    }
    std::string items;
    for (const auto& item : appended)
        items += indent + "<" + rdf + "li>" + EscapedText(item) + "</" + rdf + "li>";
    if (container.empty)
        mEdits.push_back(
            {container.endTagBegin, container.end, ">" + items + "</" + std::string(containerName) + ">"});
    else if (!container.children.empty())
        mEdits.push_back({mElements[static_cast<std::size_t>(container.children.back())].end,
                          mElements[static_cast<std::size_t>(container.children.back())].end, items});
    else
        mEdits.push_back({container.startTagEnd, container.startTagEnd, items});
    return true;
}

std::optional<std::string> XMPPacketText::Text() const {
    std::vector<Edit> edits = mEdits;
    for (const auto& [index, children] : mAddedChildren) {
        const auto& element = mElements[static_cast<std::size_t>(index)];
        if (element.empty) {
            edits.push_back({element.endTagBegin, element.end,
                             ">" + children + "\n</" + std::string(Name(element)) + ">"});
            continue;
        }
        // After the last child, before the white space that indents the end tag.
        const std::size_t at = WhiteSpaceBefore(element.endTagBegin, element.startTagEnd);
        edits.push_back({at, at, children});
    }
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(mText.size() + 256);
    std::size_t cursor = 0;
    for (const auto& edit : edits) {
        if (edit.begin < cursor)
            return std::nullopt;
        out.append(mText, cursor, edit.begin - cursor);
        out += edit.text;
        cursor = edit.end;
    }
    out.append(mText, cursor);
    return out;
}

} // namespace ImageHelper
