// Column kinds, stored forms, property maps and row records of PersistentObject.
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "persistence/engine/ClassMapping.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/engine/TransactionRecord.h"
#include "platform/Picture.h"
#include "platform/db/DatabaseRecord.h"
#include "platform/db/RecordSet.h"

#include <algorithm>
#include <optional>

using namespace Introspection;
using SqlDataType = GlobalDefs::EnumSqlDataType;

namespace {

// The value of a field as the database returned it. Blobs come back as their text: a Variant
// column holds the text its value was written as.
Variant FetchedValue(const platform::DatabaseField& field) {
    const auto& value = field.Value();
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return Variant(*number);
    if (const auto* real = std::get_if<double>(&value))
        return Variant(*real);
    if (field.IsNull())
        return Variant();
    return Variant(field.StringValue());
}

// The stored form of a date: UTC text that sorts in time order.
platform::SqlValue DateColumnValue(const Variant& value) {
    if (const auto* date = value.Get<Date>())
        return date->SQLDateTimeUtc();
    return platform::SqlValue{};
}

Variant DateFromField(const platform::DatabaseField& field) {
    if (const auto* number = std::get_if<std::int64_t>(&field.Value()))
        return Variant(Date::FromUnixSeconds(*number));
    if (auto date = Date::FromSQLDateTimeUtc(field.StringValue()))
        return Variant(*date);
    return Variant(); // unreadable: the property keeps its value
}

// ConvertToSqlValue with the conversion the mapping worked out for the column.
Variant MappedValue(const ColumnMapping& column, Variant value) {
    if (value.IsNil())
        return Variant();
    switch (column.form) {
    case ColumnForm::GuidText:
        return Variant(ValueTraits<Guid>::FromVariant(value).GuidString());
    case ColumnForm::EnumNumber:
        return Variant(value.ToInt32());
    case ColumnForm::AsIs:
        break;
    }
    return value;
}

} // namespace

PersistentObject::SqlDataType PersistentObject::GetSqlType(const TypeDescription& type) {
    const auto name = type.FullName();
    switch (type.kind) {
    case TypeKind::Primitive:
        if (name == "String")
            return SqlDataType::Text;
        if (name == "Int32")
            return SqlDataType::Integer;
        if (name == "Int64")
            return SqlDataType::Int64;
        if (name == "Boolean")
            return SqlDataType::Boolean;
        if (name == "Double")
            return SqlDataType::Double;
        if (name == "Color")
            return SqlDataType::Text;
        if (name == "Currency")
            return SqlDataType::Currency;
        throw FException("Unhandled Introspection.GenericPrimitiveTypeInfo");
    case TypeKind::Class:
        if (name == "Guid")
            return SqlDataType::Text;
        if (name == "Date")
            return SqlDataType::Date;
        if (name == "Picture")
            return SqlDataType::Picture;
        throw FException("Unhandled ClassInfo Data Type Exception");
    case TypeKind::Enumeration:
        return SqlDataType::Integer;
    case TypeKind::Variant:
        return SqlDataType::Blob;
    default:
        throw FException("Unhandled Introspection.TypeInfo");
    }
}

Variant PersistentObject::ConvertToSqlValue(const TypeDescription& type, const Variant& value) {
    if (value.IsNil())
        return Variant();
    switch (type.kind) {
    case TypeKind::Primitive:
    case TypeKind::Variant:
        return value;
    case TypeKind::Class: {
        const auto name = type.FullName();
        if (name == "Guid")
            return Variant(ValueTraits<Guid>::FromVariant(value).GuidString());
        if (name == "Date" || name == "Picture")
            return value;
        throw FException("Unhandled ClassInfo Data Type Exception");
    }
    case TypeKind::Enumeration:
        return Variant(value.ToInt32());
    default:
        throw FException("Unhandled Introspection.TypeInfo");
    }
}

