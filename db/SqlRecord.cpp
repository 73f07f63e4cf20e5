/*
 * Holds one row as three parallel vectors of names, kinds and values, where one index stands for
 * one field. Declaring a field makes the record typed: values set from then on are converted to
 * their field's kind, and unknown names are refused. A record with nothing declared gains a field
 * of kind Any for each new name instead. Rows come in through fill, which copies, or take, which
 * moves; the getters convert a copy and leave the stored value alone.
 */
#include "db/SqlRecord.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace db {

namespace {
// get returns a reference, so the NULL for an unknown name needs an object that outlives the call.
const platform::SqlValue kNull{};

std::optional<std::int64_t> parseInteger(const std::string& s) {
    std::int64_t v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text must be a number within range: "42" gives 42, while "42x", " 42" and "" give
    // nothing.
    if (ec != std::errc() || p != e || s.empty()) return std::nullopt;
    return v;
}
}  // namespace

// Names match byte for byte, so case counts; -1 means there is no such field.
int SqlRecord::indexOf(const std::string& name) const {
    // Length and first letter tell most names apart before the whole text is compared.
    const std::size_t n = name.size();
    const char first = n ? name[0] : '\0';
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const std::string& f = names_[i];
        if (f.size() == n && (n == 0 || (f[0] == first && std::memcmp(f.data(), name.data(), n) == 0)))
            return static_cast<int>(i);
    }
    return -1;
}

int SqlRecord::indexOf(const std::string& name, std::size_t hint) const {
    // A hint that is too large or names another field falls back to the full search.
    if (hint < names_.size() && names_[hint] == name) return static_cast<int>(hint);
    return indexOf(name);
}

void SqlRecord::reserveFields() {
    // Most kinds declare up to a dozen fields: room for them at the first one.
    if (names_.capacity() > 0) return;
    constexpr std::size_t kFields = 16;
    names_.reserve(kFields);
    kinds_.reserve(kFields);
    values_.reserve(kFields);
}

void SqlRecord::setAt(std::size_t index, platform::SqlValue value) {
    const FieldKind kind = kinds_[index];
    // A value already of the field's kind is copied in place, without a converted copy.
    const bool asIs = kind == FieldKind::Any || platform::sqlIsNull(value) ||
                      (kind == FieldKind::Integer && std::holds_alternative<std::int64_t>(value)) ||
                      (kind == FieldKind::Text && std::holds_alternative<std::string>(value));
    // NULL is stored as NULL in a typed field as well, in place of its default.
    if (asIs)
        values_[index] = std::move(value);
    else
        values_[index] = convert(kind, std::move(value));
}

SqlRecord::FieldKind SqlRecord::kind(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? FieldKind::Any : kinds_[static_cast<std::size_t>(i)];
}

const platform::SqlValue& SqlRecord::get(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? kNull : values_[static_cast<std::size_t>(i)];
}

platform::SqlValue SqlRecord::convert(FieldKind kind, platform::SqlValue value) {
    if (platform::sqlIsNull(value) || kind == FieldKind::Any) return value;
    if (kind == FieldKind::Integer) {
        if (std::holds_alternative<std::int64_t>(value)) return value;
        if (auto* d = std::get_if<double>(&value)) {
            // Casting a double outside the range of int64 is undefined, so NaN, infinities and
            // values from 9.2e18 up, a little under 2^63, become 0, as do their negatives.
            // Otherwise the fraction is cut: 3.9 gives 3 and -3.9 gives -3.
            if (!std::isfinite(*d)) return std::int64_t{0};
            double t = std::trunc(*d);
            if (t >= 9.2e18 || t <= -9.2e18) return std::int64_t{0};
            return static_cast<std::int64_t>(t);
        }
        // Text has to be an integer as it stands: "12" gives 12 but "3.7" gives 0, although the
        // double 3.7 gives 3.
        if (auto* s = std::get_if<std::string>(&value)) return parseInteger(*s).value_or(0);
        return std::int64_t{0};
    }
    // Text
    if (std::holds_alternative<std::string>(value)) return value;
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) {
        char buf[64];
        // Without a format, to_chars writes the shortest text that reads back as the same double,
        // such as "0.5". It adds no terminating zero, so the end pointer sets the length.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        (void)ec;
        return std::string(buf, p);
    }
    if (auto* b = std::get_if<platform::SqlBlob>(&value)) return std::string(b->begin(), b->end());
    return value;
}

