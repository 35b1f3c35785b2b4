#pragma once
// Descriptor tables: what the program knows about a described class without run-time
// reflection. Each class writes one table next to itself, once:
//
//   const Introspection::TypeInfo& Keyword::ClassInfo() {
//       using namespace Introspection;
//       static const TypeInfo info("Keyword", &PersistentObject::ClassInfo(), {{"table", "Keywords"}},
//                                  {Property("Name", &Keyword::mName, {{"persist", "True"}, {"column",
//                                  "Name"}}),
//                                   ...},
//                                  Factory<Keyword>());
//       return info;
//   }
//   const Introspection::TypeInfo& Keyword::GetTypeInfo() const { return ClassInfo(); }
//
// Properties are listed inherited ones first (the root class's first), each class's own in name
// order ignoring letter case; the order is computed once, when the table is made.
#include "core/reflection/Reflectable.h"
#include "core/reflection/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Introspection {

// What kind of type a property holds.
enum class TypeKind {
    Primitive,   // Boolean, Int32, Int64, Double, Currency, Color, String (and other plain numbers)
    Class,       // Guid, Date, Picture and described classes
    Enumeration, // held as a 32-bit integer
    Variant,     // any value
    Array,       // an array of values or of described objects
    Other,
};

struct TypeDescription {
    TypeKind kind = TypeKind::Other;
    std::string_view fullName; // "Int32", "Guid", "GlobalDefs.EnumAspectRatio", "DropZone"
    // The described class of an object property or of an array's elements; nullptr otherwise.
    const TypeInfo& (*elementClass)() = nullptr;

    bool IsArray() const { return kind == TypeKind::Array; }
    // The full name, taken from the described class where there is one.
    std::string FullName() const;
};

// A named text value declared on a class or a property. Names match ignoring letter case.
struct AttributeInfo {
    std::string Name;
    Variant Value; // the declared text

    AttributeInfo(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
};

using AttributeList = std::vector<AttributeInfo>;

// Attribute tests shared by every reader of the tables.
bool ContainsAttribute(const AttributeList& attributes, std::string_view name);
// The value test: with `value` True a declared "True" in any letter case matches.
bool ContainsAttribute(const AttributeList& attributes, std::string_view name, const Variant& value);
// The first declared value of that name; nil when there is none.
Variant GetAttribute(const AttributeList& attributes, std::string_view name);

class PropertyInfo {
public:
    using Getter = std::function<Variant(const Reflectable&)>;
    using Setter = std::function<void(Reflectable&, const Variant&)>;
    // Gives the second object the first one's value as the setter would take it from the getter,
    // without a Variant between them.
    using Copier = std::function<void(const Reflectable& from, Reflectable& to)>;
    // The id an id property holds, where the object keeps it.
    using GuidReader = std::function<const Guid*(const Reflectable&)>;
    // The value of a property of a plain type (a truth value, a number or a text), as the
    // object holds it: a text by where it is kept, when the object keeps it.
    using Scalar = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, const std::string*>;
    using ScalarReader = std::function<Scalar(const Reflectable&)>;

    PropertyInfo(std::string name, TypeDescription type, AttributeList attributes, Getter getter,
                 Setter setter, Copier copier = {});

    const std::string& Name() const { return mName; }
    const TypeDescription& PropertyType() const { return mType; }
    const AttributeList& GetAttributes() const { return mAttributes; }
    bool CanWrite() const { return static_cast<bool>(mSetter); }

    bool HasAttribute(std::string_view name) const { return ContainsAttribute(mAttributes, name); }
    bool AttributeIsTrue(std::string_view name) const { return ContainsAttribute(mAttributes, name, true); }
    // The attribute's value as text; empty when it is missing.
    std::string AttributeText(std::string_view name) const {
        return GetAttribute(mAttributes, name).ToText();
    }

