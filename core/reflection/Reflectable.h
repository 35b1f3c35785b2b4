#pragma once
// The base of every class that declares a descriptor table: stored classes, records mapped to
// and from JSON, anything the undo history snapshots.
namespace Introspection {

class TypeInfo;

class Reflectable {
public:
    virtual ~Reflectable() = default;
    // The descriptor of the object's own (most derived) class.
    virtual const TypeInfo& GetTypeInfo() const = 0;
};

} // namespace Introspection
