#include "engine/io/Image.h"
#include "tests/support/ScratchFolder.h"
#include "tools/packer/Commands.h"
#include "tools/packer/Error.h"
#include "tools/packer/FrameList.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

namespace packer {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class PackerTest : public testing::Test {
protected:
    PackerTest() {
        folder.write("drawings/palette.svg", R"(<svg><linearGradient id="gold"/></svg>)");
        folder.write("drawings/part.svg",
                     R"(<svg width="99"><default w="0" h="0"/>{w}x{h}<let n="9"/></svg>)");
    }

    void draw(const std::string& content) {
        folder.write("drawings/shape.svg",
                     R"(<svg width="{w}" height="{h}"><default w="8" h="8"/>)" + content + "</svg>");
    }

    Job list(const std::string& content) {
        return {.list = folder.write("atlases/test.xml", "<atlas>" + content + "</atlas>"),
                .out = folder / "out"};
    }

    ScratchFolder folder;
};

Pixel pixelOf(engine::Image& image, int x, int y) {
    const uint8_t* bytes = image.pixel(x, y);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

TEST_F(PackerTest, CarriesOutTheAdditionsToSvg) {
    const std::pair<std::string, std::string> cases[] = {
        {"{word} {n / 2} {0.1 * 30} {-0 * n} {n > 2 ? 1 : 0}", "GO 1.5 3 0 1"},
        {"{mod(-1, n)} {clamp(9, 0, n)} {mix(2, 4, .25)} {floor(-.5)} {cos(pi)}", "2 3 2.5 -1 -1"},
        {"{noise(n) == noise(3) &amp;&amp; noise(n) != noise(4) &amp;&amp; noise(n) &lt; 1}", "1"},
        {R"(<g><let n="{n + 1}" m="{n * 2}"/>{m}</g>{n})", "<g>8</g>3"},
        {R"(<default n="7" m="8"/>{n}{m})", "38"},
        {R"(<repeat i="1..{n}"><let n="{n + i}"/>{n}</repeat><repeat i="1..0">never</repeat>)", "456"},
        {R"(<if test="{n - 3}">a</if><if test="">b</if><if test="{word}"><let n="5"/></if>{n})", "5"},
        {R"(<let w="1" h="2"/><include from="part.svg" w="{h}" h="{w}"/> {n})", "2x1 3"},
        {"<style>g{fill:url(#gold)}</style>", "<style>g{fill:url(#gold)}</style>"},
    };
    Variables variables;
    variables.set("n", "3");
    variables.set("word", "GO");
    for (const auto& [source, expected] : cases) {
        draw(source);
        EXPECT_THAT(Drawings(folder / "drawings").toSvg("shape.svg", variables),
                    HasSubstr('>' + expected + "<defs>"));
    }
}

TEST_F(PackerTest, SpellsOutGroupsAndRanges) {
    const Job job = list(R"(<group from="shape.svg" w="10" h="{w + n}">
                                <frame name="a{n}" n="1..2"/>
                                <group n="5" from="part.svg"><frame name="b" w="20"/></group>
                            </group>)");
    std::vector<std::string> seen;
    for (const Frame& frame : readFrameList(job.list))
        seen.push_back(frame.name + ' ' + frame.drawing + frame.variables.substitute(" {w} {h}"));
    EXPECT_THAT(seen, testing::ElementsAre("a1 shape.svg 10 11", "a2 shape.svg 10 12", "b part.svg 20 25"));
}

TEST_F(PackerTest, AFaultStopsTheBuildAndNamesItsSource) {
    const std::pair<std::string, std::string> cases[] = {
        {"\n<g>", "line 2: bad XML"},
        {"{size}", "unknown variable \"size\""},
        {"{1 / 0}", "no finite number"},
        {"{1 +}", "{1 +}"},
        {R"(<include from="lost.svg"/>)", "lost.svg"},
        {R"(<include from="shape.svg"/>)", "includes itself"},
        {R"svg(<rect style="fill: url('#silver')"/>)svg", "\"silver\""},
        {R"(<use href="#wing"/>)", "\"wing\""},
    };
    const Job job = list(R"(<frame name="ship.png" from="shape.svg"/>)");
    for (const auto& [source, complaint] : cases) {
        draw(source);
        EXPECT_THAT(
            [&] { buildAtlas(job); },
            ThrowsMessage<Error>(AllOf(HasSubstr("test.xml: ship.png: shape.svg: "), HasSubstr(complaint))));
    }
    EXPECT_THAT([&] { buildAtlas(list(R"(<frame name="twin.png" from="shape.svg" n="1..2"/>)")); },
                ThrowsMessage<Error>(HasSubstr("twin.png: two frames")));
    EXPECT_FALSE(exists(job.out));
}

TEST_F(PackerTest, EachFrameOfAnAtlasIsWhereItsListSaysAndRingedByItsOwnEdge) {
    draw(
        R"svg(<rect width="{w}" height="{h}" fill="rgb({n}, 0, 0)"/><rect width="{w}" height="1" fill="rgb({n}, 9, 0)"/>)svg");
    buildAtlas(
        list(R"(<frame name="{n}" from="shape.svg" n="1..20" w="{3 + n}" h="{2 + mod(n * 7, 13)}"/>)"));

    pugi::xml_document plist;
    ASSERT_TRUE(plist.load_file((folder / "out/test.plist").c_str()));
    const auto valueOf = [](pugi::xml_node dictionary, const std::string& key) {
        return dictionary.select_node(("key[.='" + key + "']").c_str()).node().next_sibling();
    };
    const pugi::xml_node root = plist.child("plist").child("dict");
    engine::Image texture = engine::loadImage(folder / "out" / valueOf(root, "texture").child_value());

    for (uint8_t n = 1; n <= 20; ++n) {
        const auto number = [&](const char* key) {
            return valueOf(valueOf(valueOf(root, "frames"), std::to_string(n)), key).text().as_int();
        };
        const int left = number("x"), top = number("y"), width = number("width"), height = number("height");
        ASSERT_EQ(std::pair(width, height), std::pair(3 + n, 2 + n * 7 % 13));
        for (int y = -1; y <= height; ++y)
            for (int x = -1; x <= width; ++x)
                ASSERT_EQ(pixelOf(texture, left + x, top + y), (Pixel{n, uint8_t(y <= 0 ? 9 : 0), 0, 255}));
    }
}

TEST_F(PackerTest, PicturesHaveStraightAlphaAndColourBeyondTheirInk) {
    draw(R"(<rect width="4" height="4" fill="#ff0" opacity=".2"/>)");
    Job job = list(R"(<frame name="a.png" from="shape.svg"/><frame name="b.jpg" from="shape.svg" w="16"/>)");
    buildPictures(job);

    engine::Image picture = engine::loadImage(folder / "out/a.png");
    EXPECT_EQ(pixelOf(picture, 3, 3), (Pixel{255, 255, 0, 51}));
    EXPECT_EQ(pixelOf(picture, 4, 4), (Pixel{255, 255, 0, 0}));
    EXPECT_THAT(folder.read("out/b.jpg"), testing::StartsWith("\xff\xd8"));
    EXPECT_EQ(engine::loadImage(folder / "out/b.jpg").width, 16);
}

TEST_F(PackerTest, TheDepfileNamesJustTheDrawingsThatWereUsed) {
    folder.write("drawings/a part.svg", "<svg/>");
    draw(R"(<include from="a part.svg"/>)");
    Job job = list(R"(<frame name="a.png" from="shape.svg"/>)");
    job.depfile = folder / "test.d";
    job.depfileTarget = "/test.plist";
    buildAtlas(job);
    EXPECT_THAT(folder.read("test.d"),
                AllOf(testing::StartsWith("/test.plist: "), HasSubstr("/shape.svg"),
                      HasSubstr("/a\\ part.svg"), HasSubstr("/palette.svg"), Not(HasSubstr("/part.svg"))));
}

} // namespace
} // namespace packer