    // The object must be of the class that declares the property (or a subclass).
    Variant Value(const Reflectable& object) const { return mGetter(object); }
    // Converts the value to the property's type; raises FException for a property without a
    // setter and for an object of the wrong class.
    void SetValue(Reflectable& object, const Variant& value) const;
    // SetValue(to, Value(from)) for two objects of the class, as a clone copies its values.
    void CopyValue(const Reflectable& from, Reflectable& to) const;
    // The id that Value would give, read where the object keeps it, so that nothing is copied;
    // nullptr for a property that is no id member or accessor returning one by reference.
    const Guid* GuidAt(const Reflectable& object) const {
        return mGuidReader ? mGuidReader(object) : nullptr;
    }
    void SetGuidReader(GuidReader reader) { mGuidReader = std::move(reader); }
    // The plain value that Value would give, without a Variant; empty (std::monostate) for a
    // property of another type, or one that makes its text anew on every read.
    Scalar ScalarAt(const Reflectable& object) const {
        return mScalarReader ? mScalarReader(object) : Scalar();
    }
    void SetScalarReader(ScalarReader reader) { mScalarReader = std::move(reader); }

private:
    std::string mName;
    TypeDescription mType;
    AttributeList mAttributes;
    Getter mGetter;
    Setter mSetter;
    Copier mCopier;
    GuidReader mGuidReader;
    ScalarReader mScalarReader;
};

class TypeInfo {
public:
    // How the descriptor makes a new object of its class: with nothing (Plain, a class made with
    // its constructor without parameters), or in the storage that keeps it (Stored, a stored
    // class, whose objects cannot be made without their storage). Neither: the descriptor makes
    // none.
    struct Factory {
        std::function<std::shared_ptr<Reflectable>()> Plain;
        std::function<std::shared_ptr<Reflectable>(Storage&)> Stored;
    };

    // `base` is the descriptor of the base class (nullptr for a root); `factory` makes new objects
    // of the class, empty when it makes none.
    TypeInfo(std::string fullName, const TypeInfo* base, AttributeList classAttributes,
             std::vector<PropertyInfo> ownProperties, Factory factory = {});
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // A described interface: no properties, no factory.
    static TypeInfo Interface(std::string fullName);

    const std::string& FullName() const { return mFullName; }
    const TypeInfo* Base() const { return mBase; }
    bool IsInterface() const { return mInterface; }
    // The class's own class-level attributes (not inherited).
    const AttributeList& GetAttributes() const { return mAttributes; }
    // Every property, inherited ones first, each class's own in name order ignoring case.
    const std::vector<const PropertyInfo*>& GetProperties() const { return mProperties; }
    // The property of that name, ignoring case; nullptr when there is none.
    const PropertyInfo* FindProperty(std::string_view name) const;
    // This class or one derived from it is `other`.
    bool IsA(const TypeInfo& other) const;

    // Whether the descriptor makes objects of its class (with a storage for a stored class).
    bool CanCreate() const { return mFactory.Plain || mFactory.Stored; }
    // A new object of a class made with nothing; nullptr for any other.
    std::shared_ptr<Reflectable> CreateInstance() const {
        return mFactory.Plain ? mFactory.Plain() : nullptr;
    }
    // A new object kept in `storage` (a stored class's), or made with nothing (any other class that
    // can be); nullptr when the descriptor makes none.
    std::shared_ptr<Reflectable> CreateInstance(Storage& storage) const {
        return mFactory.Stored ? mFactory.Stored(storage) : CreateInstance();
    }

private:
    TypeInfo(std::string fullName, bool isInterface);

    std::string mFullName;
    const TypeInfo* mBase = nullptr;
    AttributeList mAttributes;
    std::vector<PropertyInfo> mOwnProperties;
    std::vector<const PropertyInfo*> mProperties;
    Factory mFactory;
    bool mInterface = false;
};

} // namespace Introspection

#include "core/reflection/PropertyDeclarations.h"
