#pragma once
// A value of any type a described property can hold, or nil. Conversions follow the ordinary
// rules of the program's values: nil gives empty text, False or 0; text is read as a number
// where a number is wanted.
#include "core/reflection/Reflectable.h"
#include "core/types/Color.h"
#include "core/types/Currency.h"
#include "core/types/Date.h"
#include "core/types/Guid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class Picture;
}

class Variant {
public:
    using PictureRef = std::shared_ptr<platform::Picture>;
    using ObjectRef = std::shared_ptr<Introspection::Reflectable>;
    using Array = std::vector<Variant>;

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool value) : mValue(value) {}
    Variant(std::int32_t value) : mValue(value) {}
    Variant(std::int64_t value) : mValue(value) {}
    Variant(double value) : mValue(value) {}
    Variant(Currency value) : mValue(value) {}
    Variant(Color value) : mValue(value) {}
    Variant(std::string value) : mValue(std::move(value)) {}
    Variant(const char* value) : mValue(std::string(value)) {}
    Variant(Guid value) : mValue(std::move(value)) {}
    Variant(Date value) : mValue(value) {}
    Variant(PictureRef value) { SetReference(std::move(value)); }
    // Any described object; nil for a null pointer. Pictures are ruled out first: the picture
    // class is incomplete here, and some compilers refuse to ask whether it is described.
    template <class T>
    requires(!std::is_same_v<T, platform::Picture>) &&
        std::is_base_of_v<Introspection::Reflectable, T> Variant(std::shared_ptr<T> object) {
        SetReference(ObjectRef(std::move(object)));
    }
    Variant(Array items) : mValue(std::move(items)) {}

    bool IsNil() const { return std::holds_alternative<std::monostate>(mValue); }
    template <class T> bool Is() const { return std::holds_alternative<T>(mValue); }
    // The held value when it is a T, else nullptr.
    template <class T> const T* Get() const { return std::get_if<T>(&mValue); }
    bool IsText() const { return Is<std::string>(); }
    bool IsNumber() const {
        return Is<std::int32_t>() || Is<std::int64_t>() || Is<double>() || Is<Currency>();
    }

    std::string ToText() const;
    bool ToBoolean() const; // non-zero numbers; "True" in any case, or a non-zero number, for text
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;
    Currency ToCurrency() const;
    // The colour of a Color, of a number (0xTTRRGGBB) or of a colour's text form; none otherwise.
    std::optional<Color> ToColor() const;
    PictureRef ToPicture() const;
    ObjectRef ToObject() const;

    // The program's value equality: nil equals only nil; numbers and Booleans by value; texts
    // ignoring letter case; ids, dates and colours by value; pictures and objects by identity;
    // arrays element by element.
    bool operator==(const Variant& other) const { return Equals(other, false); }
    // The same, except that texts must match exactly, letter case included.
    bool ExactlyEquals(const Variant& other) const { return Equals(other, true); }

private:
    template <class Ref> void SetReference(Ref ref) {
        if (ref)
            mValue = std::move(ref);
    }
    bool Equals(const Variant& other, bool exactText) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, Currency, Color, std::string, Guid,
                 Date, PictureRef, ObjectRef, Array>
        mValue;
};
