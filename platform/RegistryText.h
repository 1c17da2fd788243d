#pragma once
// The text of one registry key file: UTF-8, one string value a line,
//     "Name"="Value"
// with \\, \" and \n as the only escapes. Lines that are not of this form are
// kept verbatim (and ignored as values), so that rewriting a hand-edited file
// loses nothing. A name given twice means its last line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesselino {

struct RegistryValue {
    std::string name;
    std::string data;
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

class RegistryText {
public:
    static RegistryText parse(std::string_view text);
    std::string format() const;

    std::optional<std::string> value(std::string_view name) const;
    // Every name once, in the order of first appearance, with its last data.
    std::vector<RegistryValue> values() const;
    void set(std::string_view name, std::string_view data);
    // False when there was no such value.
    bool erase(std::string_view name);

private:
    struct Line {
        bool isValue = false;
        RegistryValue value;  // when isValue
        std::string raw;      // otherwise
    };
    std::vector<Line> lines_;
};

}  // namespace tesselino
