#include "core/reflection/TypeInfo.h"
#include "core/types/TextCompare.h"

#include <algorithm>
#include <cctype>

namespace Introspection {

std::string TypeDescription::FullName() const {
    if (!fullName.empty() || elementClass == nullptr)
        return std::string(fullName);
    return elementClass().FullName();
}

bool ContainsAttribute(const AttributeList& attributes, std::string_view name) {
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](const AttributeInfo& a) { return EqualsIgnoringCase(a.Name, name); });
}

bool ContainsAttribute(const AttributeList& attributes, std::string_view name, const Variant& value) {
    return std::any_of(attributes.begin(), attributes.end(), [&](const AttributeInfo& a) {
        if (!EqualsIgnoringCase(a.Name, name))
            return false;
        // A declared "True" is a Boolean True, in any letter case.
        if (const auto* wanted = value.Get<bool>(); wanted != nullptr && a.Value.IsText())
            return EqualsIgnoringCase(a.Value.ToText(), *wanted ? "True" : "False");
        return a.Value == value;
    });
}

Variant GetAttribute(const AttributeList& attributes, std::string_view name) {
    for (const auto& attribute : attributes) {
        if (EqualsIgnoringCase(attribute.Name, name))
            return attribute.Value;
    }
    return Variant();
}

PropertyInfo::PropertyInfo(std::string name, TypeDescription type, AttributeList attributes, Getter getter,
                           Setter setter, Copier copier)
    : mName(std::move(name)), mType(type), mAttributes(std::move(attributes)), mGetter(std::move(getter)),
      mSetter(std::move(setter)), mCopier(mSetter ? std::move(copier) : Copier()) {}

void PropertyInfo::SetValue(Reflectable& object, const Variant& value) const {
    if (!mSetter)
        throw FException("Cannot assign to the read-only property " + mName);
    mSetter(object, value);
}

void PropertyInfo::CopyValue(const Reflectable& from, Reflectable& to) const {
    if (mCopier)
        mCopier(from, to);
    else
        SetValue(to, Value(from));
}

TypeInfo::TypeInfo(std::string fullName, const TypeInfo* base, AttributeList classAttributes,
                   std::vector<PropertyInfo> ownProperties, Factory factory)
    : mFullName(std::move(fullName)), mBase(base), mAttributes(std::move(classAttributes)),
      mOwnProperties(std::move(ownProperties)), mFactory(std::move(factory)) {
    if (mBase != nullptr)
        mProperties = mBase->mProperties;
    std::vector<const PropertyInfo*> own;
    own.reserve(mOwnProperties.size());
    for (const auto& property : mOwnProperties)
        own.push_back(&property);
    std::stable_sort(own.begin(), own.end(), [](const PropertyInfo* a, const PropertyInfo* b) {
        return std::lexicographical_compare(a->Name().begin(), a->Name().end(), b->Name().begin(),
                                            b->Name().end(), [](char x, char y) {
                                                return std::tolower(static_cast<unsigned char>(x)) <
                                                       std::tolower(static_cast<unsigned char>(y));
                                            });
    });
    mProperties.insert(mProperties.end(), own.begin(), own.end());
}

TypeInfo::TypeInfo(std::string fullName, bool isInterface)
    : mFullName(std::move(fullName)), mInterface(isInterface) {}

TypeInfo TypeInfo::Interface(std::string fullName) {
    return TypeInfo(std::move(fullName), true);
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view name) const {
    for (const auto* property : mProperties) {
        if (EqualsIgnoringCase(property->Name(), name))
            return property;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->mBase) {
        if (type == &other)
            return true;
    }
    return false;
}

} // namespace Introspection
