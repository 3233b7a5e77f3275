/*
 * Renders text to pictures and checks their sizes and pixels. Expected values come from other
 * renderings rather than stored pictures, so they don't depend on the exact shapes of the fonts:
 * sample texts give widths, an empty text gives the line height, and wrapped text must match the
 * same text broken by hand. The last test feeds in extreme texts and styles and asks only for a
 * usable size.
 */
#include "engine/io/Typesetter.h"

#include <gmock/gmock.h>

#include <limits>

namespace engine {
namespace {

class TypesetterTest : public testing::Test {
protected:
    float widthOf(std::string_view text) { return typesetter.render(text, {}).size().width; }

    /// The first column that holds any ink.
    static int inkStart(Image image) {
        // Goes column by column, so the first hit is the leftmost ink; -1 means that there is
        // none.
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y < image.height; ++y)
                if (image.pixel(x, y)[3] > 0)
                    return x;
        return -1;
    }

    // Must come before lineHeight, which is measured with it.
    Typesetter typesetter;
    const int lineHeight = typesetter.render("", {}).height;
};

TEST_F(TypesetterTest, SetsWhiteLinesOnAClearWhiteGround) {
    EXPECT_EQ(widthOf(""), 1);
    const Image image = typesetter.render("one\n\nthree", {});
    EXPECT_EQ(image.height, 3 * lineHeight);
    EXPECT_EQ(image.size().width, widthOf("three"));
    // Every fourth byte is alpha. The colours must be white even where nothing shows, or filtering
    // would draw dark edges around the letters.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        ASSERT_TRUE(i % 4 == 3 || image.pixels[i] == 255);
}

TEST_F(TypesetterTest, TakesChineseFromTheFallbackFont) {
    // A font that lacks both would draw the same box for each.
    EXPECT_NE(typesetter.render("a飞", {}).pixels, typesetter.render("a机", {}).pixels);
    // The widths add up exactly, so changing fonts within a line leaves no gap.
    EXPECT_EQ(widthOf("a飞a"), 2 * widthOf("a") + widthOf("飞"));
}

TEST_F(TypesetterTest, WrapsWhereAReaderExpects) {
    // The width of room, itself a text, sets the box. Spaces at a break vanish, and a word too
    // long for a line is split. A Chinese comma may not start a line, so it takes the character
    // before it along. A box narrower than one letter still gets one letter per line.
    const struct {
        const char* text;
        const char* room;
        const char* lines;
    } cases[] = {
        {"one two  three", "one two th", "one two\nthree"},
        {"one two", "one two", "one two"},
        {"nnnnnnn", "nnn", "nnn\nnnn\nn"},
        {"拖动屏幕控制", "拖动屏幕", "拖动屏幕\n控制"},
        {"拖动屏幕，控制", "拖动屏幕", "拖动屏\n幕，控制"},
        {"W\nWW", "i", "W\nW\nW"},
    };
    for (const auto& [text, room, lines] : cases) {
        // A height of 0 leaves the height to the number of lines.
        const TextStyle style{.box = {widthOf(room), 0}};
        const Image wrapped = typesetter.render(text, style);
        const std::string_view expected = lines;
        EXPECT_EQ(wrapped.height, (std::ranges::count(expected, '\n') + 1) * lineHeight) << text;
        EXPECT_TRUE(wrapped.pixels == typesetter.render(expected, style).pixels) << text;
    }
}

TEST_F(TypesetterTest, ABoxFixesTheSizeAndAlignsTheLines) {
    const Size box{200, 40};
    const Image left = typesetter.render("I\nI\nI", {.align = TextAlign::Left, .box = box});
    EXPECT_EQ(left.size(), box);
    EXPECT_NEAR(inkStart(left), 2, 2);
    // The default alignment centres, so a thin letter starts just left of 100, the middle of the
    // box.
    EXPECT_NEAR(inkStart(typesetter.render("I", {.box = box})), 98, 2);
}

TEST_F(TypesetterTest, AnyBytesAndAnyStyleGiveAPictureThatFitsATexture) {
    using Limits = std::numeric_limits<float>;
    // The explicit length of 9 keeps the null byte. Around it are bytes that are invalid in UTF-8,
    // with a sequence cut off at the end.
    const std::string texts[] = {std::string(1'000'000, 'W'), std::string(1'000'000, '\n'),
                                 std::string("\xFF\xC0\x80\0\xED\xA0\x80\xE9\xA3", 9), "\u200B", "😀\t\r"};
    const TextStyle styles[] = {{},
                                {.box = {1, 0}},
                                {.fontSize = -3, .box = {-1, Limits::quiet_NaN()}},
                                {.fontSize = Limits::infinity(), .box = {1e9, 10}}};
    // No side may be 0, however empty the text, or exceed 2048, however long it is.
    const auto isSane = testing::AllOf(testing::Ge(1), testing::Le(2048));
    for (const std::string& text : texts)
        for (const TextStyle& style : styles)
            EXPECT_THAT(typesetter.render(text, style), testing::FieldsAre(isSane, isSane, testing::_));
}

} // namespace
} // namespace engine
