/*
 * Fills the braces in a drawing's text, and multiplies a set of variables by the ranges of its
 * bindings. A brace is first looked up as a name and otherwise evaluated as arithmetic, whose
 * result is rounded before it becomes text. `combinations` substitutes a binding's value before it
 * looks for a range, so the bounds may themselves come from braces.
 */
#include "tools/packer/Variables.h"

#include "tools/packer/Arithmetic.h"
#include "tools/packer/Error.h"

#include <charconv>
#include <cmath>

namespace packer {
namespace {

// Succeeds only if the number takes up the whole text: "12" parses, while "12px" and an empty text
// give nothing.
template <typename Number>
std::optional<Number> parse(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::optional<std::pair<int, int>> toRange(std::string_view text) {
    const size_t dots = text.find("..");
    if (dots == text.npos)
        return std::nullopt;
    const auto first = parse<int>(text.substr(0, dots));
    const auto last = parse<int>(text.substr(dots + 2));
    return first && last ? std::optional(std::pair(*first, *last)) : std::nullopt;
}

/// Rounds away the dust of floating point, so that 0.1 * 30 can end a range or name a frame.
std::string toText(double number) {
    constexpr double kSteps = 1e6;
    // 0.1 * 30 is slightly more than 3, and comes out as "3" here. Adding 0.0 turns a negative
    // zero into a plain one, which would otherwise print as "-0".
    return fmt::format("{}", std::round(number * kSteps) / kSteps + 0.0);
}

} // namespace

std::optional<double> toNumber(std::string_view text) {
    // `from_chars` accepts a leading minus but no plus, so the plus is dropped first.
    return parse<double>(text.starts_with('+') ? text.substr(1) : text);
}

const std::string* Variables::find(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

std::string Variables::substitute(std::string_view text) const {
    std::string result;
    for (size_t open = 0; (open = text.find('{')) != text.npos;) {
        const size_t close = text.find('}', open);
        if (close == text.npos)
            throw Error("a brace is never closed in \"{}\"", text);
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        const std::string* value = find(inside);
        result += text.substr(0, open);
        result += value ? *value : toText(evaluate(inside, *this));
        // Moves past the closing brace, so braces inside an inserted value are not expanded in
        // turn.
        text.remove_prefix(close + 1);
    }
    return result += text;
}

// Each binding sees those before it: `a` = 1..2 and then `b` = {a}..3 give b = 1, 2, 3 for a = 1
// and b = 2, 3 for a = 2, five sets in all. A range that ends below its start gives no set.
std::vector<Variables> Variables::combinations(std::span<const Binding> bindings) const {
    std::vector<Variables> all{*this};
    for (const Binding& binding : bindings) {
        std::vector<Variables> extended;
        for (Variables& variables : all) {
            std::string value = variables.substitute(binding.value);
            if (const auto range = toRange(value)) {
                for (int n = range->first; n <= range->second; ++n)
                    extended.emplace_back(variables).set(binding.name, std::to_string(n));
            } else {
                extended.emplace_back(std::move(variables)).set(binding.name, std::move(value));
            }
        }
        all = std::move(extended);
    }
    return all;
}

} // namespace packer
