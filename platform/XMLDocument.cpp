#include "platform/XMLDocument.h"

#include <QXmlStreamReader>

#include <functional>

namespace platform {

std::string XMLNode::GetAttribute(std::string_view name) const {
    for (const auto& [attribute, value] : Attributes)
        if (attribute == name)
            return value;
    return {};
}

XMLNode ParseXML(std::string_view text) {
    QXmlStreamReader reader(QByteArray(text.data(), qsizetype(text.size())));
    XMLNode document;
    // The open elements, innermost last; each points into its parent's children, which do not
    // move while a child is open because only the innermost element gains children.
    std::vector<std::reference_wrapper<XMLNode>> open{document};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw XMLException("line " + std::to_string(reader.lineNumber()) +
                               ": a document type declaration is not accepted");
        case QXmlStreamReader::StartElement: {
            XMLNode element;
            element.Name = reader.qualifiedName().toString().toStdString();
            element.LocalName = reader.name().toString().toStdString();
            for (const auto& attribute : reader.attributes())
                element.Attributes.emplace_back(attribute.qualifiedName().toString().toStdString(),
                                                attribute.value().toString().toStdString());
            auto& children = open.back().get().Children;
            children.push_back(std::move(element));
            open.emplace_back(children.back());
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw XMLException("line " + std::to_string(reader.lineNumber()) + ": " +
                           reader.errorString().toStdString());
    return document;
}

} // namespace platform