bool SqlRecord::set(const std::string& name, platform::SqlValue value) {
    int i = indexOf(name);
    if (i < 0) {
        // fillFrom ignores this result, so columns that a typed record did not declare are dropped
        // silently.
        if (typed_) return false;
        names_.push_back(name);
        kinds_.push_back(FieldKind::Any);
        values_.push_back(std::move(value));
        return true;
    }
    auto idx = static_cast<std::size_t>(i);
    values_[idx] = convert(kinds_[idx], std::move(value));
    return true;
}

std::int64_t SqlRecord::getInt(const std::string& name) const {
    const platform::SqlValue& stored = get(name);
    if (auto* i = std::get_if<std::int64_t>(&stored)) return *i;
    // Works on a copy, so the stored value keeps its type; NULL and an unknown name end as 0.
    auto v = convert(FieldKind::Integer, get(name));
    auto* i = std::get_if<std::int64_t>(&v);
    return i ? *i : 0;
}

std::string SqlRecord::getText(const std::string& name) const {
    return getOptText(name).value_or(std::string());
}

std::optional<std::string> SqlRecord::getOptText(const std::string& name) const {
    const platform::SqlValue& stored = get(name);
    if (auto* s = std::get_if<std::string>(&stored)) return *s;
    // NULL comes through convert unchanged and gives nothing here, while getText turns it into an
    // empty text.
    auto v = convert(FieldKind::Text, get(name));
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::nullopt;
}

bool SqlRecord::isNull(const std::string& name) const {
    return platform::sqlIsNull(get(name));
}

template <class Result>
void SqlRecord::fillFrom(Result& result, std::size_t row) {
    // A row that does not exist throws std::out_of_range.
    auto& values = result.rows.at(row);
    // Result is const when called from fill and not const from take, which selects copying or
    // moving. After take, the values of that row must not be read again.
    constexpr bool moving = !std::is_const_v<Result>;
    for (std::size_t c = 0; c < result.columns.size() && c < values.size(); ++c) {
        // Columns mostly come in the order the fields were declared.
        const int i = indexOf(result.columns[c], c);
        if (i >= 0) {
            if constexpr (moving)
                setAt(static_cast<std::size_t>(i), std::move(values[c]));
            else
                setAt(static_cast<std::size_t>(i), values[c]);
        } else if constexpr (moving) {
            set(result.columns[c], std::move(values[c]));
        } else {
            set(result.columns[c], values[c]);
        }
    }
}

void SqlRecord::fill(const platform::SqlResult& result, std::size_t row) {
    fillFrom(result, row);
}

void SqlRecord::take(platform::SqlResult& result, std::size_t row) {
    fillFrom(result, row);
}

std::vector<platform::SqlValue> SqlRecord::values(const std::vector<std::string>& columns) const {
    std::vector<platform::SqlValue> out;
    out.reserve(columns.size());
    for (const auto& c : columns) out.push_back(get(c));
    return out;
}

void SqlRecord::declareInt(const std::string& name, std::int64_t defaultValue) {
    typed_ = true;
    reserveFields();
    // Declaring a name again replaces its kind and default but keeps its position, so a name never
    // occupies two indexes.
    int i = indexOf(name);
    if (i >= 0) {
        kinds_[static_cast<std::size_t>(i)] = FieldKind::Integer;
        values_[static_cast<std::size_t>(i)] = defaultValue;
        return;
    }
    names_.push_back(name);
    kinds_.push_back(FieldKind::Integer);
    values_.emplace_back(defaultValue);
}

void SqlRecord::declareText(const std::string& name, std::optional<std::string> defaultValue) {
    typed_ = true;
    reserveFields();
    // Without a default the field starts as NULL, not as an empty text.
    platform::SqlValue v = defaultValue ? platform::SqlValue(*defaultValue) : platform::SqlValue();
    int i = indexOf(name);
    if (i >= 0) {
        kinds_[static_cast<std::size_t>(i)] = FieldKind::Text;
        values_[static_cast<std::size_t>(i)] = v;
        return;
    }
    names_.push_back(name);
    kinds_.push_back(FieldKind::Text);
    values_.push_back(std::move(v));
}

}  // namespace db
