/*
 * Walks the node tree depth first and gathers what can be seen in it: sprites by atlas frame, the
 * texts of labels and the values of number labels. The queries drop the unseen nodes but keep the
 * order of the walk, so the last sprite found is the one drawn on top.
 */
#include "tools/playtest/harness/Search.h"

#include "Classes/foundation/numLabel.h"

namespace cirrus::playtest {
namespace {

/// Screens also hide things by scaling them to nothing.
bool canBeSeen(const Node& node) {
    // A zero scale leaves a transform without an inverse, so unmapping even the origin gives
    // nothing.
    return node.isShown() && node.toWorld().unmap({}).has_value();
}

template <class T>
std::vector<T*> findShown(Node& root = *director().runningScene()) {
    std::vector<T*> found = findAll<T>(root);
    std::erase_if(found, [](const T* node) { return !canBeSeen(*node); });
    return found;
}

} // namespace

void forEachNode(Node& root, const std::function<void(Node&)>& visit) {
    visit(root);
    for (const Ref<Node>& child : root.children())
        forEachNode(*child, visit);
}

std::vector<Sprite*> findPictures(std::string_view frame) {
    // An unknown name finds nothing, and frame() below is asked only for frames that are loaded.
    if (!assets().hasFrame(frame))
        return {};
    const SpriteFrame wanted = assets().frame(frame);
    std::vector<Sprite*> found = findShown<Sprite>();
    std::erase_if(found, [&](const Sprite* sprite) { return sprite->frame() != wanted; });
    return found;
}

Sprite* findPicture(std::string_view frame) {
    const std::vector<Sprite*> found = findPictures(frame);
    return found.empty() ? nullptr : found.back();
}

std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const Label* label : findShown<Label>())
        texts.push_back(label->text());
    return texts;
}

std::vector<int> shownNumbers(Node& root) {
    std::vector<int> numbers;
    for (const numLabel* label : findShown<numLabel>(root))
        numbers.push_back(label->getNum());
    return numbers;
}

} // namespace cirrus::playtest
