/*
 * Turns UTF-8 text into a white image in which only the alpha channel tells letters from ground.
 * Rendering clamps the sizes, decodes the text, breaks it into lines, measures them to size the
 * image, and then stamps them one below the other. A line is split into runs that share a font,
 * and measuring and drawing both use that split, so the widths found while wrapping match what is
 * drawn. Opened fonts are kept for each pixel size.
 */
#include "engine/io/Typesetter.h"

#include "engine/core/Error.h"
#include "engine/core/Utf8.h"
#include "engine/io/Sdl.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <span>

namespace engine {
namespace {

// What lies beyond these is left out, so that no text from outside can ask for a huge picture.
constexpr std::size_t kMostBytes = 4096;
constexpr int kLongestSide = 2048;
constexpr int kLargestFont = 512;

// Offset of the alpha byte within a pixel of the image.
constexpr int kAlpha = 3;

using Text = std::span<const utf8::Character>;

// Rounds to whole pixels, up to `most`. Below 1, and for NaN, the result is 0, which `render`
// takes as an unset box side: 0.9 gives 0, 1.5 gives 2, and 5000 with a `most` of 2048 gives 2048.
int pixels(float points, int most) {
    return points >= 1 ? static_cast<int>(std::lround(std::min(points, static_cast<float>(most)))) : 0;
}

bool isCjk(char32_t code) {
    return (code >= 0x2E80 && code <= 0xD7AF) || (code >= 0xF900 && code <= 0xFFEF);
}

// The vetoes come first, so a closing mark stays with the character before it even among CJK. A
// space never starts a line: "ab cd" can break only between the space and the "c".
bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst = U" ,.!?:;)，。、！？：；）」』》”";
    constexpr std::u32string_view kNeverLast = U"(（「『《“";
    if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
        return false;
    return before == ' ' || isCjk(before) || isCjk(after);
}

Text withoutTrailingSpaces(Text text) {
    while (!text.empty() && text.back().code == ' ')
        text = text.first(text.size() - 1);
    return text;
}

/// Both fonts at one size.
class Face {
public:
    explicit Face(int size) : size(size), main(open(CIRRUS_MAIN_FONT)) {}

    // Only the main font counts, so a fallback character does not change the spacing of the lines.
    int lineHeight() const { return std::max(TTF_FontLineSkip(main.get()), TTF_FontHeight(main.get())); }

    int width(Text line) {
        int sum = 0;
        for (const Run& run : runs(line))
            sum += run.width();
        return sum;
    }

    void draw(Text line, int x, int top, Image& image) {
        for (const Run& run : runs(line)) {
            if (const Surface ink{TTF_RenderUTF8_Blended(run.font, run.text.c_str(), {255, 255, 255, 255})})
                stamp(*ink, x, top + TTF_FontAscent(main.get()) - TTF_FontAscent(run.font), image);
            x += run.width();
        }
    }

private:
    using Font = Handle<TTF_Font, TTF_CloseFont>;

    /// Neighbouring characters that one font sets.
    struct Run {
        TTF_Font* font;
        std::string text;

        int width() const {
            int result = 0;
            TTF_SizeUTF8(font, text.c_str(), &result, nullptr);
            return result;
        }
    };

    Font open(const char* file) const {
        Font font(TTF_OpenFont(file, size));
        if (!font)
            throw Error("cannot load the font {}: {}", file, TTF_GetError());
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
        return font;
    }

    // The fallback is opened at the first character that needs it, and that throws if it can't be
    // loaded. A character that neither font has goes to the main font.
    TTF_Font* fontFor(char32_t code) {
        if (TTF_GlyphIsProvided32(main.get(), code))
            return main.get();
        if (!fallback)
            fallback = open(CIRRUS_FALLBACK_FONT);
        return TTF_GlyphIsProvided32(fallback.get(), code) ? fallback.get() : main.get();
    }

    std::vector<Run> runs(Text line) {
        std::vector<Run> result;
        for (const auto& [code, bytes] : line) {
            // Control characters, such as tabs and carriage returns, take no width and draw
            // nothing.
            if (code < ' ')
                continue;
            TTF_Font* font = fontFor(code);
            if (result.empty() || result.back().font != font)
                result.push_back({font, ""});
            result.back().text += code == utf8::kReplacement ? "\uFFFD" : bytes;
        }
        return result;
    }

    static void stamp(const SDL_Surface& ink, int left, int top, Image& image) {
        for (int y = std::max(0, -top); y < std::min(ink.h, image.height - top); ++y) {
            const auto* row = static_cast<const Uint32*>(ink.pixels) + y * (ink.pitch / sizeof(Uint32));
            // A line wider than the image has a negative `left` when centred: at -10, copying
            // starts at the ink's column 10.
            for (int x = std::max(0, -left); x < std::min(ink.w, image.width - left); ++x) {
                std::uint8_t& alpha = image.pixel(left + x, top + y)[kAlpha];
                // The pictures of neighbouring runs may overlap, and the larger alpha keeps one's
                // clear pixels from erasing the other's letters.
                alpha = std::max(alpha, static_cast<std::uint8_t>(row[x] >> ink.format->Ashift));
            }
        }
    }

