#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace utils {

/// A map with typed keys and values. With text keys the entries live in one table keyed by text (text
/// mode, enumerated in key order); with any other key type in two lists of equal length, keys and values,
/// in insertion order (list mode), keys compared with ==, which for pointers is identity.
/// A value may be none (an empty optional): `contains` then answers true and `get` gives none.
template <class K, class V>
class TypedMap {
  public:
    static constexpr bool TEXT_MODE = std::is_same_v<K, std::string>;

    void put(const K& key, std::optional<V> value) {
        if constexpr (TEXT_MODE) {
            table_[key] = std::move(value);
        } else {
            const auto i = find(key);
            if (i < keys_.size()) {
                values_[i] = std::move(value);
            } else {
                keys_.push_back(key);
                values_.push_back(std::move(value));
            }
        }
    }

    std::optional<V> get(const K& key) const {
        if constexpr (TEXT_MODE) {
            const auto it = table_.find(key);
            return it == table_.end() ? std::nullopt : it->second;
        } else {
            const auto i = find(key);
            return i < keys_.size() ? values_[i] : std::nullopt;
        }
    }

    bool contains(const K& key) const {
        if constexpr (TEXT_MODE)
            return table_.count(key) != 0;
        else
            return find(key) < keys_.size();
    }

    bool containsValue(const V& value) const { return keyOf(value).has_value(); }

    std::optional<K> keyOf(const V& value) const {
        if constexpr (TEXT_MODE) {
            for (const auto& [k, v] : table_)
                if (v && *v == value) return k;
        } else {
            for (std::size_t i = 0; i < keys_.size(); ++i)
                if (values_[i] && *values_[i] == value) return keys_[i];
        }
        return std::nullopt;
    }

    void replaceKey(const K& oldKey, const K& newKey) {
        if (oldKey == newKey) return;
        if constexpr (TEXT_MODE) {
            auto node = table_.extract(oldKey);
            if (node.empty()) return;
            auto value = std::move(node.mapped());
            table_[newKey] = std::move(value);
        } else {
            const auto i = find(oldKey);
            if (i >= keys_.size()) return;
            const auto j = find(newKey);
            keys_[i] = newKey;
            if (j < keys_.size()) {  // the new key had an entry of its own: the moved entry replaces it
                keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(j));
                values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
    }

    void remove(const K& key) {
        if constexpr (TEXT_MODE) {
            table_.erase(key);
        } else {
            const auto i = find(key);
            if (i >= keys_.size()) return;
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
            values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void clear() {
        table_.clear();
        keys_.clear();
        values_.clear();
    }

    std::size_t size() const { return TEXT_MODE ? table_.size() : keys_.size(); }

    std::vector<K> keyList() const {
        if constexpr (TEXT_MODE) {
            std::vector<K> out;
            for (const auto& kv : table_) out.push_back(kv.first);
            return out;
        } else {
            return keys_;
        }
    }

    std::vector<std::optional<V>> valueList() const {
        if constexpr (TEXT_MODE) {
            std::vector<std::optional<V>> out;
            for (const auto& kv : table_) out.push_back(kv.second);
            return out;
        } else {
            return values_;
        }
    }

    /// "[" key " = " value, joined by ",", "]"; a none value is written "null".
    std::string toString() const {
        std::ostringstream os;
        os << "[";
        const auto keys = keyList();
        const auto values = valueList();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i) os << ",";
            os << keys[i] << " = ";
            if (values[i])
                os << *values[i];
            else
                os << "null";
        }
        os << "]";
        return os.str();
    }

  private:
    std::size_t find(const K& key) const {
        return static_cast<std::size_t>(std::find(keys_.begin(), keys_.end(), key) - keys_.begin());
    }

    std::map<std::string, std::optional<V>> table_;  // text mode
    std::vector<K> keys_;                            // list mode
    std::vector<std::optional<V>> values_;
};

}  // namespace utils
