/*
 * Draws sprites and colour layers into a recording renderer and checks whether each call was to be
 * blended and filtered. Both cost work, so they may be left out only where the picture comes out
 * the same. Tests fill the scene, and drawings then draws it and lists the settings of the
 * recorded calls in order. Quads that share a texture can share a call, which makes the settings a
 * matter of the whole batch.
 */
#include "tests/engine/EngineTest.h"

namespace engine {

// Lets a failed check print words instead of bytes. It has to stand beside Drawing, outside the
// unnamed namespace, for the test library to find it by its argument.
inline void PrintTo(Drawing drawing, std::ostream* out) {
    *out << (drawing.blends ? "blends" : "doesn't blend") << ", "
         << (drawing.smooths ? "filters" : "doesn't filter");
}

namespace {

using testing::ElementsAre;

/// A sheet of 8 by 8 texels, opaque but for its first column, which the atlas's pictures keep clear of.
Ref<Texture> sheetWithAClearMargin() {
    Image image = Image::blank(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            image.pixel(x, y)[3] = kOpaque;
    return make<Texture>(image);
}

class CanvasTest : public EngineTest {
protected:
    /// Draws the scene, and returns how each call was to be drawn.
    std::vector<Drawing> drawings() {
        running.draw();
        std::vector<Drawing> all;
        for (const RecordingRenderer::Call& call : renderer.calls)
            all.push_back(call.drawing);
        return all;
    }

    // The default texels start at column 2, one clear of the opaque column 1, so filtering doesn't
    // reach the clear column 0. Each call without a sheet makes a new one, so only sprites given
    // the same sheet can share a call.
    Sprite& add(Vec2 place, const Ref<Texture>& sheet = sheetWithAClearMargin(), Rect texels = {2, 2, 4, 4}) {
        sheets.push_back(sheet);
        return *scene().addAt(make<Sprite>(SpriteFrame{sheet, texels}), place);
    }

    std::vector<Ref<Texture>> sheets;
};

constexpr Drawing kLeastWork{.blends = false, .smooths = false};
constexpr Drawing kBlended{.blends = true, .smooths = false};
constexpr Drawing kFiltered{.blends = false, .smooths = true};
constexpr Drawing kAsEver{};

TEST_F(CanvasTest, APictureLaidOneToOneOnWholePixelsIsNeitherFilteredNorBlendedWhereItIsOpaque) {
    struct Case {
        const char* what;
        std::function<void(Sprite&)> change;
        Drawing drawing;
    };
    const std::vector<Case> cases{
        {"as it is", [](Sprite&) {}, kLeastWork},
        {"see-through", [](Sprite& sprite) { sprite.setOpacity(200); }, kBlended},
        {"between pixels", [](Sprite& sprite) { sprite.setX(sprite.x() + 0.5f); }, kFiltered},
        {"mirrored", [](Sprite& sprite) { sprite.setFlippedX(true); }, kFiltered},
        {"stretched beside the clear margin, which filtering reaches",
         [](Sprite& sprite) {
             // The frame starts at column 1 and is opaque itself, but at double size filtering
             // mixes in the clear column 0, so the edge needs blending too.
             sprite.setFrame({sprite.frame().texture, {1, 2, 4, 4}});
             sprite.setScale(2);
         },
         kAsEver},
        {"reaching into the clear margin",
         [](Sprite& sprite) {
             // Now the clear column is part of the picture, which still lies one to one on whole
             // pixels: blending is needed, filtering isn't.
             sprite.setFrame({sprite.frame().texture, {0, 2, 4, 4}});
         },
         kBlended},
    };
    for (const Case& each : cases) {
        scene().removeAllChildren();
        each.change(add({100, 100}));
        EXPECT_THAT(drawings(), ElementsAre(each.drawing)) << each.what;
    }
}

TEST_F(CanvasTest, AWholeOpaqueTextureIsNotBlendedWhereverItLies) {
    Image opaque = Image::blank(4, 4);
    std::ranges::fill(opaque.pixels, kOpaque);
    // The position and scale call for filtering, but no texel of the texture is clear, so
    // filtering can't bring in any transparency.
    add({100.25f, 100}, make<Texture>(opaque), {0, 0, 4, 4}).setScale(3);
    EXPECT_THAT(drawings(), ElementsAre(kFiltered));
}

TEST_F(CanvasTest, ACallDoesTheWorkThatAnyOfItsQuadsNeeds) {
    const Ref<Texture> sheet = sheetWithAClearMargin();
    // Alone, the first sprite needs neither, the second needs filtering for its half pixel, and
    // the third blending for its opacity. Sharing one call, they get both.
    add({100, 100}, sheet);
    add({200, 100.5f}, sheet);
    add({300, 100}, sheet).setOpacity(100);
    EXPECT_THAT(drawings(), ElementsAre(kAsEver));
}

TEST_F(CanvasTest, ALargeQuadTakesACallOfItsOwnRatherThanMoreWork) {
    // Nothing on a blank sheet is opaque, so every quad is blended. Only the small sprite at 100.5
    // needs filtering, and the small one after it joins its call. The large quads before and after
    // stay unfiltered in calls of their own, and the last can't join the first two without
    // changing the drawing order.
    const Ref<Texture> sheet = make<Texture>(Image::blank(256, 256));
    const Rect large{0, 0, 200, 200};
    add({200, 200}, sheet, large);
    add({200, 400}, sheet, large);
    add({100.5f, 100}, sheet);
    add({100, 100}, sheet);
    add({300, 300}, sheet, large);
    EXPECT_THAT(drawings(), ElementsAre(kBlended, kAsEver, kBlended));
}

TEST_F(CanvasTest, AFillIsBlendedOnlyWhenItIsSeeThrough) {
    scene().add(make<ColorLayer>(Color{1, 2, 3}, kOpaque));
    // A fill keeps the filtering flag either way; only its opacity decides about blending.
    EXPECT_THAT(drawings(), ElementsAre(kFiltered));
    scene().removeAllChildren();
    scene().add(make<ColorLayer>(Color{1, 2, 3}, 100));
    EXPECT_THAT(drawings(), ElementsAre(kAsEver));
}

} // namespace
} // namespace engine