    // Must stay declared before `main`, whose initialiser calls `open`, which reads the size.
    int size;
    Font main;
    Font fallback;
};

/// How many of a paragraph's characters go on its first line: whole words if it can be, and one at least.
std::size_t firstLineLength(Text paragraph, int width, Face& face) {
    // Trailing spaces don't count, since they are trimmed from a wrapped line anyway.
    const auto fits = [&](std::size_t count) {
        return face.width(withoutTrailingSpaces(paragraph.first(count))) <= width;
    };
    if (fits(paragraph.size()))
        return paragraph.size();

    // Halves the gap between a count that fits and one that doesn't. If 6 of 10 characters fit, it
    // tries 5, 7 and 6, and stays at 6. The 1 is never tested, so even a box narrower than one
    // character makes progress.
    std::size_t most = 1;
    for (std::size_t tooMany = paragraph.size(); tooMany - most > 1;) {
        const std::size_t middle = (most + tooMany) / 2;
        (fits(middle) ? most : tooMany) = middle;
    }
    // Steps back to the last place for a break: if 8 characters of "hello world" fit, it returns
    // 6, just after the space. The upper bound guards the read of the next character when the
    // paragraph has only one.
    for (std::size_t count = most; count > 0 && count < paragraph.size(); --count)
        if (mayBreakBetween(paragraph[count - 1].code, paragraph[count].code))
            return count;
    return most;
}

/// The lines of a text, as far as they fill `height`. A `width` of 0 wraps nothing.
std::vector<Text> breakLines(Text text, int width, int height, Face& face) {
    std::vector<Text> lines;
    // A line that starts inside the height is kept though it may end outside: a height of 50 with
    // lines of 20 takes three.
    while (std::ssize(lines) * face.lineHeight() < height) {
        const Text paragraph(text.begin(), std::ranges::find(text, U'\n', &utf8::Character::code));
        const std::size_t length = width > 0 ? firstLineLength(paragraph, width, face) : paragraph.size();
        const bool isWrapped = length < paragraph.size();
        lines.push_back(isWrapped ? withoutTrailingSpaces(text.first(length)) : paragraph);
        // Nothing follows, not even a line break. A text that ends in "\n" doesn't stop here but
        // goes round once more, for an empty last line.
        if (length == text.size())
            break;
        // A wrapped line goes on with the next character, while a finished paragraph also skips
        // its "\n".
        text = text.subspan(isWrapped ? length : length + 1);
    }
    return lines;
}

/// White all over, so that filtering draws no dark fringe round the letters.
Image clearWhite(int width, int height) {
    Image image = Image::blank(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = i % Image::kBytesPerPixel == kAlpha ? 0 : 255;
    return image;
}

} // namespace

struct Typesetter::Fonts {
    std::map<int, Face> bySize;
};

Typesetter::Typesetter() : fonts(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0)
        throw Error("cannot start the font library: {}", TTF_GetError());
}

Typesetter::~Typesetter() {
    // The fonts have to be closed before the library shuts down; left to the member's own
    // destruction, they would be closed after it.
    fonts.reset();
    TTF_Quit();
}

Image Typesetter::render(std::string_view text, const TextStyle& style) {
    const int size = std::max(1, pixels(style.fontSize, kLargestFont));
    // The first `size` is the key and the second the argument of `Face`, so a font is opened only
    // when its size is new.
    Face& face = fonts->bySize.try_emplace(size, size).first->second;

    const int boxWidth = pixels(style.box.width, kLongestSide);
    const int boxHeight = pixels(style.box.height, kLongestSide);
    // The lines are views into this, so it has to outlive the drawing below.
    const auto characters = utf8::characters(text.substr(0, kMostBytes));
    auto lines = breakLines(characters, boxWidth, boxHeight > 0 ? boxHeight : kLongestSide, face);

    int widest = 1;
    for (Text& line : lines) {
        // Mostly for text without a box width, which was not wrapped: what lies beyond the limit
        // is dropped, at a word's end if possible.
        if (face.width(line) > kLongestSide)
            line = line.first(firstLineLength(line, kLongestSide, face));
        widest = std::max(widest, face.width(line));
    }
    const int textHeight = static_cast<int>(lines.size()) * face.lineHeight();
    Image image = clearWhite(boxWidth > 0 ? boxWidth : std::min(widest, kLongestSide),
                             boxHeight > 0 ? boxHeight : std::min(textHeight, kLongestSide));

    int top = 0;
    for (const Text line : lines) {
        face.draw(line, style.align == TextAlign::Centre ? (image.width - face.width(line)) / 2 : 0, top,
                  image);
        top += face.lineHeight();
    }
    return image;
}

} // namespace engine
