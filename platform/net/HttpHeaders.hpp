#pragma once
// The header lines of an HTTP reply, in the order received. Names are compared without regard to case,
// as HTTP wants ("Set-Cookie" and "set-cookie" are the same header); values are kept as sent, less the
// blanks around them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class HttpHeaders {
  public:
    using Entry = std::pair<std::string, std::string>;

    // Adds one header. Later headers of the same name are kept too (several "Set-Cookie" lines).
    void add(std::string name, std::string value);
    // Reads one raw header line ("Name: value\r\n"); a line without a colon (the status line, the blank
    // line that ends the headers) is ignored. False when the line was ignored.
    bool addLine(std::string_view line);
    void clear() { entries_.clear(); }

    // The value of the first header of that name, or nothing.
    std::optional<std::string> get(std::string_view name) const;
    // Every value of that name, in the order received.
    std::vector<std::string> getAll(std::string_view name) const;
    bool has(std::string_view name) const { return get(name).has_value(); }

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    static bool sameName(std::string_view a, std::string_view b);

  private:
    std::vector<Entry> entries_;
};

}  // namespace platform