Variant PersistentObject::ConvertFromSqlValue(const TypeDescription& type,
                                              const platform::DatabaseField& field,
                                              const AttributeList* attributes) {
    if (field.IsNull())
        return Variant();
    switch (type.kind) {
    case TypeKind::Primitive:
    case TypeKind::Variant:
        return FetchedValue(field);
    case TypeKind::Class: {
        const auto name = type.FullName();
        if (name == "Guid")
            return Variant(Guid(field.StringValue()));
        if (name == "Date")
            return DateFromField(field);
        if (name == "Picture") {
            if (attributes && ContainsAttribute(*attributes, "largestSide"))
                return Variant(platform::Picture::DecodeUpTo(
                    field.BlobValue(), GetAttribute(*attributes, "largestSide").ToInt32()));
            return Variant(platform::Picture::Decode(field.BlobValue()));
        }
        throw FException("Unhandled ClassInfo Data Type Exception");
    }
    case TypeKind::Enumeration:
        // Every enumeration reads back as its integer; a value outside the known members is
        // kept rather than refused.
        return Variant(field.IntegerValue());
    default:
        throw FException("Unhandled Introspection.TypeInfo");
    }
}

PersistentObject::PropertyMap PersistentObject::ToPropertyMap(bool forUpdate) const {
    PropertyMap map;
    for (const auto& column : ClassMapping::For(GetTypeInfo()).Columns()) {
        Variant value = column.property->Value(*this);
        // A lazy value that was never loaded is never written back.
        if (column.hasLazy && value.IsNil())
            continue;
        if (forUpdate && column.neverUpdate)
            continue;
        // Re-encoding an unchanged picture would only lose quality (JPEG) and time.
        if (forUpdate && column.kind == SqlDataType::Picture && mCachedCopy && !value.IsNil() &&
            value == column.property->Value(*mCachedCopy))
            continue;
        map[column.kind].emplace_back(column.column, MappedValue(column, std::move(value)));
    }
    return map;
}

PersistentObject::PropertyInfoMap PersistentObject::ToPropertyInfoMap() const {
    PropertyInfoMap map;
    for (const auto& column : ClassMapping::For(GetTypeInfo()).Columns())
        map[column.kind].push_back(column.property);
    return map;
}

std::vector<std::uint8_t> PersistentObject::StoredForm(const platform::Picture& picture) {
    // With an alpha channel PNG keeps it; opaque pictures are smaller as JPEG.
    if (picture.HasAlphaChannel())
        return picture.Encode(platform::Picture::FileFormat::PNG);
    return picture.Encode(platform::Picture::FileFormat::JPEG, kJpegQuality);
}

void PersistentObject::SetStoredForm(const std::string& column,
                                     const std::shared_ptr<platform::Picture>& picture,
                                     std::vector<std::uint8_t> bytes) {
    std::erase_if(mStoredForms, [&](const PreparedForm& form) { return form.column == column; });
    // An empty form is a picture that could not be encoded: the insert tries again and fails as it would
    // have.
    if (picture && !bytes.empty())
        mStoredForms.push_back({column, picture, std::move(bytes)});
}

const std::vector<std::uint8_t>* PersistentObject::StoredFormOf(const std::string& column,
                                                                const platform::Picture& picture) const {
    for (const auto& form : mStoredForms)
        if (form.column == column && form.picture.lock().get() == &picture)
            return &form.bytes;
    return nullptr;
}

std::optional<platform::SqlValue> PersistentObject::ScalarValue(SqlDataType kind, const Variant& value) {
    switch (kind) {
    case SqlDataType::Boolean:
        return std::int64_t{value.ToBoolean() ? 1 : 0};
    case SqlDataType::Currency:
        return value.ToCurrency().ToDouble();
    case SqlDataType::Date:
        return DateColumnValue(value);
    case SqlDataType::Integer:
        return std::int64_t{value.ToInt32()};
    case SqlDataType::Int64:
        return value.ToInt64();
    case SqlDataType::Double:
        return value.ToDouble();
    case SqlDataType::Text:
        return value.ToText();
    default:
        return std::nullopt;
    }
}

