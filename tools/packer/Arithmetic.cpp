/*
 * Works out the expressions that stand in braces, with muParser doing the arithmetic. The free
 * evaluate() keeps one Calculator per thread and hands it the expression. When the parser meets a
 * name it doesn't know, it calls back fetch(), which turns that variable's text into a number. A
 * variable that holds other text is therefore an error only in an expression that uses it.
 */
#include "tools/packer/Arithmetic.h"

#include "tools/packer/Error.h"

#include <muParser.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>

namespace packer {
namespace {

/// SplitMix64 over the bits of x: the same on every machine, which a hash through sin() is not.
double noise(double x) {
    // Adding 0.0 turns -0.0 into 0.0, so that the two zeros, whose bits differ, give the same
    // noise.
    auto bits = std::bit_cast<uint64_t>(x + 0.0) + 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    // The upper 53 bits, as many as a double holds exactly, times 2^-53 give a value from 0 up to
    // but not including 1.
    return double((bits ^ bits >> 31) >> 11) * 0x1p-53;
}

/// A parser that fetches variables as an expression asks for them; costly to set up, so kept.
class Calculator {
public:
    Calculator() {
        parser.DefineConst("pi", std::numbers::pi);
        parser.DefineFun("noise", noise);
        parser.DefineFun(
            "pow", +[](double x, double y) { return std::pow(x, y); });
        parser.DefineFun(
            "hypot", +[](double x, double y) { return std::hypot(x, y); });
        parser.DefineFun(
            "round", +[](double x) { return std::round(x); });
        parser.DefineFun(
            "ceil", +[](double x) { return std::ceil(x); });
        parser.DefineFun(
            "floor", +[](double x) { return std::floor(x); });
        // The result takes the sign of m, unlike that of std::fmod: mod(-1, 360) is -1 - 360 * -1
        // = 359.
        parser.DefineFun(
            "mod", +[](double x, double m) { return x - m * std::floor(x / m); });
        parser.DefineFun(
            "mix", +[](double a, double b, double t) { return std::lerp(a, b, t); });
        parser.DefineFun(
            "clamp", +[](double x, double low, double high) { return std::min(std::max(x, low), high); });
        parser.SetVarFactory(
            [](const char* name, void* self) { return static_cast<Calculator*>(self)->fetch(name); }, this);
    }

    double evaluate(std::string_view expression, const Variables& given) {
        variables = &given;
        // The parser holds pointers into `operands`, so its variables must be dropped together
        // with them; a name left over would also keep its former value.
        parser.ClearVar();
        operands.clear();
        try {
            parser.SetExpr(std::string(expression));
            return parser.Eval();
        } catch (const mu::ParserError& error) {
            throw Error("{}", error.GetMsg());
        }
    }

private:
    double* fetch(const char* name) {
        const std::string* text = variables->find(name);
        if (!text)
            throw Error("unknown variable \"{}\"", name);
        const auto number = toNumber(*text);
        if (!number)
            throw Error(R"("{}" is "{}", which is no number)", name, *text);
        return &operands.emplace_back(*number);
    }

    mu::Parser parser;
    const Variables* variables = nullptr;
    // A deque, because emplace_back leaves the earlier elements in place; a vector could move them
    // away from under the parser's pointers.
    std::deque<double> operands;
};

} // namespace

double evaluate(std::string_view expression, const Variables& variables) {
    thread_local Calculator calculator;
    return within(fmt::format("{{{}}}", expression), [&] {
        const double value = calculator.evaluate(expression, variables);
        if (!std::isfinite(value))
            throw Error("the result is no finite number");
        return value;
    });
}

} // namespace packer
