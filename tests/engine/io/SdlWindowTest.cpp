/*
 * Draws quads through the window's renderer and reads single pixels back from screenshots. The
 * frame is cleared before each test; draw then adds quads to it and shownAt takes a fresh picture
 * for every pixel asked for. Expected colours are worked out from texel positions and opacities,
 * with a small tolerance for rounding.
 */
#include "engine/io/SdlWindow.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

class SdlWindowTest : public testing::Test {
protected:
    // Screenshots must hold all 3000 rows even where the display has fewer.
    static constexpr Size kLargerThanTheScreen{300, 3000};

    void SetUp() override { renderer.clear(); }

    // Each corner of the unit square serves both as a place within the area and as a texture
    // coordinate, so the whole texture spans the area. A null texture gives a plain fill.
    void draw(const Texture* texture, Rect area, Color color = kWhite, std::uint8_t opacity = kOpaque,
              Drawing drawing = {}) {
        std::vector<Vertex> quad;
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
            quad.push_back({area.origin() + area.size().at(corner.x, corner.y), color, opacity, corner});
        renderer.drawQuads(texture, quad, drawing);
    }

    std::vector<double> shownAt(int x, int y) {
        Image shot = window.screenshot();
        return {shot.pixel(x, y), shot.pixel(x, y) + Image::kBytesPerPixel};
    }

    // Colours may be off by 3, but alpha must be exactly opaque.
    static auto isAbout(double red, double green, double blue) {
        return ElementsAre(DoubleNear(red, 3), DoubleNear(green, 3), DoubleNear(blue, 3), kOpaque);
    }

    // Must come before renderer, which is a reference taken from it.
    SdlWindow window{{.size = kLargerThanTheScreen}};
    Renderer& renderer = window.renderer();
};

TEST_F(SdlWindowTest, DrawsFilteredTexturesTheRightWayUpAndBlendsTints) {
    EXPECT_EQ(window.frameSize(), kLargerThanTheScreen);
    const auto redOverBlue = renderer.createTexture({1, 2, {255, 0, 0, 255, 0, 0, 255, 255}});
    draw(redOverBlue.get(), Rect::of(kLargerThanTheScreen));
    draw(nullptr, {200, 0, 100, 100}, {0, 200, 0}, 128);

    // The two texels have their centres at rows 750 and 2250. Row 1500 lies midway and is an even
    // mix, while the outer rows lie beyond a centre and stay pure. The fill's opacity of 128 then
    // mixes half of green 200 into the red, giving about (127, 100, 0).
    EXPECT_THAT(shownAt(0, 0), isAbout(255, 0, 0));
    EXPECT_THAT(shownAt(0, 1500), isAbout(128, 0, 128));
    EXPECT_THAT(shownAt(299, 2999), isAbout(0, 0, 255));
    EXPECT_THAT(shownAt(250, 50), isAbout(127, 100, 0));
}

TEST_F(SdlWindowTest, MakingATextureBetweenFramesLeavesTheOthersShowing) {
    const auto red = renderer.createTexture({1, 1, {255, 0, 0, 255}});
    draw(red.get(), {0, 0, 5, 5});
    window.present();

    // If the new texture were left in use in place of the old one, pixel (2, 2) would no longer be
    // red.
    const auto another = renderer.createTexture(Image::blank(1, 1));
    renderer.clear();
    draw(red.get(), {0, 0, 5, 5});
    EXPECT_THAT(shownAt(2, 2), isAbout(255, 0, 0));
}

TEST_F(SdlWindowTest, EachDrawCallIsBlendedAndFilteredAsItAsksWhateverTheOthersAskOfItsTexture) {
    const auto redOverBlue = renderer.createTexture({1, 2, {255, 0, 0, 255, 0, 0, 255, 255}});
    const auto halfClear = renderer.createTexture({1, 1, {0, 255, 0, 128}});
    draw(nullptr, {0, 0, 300, 100}, {0, 0, 0});
    draw(halfClear.get(), {0, 0, 10, 10}, kWhite, kOpaque, {.blends = false, .smooths = false});
    draw(halfClear.get(), {10, 0, 10, 10});
    // The same texture is drawn filtered, unfiltered and filtered again, so a setting that stuck
    // to it would show in the third quad.
    draw(redOverBlue.get(), {0, 100, 10, 100});
    draw(redOverBlue.get(), {10, 100, 10, 100}, kWhite, kOpaque, {.blends = false, .smooths = false});
    draw(redOverBlue.get(), {20, 100, 10, 100});

    // Without blending the texel replaces what was there, its alpha of 128 included; with blending
    // it puts half its green over the black.
    EXPECT_THAT(shownAt(5, 5), ElementsAre(0, 255, 0, 128)) << "unblended";
    EXPECT_THAT(shownAt(15, 5), isAbout(0, 128, 0));
    // Row 140 is 40% down the quad, or 0.8 texels, which is 0.3 past the red centre. Filtering
    // gives 70% red and 30% blue, about 178 and 77; the nearest texel is still the red one.
    for (const int filtered : {5, 25})
        EXPECT_THAT(shownAt(filtered, 140), isAbout(178, 0, 77)) << filtered;
    EXPECT_THAT(shownAt(15, 140), isAbout(255, 0, 0)) << "at the nearest texel";
}

TEST_F(SdlWindowTest, ClipsUntilTheNextFrameAndAnEmptyClipHidesAll) {
    const Rect all = Rect::of(kLargerThanTheScreen);
    renderer.clip({10, 20, 5, 5});
    draw(nullptr, all);
    // An empty clip must hide everything rather than count as no clip, or the red fill would cover
    // the white.
    renderer.clip({10, 20, 0, 0});
    draw(nullptr, all, {255, 0, 0});
    // The clip covers columns 10 to 14 and rows 20 to 24, so this is its last pixel and the next
    // two lie just outside.
    EXPECT_THAT(shownAt(14, 24), isAbout(255, 255, 255));
    EXPECT_THAT(shownAt(15, 24), isAbout(0, 0, 0));
    EXPECT_THAT(shownAt(14, 19), isAbout(0, 0, 0));

    // Presenting must end the clip: (2, 2) lay outside it and can be drawn again.
    window.present();
    renderer.clear();
    draw(nullptr, {0, 0, 5, 5});
    EXPECT_THAT(shownAt(14, 24), isAbout(0, 0, 0));
    EXPECT_THAT(shownAt(2, 2), isAbout(255, 255, 255));
}

} // namespace
} // namespace engine