namespace {

// Hands the stored form of a plain value, as ScalarValue gives it from the value's Variant, where
// the column's kind is the value's own, to `text` (a text where the object keeps it) or to
// `number` (an integer or a real); false, handing nothing, for any other kind or value.
template <class Text, class Number>
bool PutPlainValue(GlobalDefs::EnumSqlDataType kind, const Introspection::PropertyInfo::Scalar& value,
                   const Text& text, const Number& number) {
    using Kind = GlobalDefs::EnumSqlDataType;
    if (const auto* truth = std::get_if<bool>(&value); truth != nullptr && kind == Kind::Boolean)
        number(std::int64_t{*truth ? 1 : 0});
    else if (const auto* integer = std::get_if<std::int32_t>(&value);
             integer != nullptr && kind == Kind::Integer)
        number(std::int64_t{*integer});
    else if (const auto* wide = std::get_if<std::int64_t>(&value); wide != nullptr && kind == Kind::Int64)
        number(*wide);
    else if (const auto* real = std::get_if<double>(&value); real != nullptr && kind == Kind::Double)
        number(*real);
    else if (const auto* held = std::get_if<const std::string*>(&value);
             held != nullptr && kind == Kind::Text)
        text(std::string_view(**held));
    else
        return false;
    return true;
}

} // namespace

platform::SqlValue PersistentObject::RecordValue(SqlDataType kind, const std::string& column,
                                                 const Variant& value) const {
    if (kind == SqlDataType::Blob) {
        const auto text = value.ToText();
        return platform::SqlBlob(text.begin(), text.end());
    }
    if (kind == SqlDataType::Picture) {
        const auto picture = value.ToPicture();
        if (!picture)
            return platform::SqlValue{};
        if (const auto* ready = StoredFormOf(column, *picture))
            return *ready;
        return StoredForm(*picture);
    }
    if (auto scalar = ScalarValue(kind, value))
        return std::move(*scalar);
    AppLog::Error(this, "ToRecord: Unhandled Data Type");
    throw FException("Unhandled Data Type");
}

void PersistentObject::ToRecord(platform::DatabaseRecord& record) const {
    // Straight from the mapping: a save inserts thousands of rows, and a property map per row
    // would build every column's value twice.
    const auto& mapping = ClassMapping::For(GetTypeInfo());
    const auto& columns = mapping.Columns();
    // Hands the column's stored form to `text`, as a text kept where it is read, to `number`, as
    // an integer or a real, or to `stored`; false, handing nothing, for a lazy value that was
    // never loaded.
    const auto fill = [this](const ColumnMapping& column, const auto& text, const auto& number,
                             const auto& stored) {
        // An id is stored as its text, which it keeps whole: read where it is kept.
        const bool idText = column.form == ColumnForm::GuidText && column.kind == SqlDataType::Text;
        if (const auto* kept = idText ? column.property->GuidAt(*this) : nullptr) {
            text(std::string_view(kept->GuidString()));
            return true;
        }
        // A plain value stored as it is (an enumeration's as its number) goes from the object to
        // the record without a Variant.
        if (column.form != ColumnForm::GuidText && !column.hasLazy &&
            PutPlainValue(column.kind, column.property->ScalarAt(*this), text, number))
            return true;
        Variant value = column.property->Value(*this);
        if (column.hasLazy && value.IsNil())
            return false;
        if (const auto* id = idText ? value.Get<Guid>() : nullptr) {
            text(std::string_view(id->GuidString()));
            return true;
        }
        // A value stored as it is needs no mapped copy.
        stored(column.form == ColumnForm::AsIs
                   ? RecordValue(column.kind, column.column, value)
                   : RecordValue(column.kind, column.column, MappedValue(column, std::move(value))));
        return true;
    };
    // A record this class filled whole before, as a save keeps one from row to row, holds the
    // names already: only the values are written again, each into the room it had.
    if (record.Shape() == &mapping && record.Names().size() == columns.size()) {
        std::size_t index = 0;
        for (; index < columns.size(); ++index) {
            auto& slot = record.ValueAt(index);
            const auto text = [&slot](std::string_view value) {
                if (auto* held = std::get_if<std::string>(&slot))
                    held->assign(value);
                else
                    slot = std::string(value);
            };
            const auto number = [&slot](auto value) {
                if (auto* held = std::get_if<decltype(value)>(&slot))
                    *held = value;
                else
                    slot = value;
            };
            if (!fill(columns[index], text, number,
                      [&slot](platform::SqlValue value) { slot = std::move(value); }))
                break;
        }
        if (index == columns.size())
            return;
        // A lazy column left out this time: the record is made again without it.
        record.Clear();
    }
    // A record that held columns already, or a class with two columns of one name, takes each
    // column as Set does: the first position and the last value.
    const bool append = mapping.ColumnsDistinct() && record.IsEmpty();
    record.Reserve(columns.size());
    for (const auto& column : columns) {
        const auto put = [&](platform::SqlValue stored) {
            if (append)
                record.Append(column.column, std::move(stored));
            else
                record.Set(column.column, std::move(stored));
        };
        const auto copy = [&](std::string_view text) { put(std::string(text)); };
        const auto number = [&](auto value) { put(platform::SqlValue(value)); };
        fill(column, copy, number, put);
    }
    // Every column of the class in its order: the mapping stands for the names.
    if (append && record.Names().size() == columns.size())
        record.SetShape(&mapping);
}

