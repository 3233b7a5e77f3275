/*
 * Turns a drawing with variables, conditions, loops and includes into plain SVG text. toSvg() has
 * an Expander copy the drawing and then the palette into a new document, fills the root's
 * attributes, and lets ReferenceCheck look for dangling links before the text is written. Source
 * documents are parsed once and kept in a map behind a mutex; they are only read afterwards, while
 * each call of toSvg() builds a document of its own.
 */
#include "tools/packer/Drawings.h"

#include "tools/packer/Error.h"
#include "tools/packer/Files.h"

#include <pugixml.hpp>

#include <set>
#include <sstream>

namespace packer {
namespace {

constexpr const char* kPalette = "palette.svg";
constexpr int kDeepestInclude = 32;

std::vector<Binding> bindingsOf(pugi::xml_node element) {
    std::vector<Binding> bindings;
    for (const pugi::xml_attribute attribute : element.attributes())
        bindings.push_back({attribute.name(), attribute.value()});
    return bindings;
}

void copyAttributes(pugi::xml_node from, pugi::xml_node to, const Variables& variables) {
    for (const pugi::xml_attribute attribute : from.attributes())
        to.append_attribute(attribute.name()) = variables.substitute(attribute.value()).c_str();
}

/// Copies a drawing's content into a plain SVG document, carrying out the additions on the way.
class Expander {
public:
    explicit Expander(Drawings& drawings) : drawings(drawings) {}

    /// Returns the variables as they stand at the end of the drawing.
    Variables drawing(const std::string& name, pugi::xml_node to, const Variables& variables) {
        // Since each level adds its name, an error inside an include shows the whole chain of
        // drawings that led to it.
        return within(name, [&] {
            // Counts the drawings that are open at once, not all includes: the outermost is 1, and
            // the 33rd inside one another is refused.
            if (++depth > kDeepestInclude)
                throw Error("includes itself without end");
            Variables atEnd = content(drawings.source(name).document_element(), to, variables);
            --depth;
            return atEnd;
        });
    }

private:
    // Works on its own copy of the variables, which makes it a scope: a <let> reaches the siblings
    // after it and their children, but not what follows the enclosing element. A caller that wants
    // the changes takes the returned copy.
    Variables content(pugi::xml_node from, pugi::xml_node to, Variables variables) {
        for (const pugi::xml_node child : from.children()) {
            if (child.type() == pugi::node_element)
                element(child, to, variables);
            else
                to.append_child(pugi::node_pcdata).set_value(variables.substitute(child.value()).c_str());
        }
        return variables;
    }

    // Takes the variables by reference, so that <let>, <default> and <if> can change the scope
    // they stand in.
    void element(pugi::xml_node from, pugi::xml_node to, Variables& variables) {
        const std::string_view tag = from.name();
        if (tag == "let" || tag == "default") {
            // Sets one attribute after another, so a later one can use an earlier one of the same
            // element.
            for (const Binding& binding : bindingsOf(from))
                if (tag == "let" || !variables.find(binding.name))
                    variables.set(binding.name, variables.substitute(binding.value));
        } else if (tag == "repeat") {
            // Each round has its own variables, and what it sets is gone in the next round and
            // after the loop.
            for (Variables& round : variables.combinations(bindingsOf(from)))
                content(from, to, std::move(round));
        } else if (tag == "if") {
            // Empty text and zero are false. Text that is no number is true, because an empty
            // optional differs from 0.0.
            const std::string test = variables.substitute(required(from, "test"));
            if (!test.empty() && toNumber(test) != 0.0)
                variables = content(from, to, variables);
        } else if (tag == "include") {
            include(from, to, variables);
        } else if (tag == "style") {
            to.append_copy(from); // Its braces belong to CSS.
        } else {
            const pugi::xml_node copy = to.append_child(from.name());
            copyAttributes(from, copy, variables);
            if (from.first_child())
                content(from, copy, variables);
        }
    }

    /// Like a call's arguments, each value is worked out from the includer's variables where it can be, so
    /// that `w="{h}" h="{w}"` swaps them; a name that is new may be used by the values after it.
    void include(pugi::xml_node from, pugi::xml_node to, const Variables& variables) {
        // With w = 10 and h = 20, `w="{h}" h="{w}"` first passes w = 20. `known` keeps its own w
        // of 10, so h becomes 10.
        Variables known = variables;
        Variables passed;
        for (const Binding& binding : bindingsOf(from)) {
            if (binding.name == "from")
                continue;
            passed.set(binding.name, known.substitute(binding.value));
            known.fillFrom(passed);
        }
        // Only now do the includer's other variables join, behind the values passed explicitly.
        // What the included drawing sets itself is not handed back.
        passed.fillFrom(variables);
        drawing(known.substitute(required(from, "from")), to, passed);
    }

