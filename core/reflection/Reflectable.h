#pragma once
// The base of every class that declares a descriptor table: stored classes, records mapped to
// and from JSON, anything the undo history snapshots.
namespace Introspection {

class TypeInfo;

// Where a described object made by its descriptor is kept: the storage engine of a stored class,
// whose objects cannot be made without the engine that saves them (the persistence library's
// engine is one). A class that keeps nowhere is made without one.
class Storage {
public:
    virtual ~Storage() = default;
};

class Reflectable {
public:
    virtual ~Reflectable() = default;
    // The descriptor of the object's own (most derived) class.
    virtual const TypeInfo& GetTypeInfo() const = 0;
};

} // namespace Introspection
