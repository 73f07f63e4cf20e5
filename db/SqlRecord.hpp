#pragma once
// A record of one table row: one field per column, named like the column. A record kind declares its
// fields (integer or text) with their defaults; a plain record declares none and takes every column
// of the row it is filled from, with the values as the database gives them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/SqlResult.hpp"
#include "platform/sql/SqlValue.hpp"

namespace db {

class SqlRecord {
  public:
    enum class FieldKind { Integer, Text, Any };

    SqlRecord() = default;
    virtual ~SqlRecord() = default;
    SqlRecord(const SqlRecord&) = default;
    SqlRecord& operator=(const SqlRecord&) = default;
    SqlRecord(SqlRecord&&) noexcept = default;
    SqlRecord& operator=(SqlRecord&&) noexcept = default;

    // Field names in the order of declaration (a plain record: in the order of its columns).
    const std::vector<std::string>& fieldNames() const { return names_; }
    bool has(const std::string& name) const { return indexOf(name) >= 0; }
    FieldKind kind(const std::string& name) const;

    // The value of a field; NULL for a field the record does not have.
    const platform::SqlValue& get(const std::string& name) const;
    // Sets a declared field (converted to its kind) or adds a field to a plain record. A record kind
    // ignores names it does not declare and returns false.
    bool set(const std::string& name, platform::SqlValue value);

    std::int64_t getInt(const std::string& name) const;
    // Text of a field; an empty text for NULL.
    std::string getText(const std::string& name) const;
    // Text of a field, or nothing for NULL.
    std::optional<std::string> getOptText(const std::string& name) const;
    bool isNull(const std::string& name) const;

    // Fills the fields from the row of a result whose columns carry the same names.
    void fill(const platform::SqlResult& result, std::size_t row);
    // The same, taking the row's values (the row is left with moved-from values).
    void take(platform::SqlResult& result, std::size_t row);

    // True for a record kind (declared fields), false for a plain record.
    bool isTyped() const { return typed_; }

    // The values of the named fields in that order.
    std::vector<platform::SqlValue> values(const std::vector<std::string>& columns) const;

  protected:
    void declareInt(const std::string& name, std::int64_t defaultValue = 0);
    void declareText(const std::string& name, std::optional<std::string> defaultValue = std::string());

  private:
    int indexOf(const std::string& name) const;
    // As indexOf, trying the field at `hint` first.
    int indexOf(const std::string& name, std::size_t hint) const;
    void setAt(std::size_t index, platform::SqlValue value);
    template <class Result>
    void fillFrom(Result& result, std::size_t row);
    void reserveFields();
    static platform::SqlValue convert(FieldKind kind, platform::SqlValue value);

    std::vector<std::string> names_;
    std::vector<FieldKind> kinds_;
    std::vector<platform::SqlValue> values_;
    bool typed_ = false;
};

}  // namespace db
