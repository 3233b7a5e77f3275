#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

/// A variable as an attribute writes it: the value may hold braces, and may be a range `A..B`.
struct Binding {
    std::string name;
    std::string value;
};

/// The named values that fill the braces of a drawing.
class Variables {
public:
    void set(const std::string& name, std::string value) { values[name] = std::move(value); }
    const std::string* find(std::string_view name) const;

    /// Takes over those of `other` that have no value here.
    void fillFrom(const Variables& other) { values.insert(other.values.begin(), other.values.end()); }

    /// The text with each pair of braces replaced by the variable or the arithmetic between them.
    std::string substitute(std::string_view text) const;

    /// These variables with the bindings added in order, once for each combination of their ranges.
    std::vector<Variables> combinations(std::span<const Binding> bindings) const;

private:
    std::map<std::string, std::string, std::less<>> values;
};

/// The number that the whole text spells, if it does.
std::optional<double> toNumber(std::string_view text);

} // namespace packer