    static const char* required(pugi::xml_node element, const char* name) {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (!attribute)
            throw Error("<{}> lacks its \"{}\"", element.name(), name);
        return attribute.value();
    }

    Drawings& drawings;
    int depth = 0;
};

/// Finds references to ids that don't exist, which the renderer would pass over in silence.
class ReferenceCheck : public pugi::xml_tree_walker {
public:
    // Only collects; the comparison waits for end(), as a reference may come before the element it
    // names. The views point into the document, which must stay unchanged until then.
    bool for_each(pugi::xml_node& node) override {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            const std::string_view value = attribute.value();
            if (name == "id")
                defined.emplace(value);
            else if (name == "href" || name == "xlink:href")
                noteLink(value);
            else
                noteUrls(value);
        }
        // Text counts too, since the CSS in a <style> may hold url(#id).
        noteUrls(node.value());
        return true;
    }

    bool end(pugi::xml_node&) override {
        for (const std::string_view id : wanted)
            if (!defined.contains(id))
                throw Error("nothing has the id \"{}\"", id);
        return true;
    }

private:
    // "#glow" is noted as "glow", and embedded data passes. Any other link is an error.
    void noteLink(std::string_view link) {
        if (link.starts_with('#'))
            wanted.insert(link.substr(1));
        else if (!link.starts_with("data:"))
            throw Error("\"{}\" is outside the drawing; use <include>", link);
    }

    // Finds every url(...) in a text, with or without quotes: "url('#a') url(#b)" notes a and b.
    void noteUrls(std::string_view text) {
        constexpr std::string_view kOpening = "url(";
        for (size_t start = 0; (start = text.find(kOpening)) != text.npos;) {
            text.remove_prefix(start + kOpening.size());
            // If nothing but blanks and quotes is left, the search gives npos, and the minimum
            // keeps the cut within the text.
            text.remove_prefix(std::min(text.find_first_not_of(" '\""), text.size()));
            noteLink(text.substr(0, text.find_first_of(" '\")")));
        }
    }

    std::set<std::string_view> defined;
    std::set<std::string_view> wanted;
};

} // namespace

std::string Drawings::toSvg(const std::string& name, const Variables& variables) {
    pugi::xml_document svg;
    pugi::xml_node root = svg.append_child("svg");
    Expander expander(*this);
    const Variables atEnd = expander.drawing(name, root, variables);
    // The first of two equal ids wins, so the drawing's own come before the palette's.
    expander.drawing(kPalette, root.append_child("defs"), variables);

    within(name, [&] {
        // The root comes after the content because its attributes may use what the drawing sets,
        // such as a <default> width. Variables given by the caller take precedence over those.
        Variables forRoot = variables;
        forRoot.fillFrom(atEnd);
        copyAttributes(source(name).document_element(), root, forRoot);
        ReferenceCheck check;
        svg.traverse(check);
    });
    for (const auto& [prefix, space] : {std::pair("xmlns", "http://www.w3.org/2000/svg"),
                                        std::pair("xmlns:xlink", "http://www.w3.org/1999/xlink")})
        if (!root.attribute(prefix))
            root.append_attribute(prefix) = space;

    std::ostringstream text;
    // Raw format adds no blanks or line breaks, which would show inside <text>.
    svg.save(text, "", pugi::format_raw);
    return std::move(text).str();
}

const pugi::xml_document& Drawings::source(const std::string& name) {
    // The lock is held while reading, so two threads never parse the same file twice. The
    // reference returned outlives it because entries are neither replaced nor removed. If reading
    // fails, nothing is stored, and the next call tries again.
    const std::scoped_lock lock(mutex);
    if (!sources.contains(name)) {
        auto document = std::make_shared<pugi::xml_document>();
        readXml(folder / name, *document);
        sources.emplace(name, std::move(document));
    }
    return *sources.at(name);
}

// Includes the palette and every included drawing, as all of them pass through source().
std::vector<std::filesystem::path> Drawings::filesRead() const {
    const std::scoped_lock lock(mutex);
    std::vector<std::filesystem::path> files;
    for (const auto& [name, document] : sources)
        files.push_back(folder / name);
    return files;
}

} // namespace packer
