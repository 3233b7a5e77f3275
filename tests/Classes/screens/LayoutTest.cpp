#include "Classes/battle/ZVGame.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "tests/Classes/screens/ScreenTest.h"
#include "tools/playtest/commands/Shots.h"

namespace cirrus::playtest {
namespace {

/// Room that a text keeps from the window's edges, in points.
constexpr float kTextMargin = 16;
/// How far the middle of the main content may stand from the window's middle, in points.
constexpr float kCentreTolerance = 2;

float right(Rect box) {
    return box.x + box.width;
}

float top(Rect box) {
    return box.y + box.height;
}

/// Where a node is drawn in the window, cut by the views above it that clip; empty when nothing is left.
Rect seenBox(const Node& node) {
    Rect box = node.toWorld()(Rect::of(node.size()));
    for (const Node* above = node.parent(); above; above = above->parent())
        if (dynamic_cast<const ScrollView*>(above) || dynamic_cast<const EditBox*>(above))
            box = intersection(box, above->toWorld()(Rect::of(above->size())));
    return box;
}

bool canBeSeen(const Sprite& sprite) {
    return sprite.isShown() && sprite.opacity() > 0 && sprite.toWorld().unmap({}).has_value();
}

/// The battle's field, which flies freely below its overlay: the map, the craft, the clouds, the bombs.
bool isOnTheField(const Node& node) {
    for (const Node* part = &node; part->parent(); part = part->parent())
        if (dynamic_cast<const ZVGame*>(part->parent()))
            return part->zOrder() < kZOverlay;
    return false;
}

/// What stands on a picture is placed on it, and so is measured by the picture's place.
bool isOnAPicture(const Node& node) {
    for (const Node* above = node.parent(); above; above = above->parent())
        if (dynamic_cast<const Sprite*>(above))
            return true;
    return false;
}

/// The faults of layout on the present screen, one line each.
std::vector<std::string> layoutFaults() {
    const Size window = windowSize();
    std::vector<std::string> faults;
    // The main content is the topmost board, dialog, row or text that is wider than half the window; the
    // pictures that span the window, such as the sky or the guides' band, centre themselves.
    std::optional<Rect> content;
    for (const Sprite* sprite : findAll<Sprite>()) {
        if (!canBeSeen(*sprite) || isOnTheField(*sprite))
            continue;
        const Rect box = seenBox(*sprite);
        if (box.width <= 0 || box.height <= 0)
            continue;
        if (const auto* text = dynamic_cast<const Label*>(sprite))
            if (box.x < kTextMargin || right(box) > window.width - kTextMargin || box.y < kTextMargin ||
                top(box) > window.height - kTextMargin)
                faults.push_back(fmt::format("\"{}\" stands at x {:.0f} to {:.0f}, y {:.0f} to {:.0f}",
                                             text->text(), box.x, right(box), box.y, top(box)));
        if (box.width >= window.width / 2 && box.width < window.width && !isOnAPicture(*sprite))
            content = box;
    }
    if (content && std::abs(content->centre().x - window.width / 2) > kCentreTolerance)
        faults.push_back(
            fmt::format("the content stands at x {:.0f} to {:.0f}", content->x, right(*content)));
    return faults;
}

class Layout : public testing::TestWithParam<Size> {};

TEST_P(Layout, CentresEveryScreenAndKeepsItsTextsInside) {
    std::vector<std::string> faults;
    const Camera measure = [&](Harness&, std::string_view shot) {
        for (const std::string& fault : layoutFaults())
            faults.push_back(fmt::format("{}: {}", shot, fault));
    };
    shootAllScreens({.frame = GetParam()}, measure);
    EXPECT_THAT(faults, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ratios, Layout,
                         testing::Values(Size{640, 960}, Size{768, 1024}, Size{720, 1280}, Size{720, 1680}),
                         [](const auto& ratio) {
                             return fmt::format("{}x{}", ratio.param.width, ratio.param.height);
                         });

} // namespace
} // namespace cirrus::playtest