void PersistentObject::RecordFromPropertyMap(platform::DatabaseRecord& record) const {
    for (const auto& [kind, pairs] : ToPropertyMap(false))
        for (const auto& [name, value] : pairs)
            record.Set(name, RecordValue(kind, name, value));
}

void PersistentObject::FromRecord(const platform::RecordSet* rs, bool loadLazy, bool keepCachedCopy) {
    if (rs == nullptr)
        return;
    // Straight from the mapping, as ToRecord writes: opening a project reads thousands of rows.
    for (const auto* column : ClassMapping::For(GetTypeInfo()).ReadOrder()) {
        if (column->lazy && !loadLazy)
            continue;
        const auto* field = rs->Field(column->column);
        if (field == nullptr)
            continue; // a column the select did not return
        const auto* property = column->property;
        Variant value = ConvertFromSqlValue(property->PropertyType(), *field, &property->GetAttributes());
        if (!value.IsNil())
            property->SetValue(*this, value);
    }
    if (keepCachedCopy)
        TakeSnapshot();
}

bool PersistentObject::SnapshotStoredIn(const TransactionRecord* transaction) const {
    if (transaction == nullptr || !mCachedCopy || !mSnapshotOrigin)
        return false;
    // A transaction still open may yet roll back; only the one running now can trust its writes.
    if (mSnapshotOrigin.get() != transaction &&
        (mSnapshotOrigin->GetOutcome() != TransactionRecord::Outcome::Committed ||
         mSnapshotOrigin->File().native() != transaction->File().native()))
        return false;
    return &mCachedCopy->GetTypeInfo() == &GetTypeInfo();
}

PersistentObject::PropertyMap PersistentObject::ChangedColumns(const TransactionRecord* transaction) const {
    const bool stored = SnapshotStoredIn(transaction);
    // A snapshot read from the file vouches for its pictures, as ToPropertyMap trusts it to.
    if (!stored && !mSnapshotOrigin)
        return ToPropertyMap(true);
    // Otherwise a snapshot that is not the stored row vouches for nothing: a rolled-back write
    // left the row as it was before.
    std::vector<const std::string*> leftOut;
    bool changed = !stored;
    for (const auto& column : ClassMapping::For(GetTypeInfo()).Columns()) {
        if (column.neverUpdate) {
            leftOut.push_back(&column.column);
            continue;
        }
        if (!stored)
            continue;
        const Variant value = column.property->Value(*this);
        if (column.hasLazy && value.IsNil())
            continue;
        // Texts must match exactly: a change of letter case is a change.
        if (column.kept && value.ExactlyEquals(column.property->Value(*mCachedCopy)))
            leftOut.push_back(&column.column);
        else
            changed = true;
    }
    if (!changed)
        return {};
    auto map = ToPropertyMap(false);
    for (auto it = map.begin(); it != map.end();) {
        std::erase_if(it->second, [&](const auto& entry) {
            return std::any_of(leftOut.begin(), leftOut.end(),
                               [&](const std::string* name) { return *name == entry.first; });
        });
        it = it->second.empty() ? map.erase(it) : std::next(it);
    }
    return map;
}
