#pragma once
// What a page (or any stored object) keeps, as one text to compare before and after: every stored
// value of the object and of every child object below it, whether each differs from what was last
// read or written (PersistentObject::Dirty), and, for the page's zones, frames and texts, the counts
// of their changes that make every view lay out, compose or render them again. A view that only
// reads the page leaves all of it as it was.
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "persistence/engine/PersistentObject.h"

#include <memory>
#include <sstream>
#include <string>

namespace testsupport {

inline void DescribeStored(const PersistentObject& object, std::ostringstream& out, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const auto& type = object.GetTypeInfo();
    out << indent << type.FullName() << (object.Dirty() ? " changed" : "");
    if (const auto* zone = dynamic_cast<const DropZone*>(&object))
        out << " counts " << zone->LayoutCount() << '/' << zone->ComposedCount() << '/'
            << zone->ShadowCount();
    if (const auto* frame = dynamic_cast<const ImageFrame*>(&object))
        out << " counts " << frame->PictureCount() << " zone "
            << (frame->ParentDZ() ? frame->ParentDZ()->Id().GuidString() : "none");
    if (const auto* text = dynamic_cast<const CanvasText*>(&object))
        out << " counts " << text->RenderCount();
    out << '\n';
    for (const auto* property : type.GetProperties()) {
        const auto value = property->Value(object);
        if (property->HasAttribute("childTable")) {
            const auto describe = [&](const Variant& child) {
                if (const auto stored = std::dynamic_pointer_cast<PersistentObject>(child.ToObject()))
                    DescribeStored(*stored, out, depth + 1);
            };
            if (const auto* children = value.Get<Variant::Array>())
                for (const auto& child : *children)
                    describe(child);
            else
                describe(value);
        } else if (property->AttributeIsTrue("persist")) {
            out << indent << "  " << property->Name() << " = " << value.ToText() << '\n';
        }
    }
}

inline std::string StoredState(const PersistentObject& object) {
    std::ostringstream out;
    DescribeStored(object, out, 0);
    return out.str();
}

} // namespace testsupport
