/*
 * Reads a list of frames and draws them. collect() walks the nested groups and passes their
 * attributes down; at each <frame>, addFrames() spells out the ranges into one Frame per
 * combination. drawFrames() then shares the frames out among threads, where draw() takes each from
 * SVG text to a finished picture.
 */
#include "tools/packer/FrameList.h"

#include "tools/packer/Error.h"
#include "tools/packer/Files.h"
#include "tools/packer/Svg.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <future>
#include <set>
#include <thread>

namespace packer {
namespace {

/// What an element of a list says, together with the groups around it.
struct Attributes {
    std::string name;
    std::string from;
    std::vector<Binding> bindings;
};

bool isPlain(const Binding& binding) {
    return binding.value.find('{') == std::string::npos;
}

// An inner "name" or "from" replaces the outer one. Other plain values displace all earlier ones
// of that name, while a value with braces is put behind them and finds them already set.
void add(Attributes& attributes, Binding binding) {
    if (binding.name == "name") {
        attributes.name = binding.value;
    } else if (binding.name == "from") {
        attributes.from = binding.value;
    } else {
        // A value with braces may build on the group's, as in w="{w * 2}".
        if (isPlain(binding))
            std::erase_if(attributes.bindings, [&](const Binding& old) { return old.name == binding.name; });
        attributes.bindings.push_back(std::move(binding));
    }
}

void addFrames(Attributes attributes, std::vector<Frame>& frames) {
    if (attributes.name.empty() || attributes.from.empty())
        throw Error(R"(the frame "{}{}" needs both "name" and "from")", attributes.name, attributes.from);
    // Plain values first, so that a group's arithmetic can use what its frames set.
    std::stable_partition(attributes.bindings.begin(), attributes.bindings.end(), isPlain);
    within(attributes.name, [&] {
        const std::vector<Variables> all = Variables().combinations(attributes.bindings);
        if (all.empty())
            throw Error("a range runs backwards");
        for (const Variables& variables : all)
            frames.push_back(
                {variables.substitute(attributes.name), variables.substitute(attributes.from), variables});
    });
}

// Each element works on its own copy of the inherited attributes, so nothing leaks to its
// siblings.
void collect(pugi::xml_node group, const Attributes& inherited, std::vector<Frame>& frames) {
    Attributes attributes = inherited;
    for (const pugi::xml_attribute attribute : group.attributes())
        add(attributes, {attribute.name(), attribute.value()});

    const std::string_view tag = group.name();
    if (tag == "frame")
        return addFrames(std::move(attributes), frames);
    // The outermost element may have any name; its attributes apply to all frames.
    if (tag != "group" && group.parent() != group.root())
        throw Error("<{}> is neither <frame> nor <group>", tag);
    for (const pugi::xml_node child : group.children())
        if (child.type() == pugi::node_element)
            collect(child, attributes, frames);
}

Picture draw(const Frame& frame, Drawings& drawings, double scale) {
    return within(frame.name, [&] {
        const std::string svg = drawings.toSvg(frame.drawing, frame.variables);
        // Only rendering is wrapped here, as toSvg() already puts the drawing's name on its
        // errors.
        Image image = within(frame.drawing, [&] { return renderSvg(svg, scale); });
        image.bleed();
        return Picture{frame.name, std::move(image)};
    });
}

} // namespace

std::vector<Frame> readFrameList(const std::filesystem::path& path) {
    pugi::xml_document list;
    readXml(path, list);
    std::vector<Frame> frames;
    collect(list.document_element(), {}, frames);

    // Names are compared after substitution, so a range whose variable is missing from the name is
    // caught here too.
    std::set<std::string_view> names;
    for (const Frame& frame : frames)
        if (!names.insert(frame.name).second)
            throw Error("{}: two frames have this name", frame.name);
    return frames;
}

std::vector<Picture> drawFrames(const std::vector<Frame>& frames, Drawings& drawings, double scale) {
    // Sized beforehand, so that each thread can write to its own slot without a lock, and the
    // pictures keep the order of the frames.
    std::vector<Picture> pictures(frames.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The atomic counter hands each index to exactly one worker; whoever finishes early takes
        // the next frame.
        for (size_t i = next++; i < frames.size(); i = next++)
            pictures[i] = draw(frames[i], drawings, scale);
    };

    // hardware_concurrency() may return 0 when it doesn't know.
    std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, work);
    for (auto& worker : workers)
        worker.get();
    return pictures;
}

} // namespace packer
