/*
 * Turns picture files into rows of RGBA bytes, and answers which parts of a picture are fully
 * opaque. A load reads the whole file into memory, picks a decoder by the file's extension and
 * fills a blank `Image`. The decoders throw `Damage` without knowing the file, and `load` turns
 * that into an `Error` that names it. Compressed textures are inflated in order, header, metadata
 * and then pixels, so no step can be skipped or swapped. The opacity bits are a snapshot: later
 * changes to the picture don't reach them.
 */
#include "engine/io/Image.h"

#include "engine/core/Error.h"
#include "engine/io/QuietStderr.h"
#include "engine/io/Sdl.h"

#include <SDL_image.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bounds the sides that a PVR header may claim; PNG and JPEG pictures aren't held to it.
constexpr std::uint32_t kLongestSide = 8192;

/// Why a picture can't be read; `loadImage` adds the file's name.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Asks the system to map a large block's pages all at once: faulting them in one by one can take longer than
/// decoding a picture into them.
Bytes zeroes(std::size_t size) {
    constexpr std::size_t kLargeBlock = 1 << 20;
    const auto page = static_cast<std::size_t>(getpagesize());

    Bytes bytes;
    // Only reserves, since `resize` writes the zeroes and would fault in the pages before the
    // advice below could help.
    bytes.reserve(size);
    // `std::align` moves this up to a page boundary and takes the skipped bytes off `rest`, and
    // the length is then cut to whole pages. With pages of 4096 bytes, a block of 1048576 that
    // starts 16 bytes into a page skips 4080, leaving 1044496, of which 255 pages are advised. The
    // results go unchecked because this is only advice: if refused, the pages fault in as usual.
    void* firstPage = bytes.data();
    if (std::size_t rest = size; size >= kLargeBlock && std::align(page, page, firstPage, rest))
        for (const int advice : {MADV_HUGEPAGE, MADV_POPULATE_WRITE})
            madvise(firstPage, rest - rest % page, advice);
    bytes.resize(size);
    return bytes;
}

Bytes readFile(const std::filesystem::path& file) {
    std::error_code failure;
    const auto size = std::filesystem::file_size(file, failure);
    if (failure)
        throw Damage(failure.message());
    Bytes bytes = zeroes(size);
    if (!std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes)))
        throw Damage("the file is unreadable");
    return bytes;
}

/// Reads a zlib stream piece by piece.
class Inflater {
public:
    // Keeps pointing into the packed bytes, which must outlive it. A failed start needs no check
    // here: the status stays other than `Z_OK`, so nothing is inflated and the first read that
    // wants bytes throws.
    explicit Inflater(std::span<std::uint8_t> packed) {
        stream.next_in = packed.data();
        stream.avail_in = static_cast<uInt>(packed.size());
        status = inflateInit(&stream);
    }
    // The library's state points back at its `z_stream`, so a copy would not work, and both would
    // free the same state.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&stream); }

    void read(std::span<std::uint8_t> into) {
        if (inflateInto(into) != into.size())
            throw Damage("its compressed data is damaged");
    }

    /// Only at its end does the stream's checksum tell whether all of it was sound.
    void finish() {
        // Room for one byte makes `inflateInto` run once more, as it does nothing for an empty
        // span. A byte that does arrive means the stream holds more than its header announced.
        std::array<std::uint8_t, 1> surplus{};
        if (inflateInto(surplus) != 0 || status != Z_STREAM_END)
            throw Damage("its compressed data is damaged");
    }

private:
    // Returns how many bytes it wrote, fewer than asked for when the stream ends, breaks or runs
    // out of input. The status is kept between calls, so after an error or the end no later call
    // inflates anything.
    std::size_t inflateInto(std::span<std::uint8_t> into) {
        stream.next_out = into.data();
        stream.avail_out = static_cast<uInt>(into.size());
        while (status == Z_OK && stream.avail_out > 0)
            status = inflate(&stream, Z_NO_FLUSH);
        return into.size() - stream.avail_out;
    }

    z_stream stream{};
    int status = Z_OK;
};

/// The start of a PVR v3 image, whose numbers are little-endian.
struct PvrHeader {
    std::array<std::uint8_t, 52> bytes{};

    bool isRgba8888() const {
        constexpr std::uint32_t kVersion3 = 0x03525650;
        constexpr std::array<std::uint8_t, 8> kFormat{'r', 'g', 'b', 'a', 8, 8, 8, 8};
        return word(0) == kVersion3 &&
               std::ranges::equal(std::span(bytes).subspan(8, kFormat.size()), kFormat);
    }
    std::uint32_t height() const { return word(24); }
    std::uint32_t width() const { return word(28); }
    std::uint32_t metadataSize() const { return word(48); }

    std::uint32_t word(std::size_t at) const {
        // The top byte is widened first, because 128 or more shifted by 24 would not fit a signed
        // int. The bytes 0, 2, 0, 0 give 512.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
    }
};

Image decodePvr(Bytes packed) {
    // The limits are checked before anything is allocated from the header's numbers: at most 64
    // KiB of metadata, and 8192 x 8192 x 4 bytes, or 256 MiB, of pixels.
    constexpr std::uint32_t kMostMetadata = 1 << 16;
    const auto isSane = [](std::uint32_t side) { return side >= 1 && side <= kLongestSide; };

    Inflater inflater(packed);
    PvrHeader header;
    inflater.read(header.bytes);
    if (!header.isRgba8888())
        throw Damage("it holds no PVR v3 RGBA8888 image");
    if (!isSane(header.width()) || !isSane(header.height()) || header.metadataSize() > kMostMetadata)
        throw Damage("its header is damaged");

    // Read only to move the stream on to the pixels, then dropped. A size of 0 reads nothing and
    // passes.
    Bytes metadata(header.metadataSize());
    inflater.read(metadata);
    Image image = Image::blank(static_cast<int>(header.width()), static_cast<int>(header.height()));
    inflater.read(image.pixels);
    inflater.finish();
    return image;
}

/// The decoder itself would fill in what a cut-off JPEG lacks.
bool isCutShort(const Bytes& bytes) {
    // Only the last bytes are compared, so a file with anything after its end marker is refused
    // too.
    constexpr std::array<std::uint8_t, 2> kJpegEnd{0xFF, 0xD9};
    constexpr std::array<std::uint8_t, 8> kPngEnd{'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const auto endsWith = [&](std::span<const std::uint8_t> end) {
        return bytes.size() >= end.size() && std::ranges::equal(std::span(bytes).last(end.size()), end);
    };
    return !endsWith(kJpegEnd) && !endsWith(kPngEnd);
}

Image decodePngOrJpeg(const Bytes& bytes, bool quiets) {
    if (isCutShort(bytes))
        throw Damage("it is no complete PNG or JPEG");
    // The decoders note on first use that they are ready, in a variable that any thread may be reading.
    static std::once_flag ready;
    std::call_once(ready, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    // The closing 1 lets the loader free its stream, which reads straight from `bytes`.
    const auto decode = [&] {
        return Surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    };
    const Surface decoded = quiets ? QuietStderr::around(decode) : decode();
    if (!decoded)
        throw Damage(SDL_GetError());

    Image image = Image::blank(decoded->w, decoded->h);
    // Without this, the blit would blend with the clear picture instead of copying: a red of 200
    // at alpha 128 would come out as about 100.
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded.get(), nullptr, surfaceOver(image).get(), nullptr) != 0)
        throw Damage(SDL_GetError());
    return image;
}

Image load(const std::filesystem::path& file, bool quiets) {
    try {
        // Only the last extension counts, and its case matters: "a.pvr.ccz" goes to the PVR
        // decoder, whatever differs from ".ccz" to the other.
        return file.extension() == ".ccz" ? decodePvr(readFile(file))
                                          : decodePngOrJpeg(readFile(file), quiets);
    } catch (const Damage& damage) {
        throw Error("cannot load the picture {}: {}", file.string(), damage.what());
    }
}

} // namespace

Image Image::blank(int width, int height) {
    // Starting with `std::size_t` keeps the product out of int, which 32768 x 32768 x 4 would
    // overflow.
    return {width, height, zeroes(std::size_t{kBytesPerPixel} * width * height)};
}

// Each row starts on a new word, so the width is rounded up: 100 texels take (100 + 63) / 64 = 2
// words, and the 28 bits left over stay 0.
OpaqueTexels::OpaqueTexels(const Image& image)
    : width(image.width), height(image.height), wordsPerRow((image.width + kBitsPerWord - 1) / kBitsPerWord),
      bits(static_cast<std::size_t>(wordsPerRow) * image.height) {
    constexpr int kAlpha = 3;
    // Runs through all rows without a reset, which relies on rows having no padding. Texel 70 of a
    // row sets bit 6 of its word 1.
    const std::uint8_t* alpha = image.pixels.data() + kAlpha;
    for (int y = 0; y < height; ++y) {
        std::uint64_t* row = &bits[static_cast<std::size_t>(y) * wordsPerRow];
        for (int x = 0; x < width; ++x, alpha += Image::kBytesPerPixel)
            row[x / kBitsPerWord] |= std::uint64_t{*alpha == kOpaque} << (x % kBitsPerWord);
    }
}

bool OpaqueTexels::cover(Rect texels) const {
    const auto left = static_cast<int>(std::floor(texels.x));
    const auto top = static_cast<int>(std::floor(texels.y));
    const auto right = static_cast<int>(std::ceil(texels.x + texels.width));
    const auto bottom = static_cast<int>(std::ceil(texels.y + texels.height));
    // `right` and `bottom` are exclusive. An empty rectangle covers nothing and gives false, as
    // does any rectangle on a default-made object, whose sides are 0.
    if (left < 0 || top < 0 || right > width || bottom > height || left >= right || top >= bottom)
        return false;

    // The words that the columns reach, and which of their bits they reach.
    const int first = left / kBitsPerWord;
    const int last = (right - 1) / kBitsPerWord;
    const auto fromBit = [](int bit) { return ~std::uint64_t{0} << bit; };
    // For columns 60 to 70, `right` is 71: word 0 is checked in bits 60 to 63, word 1 in bits 0 to
    // 6.
    const std::uint64_t firstMask = fromBit(left % kBitsPerWord);
    // When `right` is a multiple of 64, the last word counts whole; `fromBit(0)` would have left
    // none of its bits to check.
    const std::uint64_t lastMask = ~(right % kBitsPerWord == 0 ? 0 : fromBit(right % kBitsPerWord));
    for (int y = top; y < bottom; ++y) {
        const std::uint64_t* row = &bits[static_cast<std::size_t>(y) * wordsPerRow];
        for (int word = first; word <= last; ++word) {
            std::uint64_t mask = ~std::uint64_t{0};
            // Both masks apply when the columns lie within one word: columns 3 to 7 check just
            // bits 3 to 7.
            if (word == first)
                mask &= firstMask;
            if (word == last)
                mask &= lastMask;
            if ((row[word] & mask) != mask)
                return false;
        }
    }
    return true;
}

Image loadImage(const std::filesystem::path& file) {
    return load(file, true);
}

Image loadImageAside(const std::filesystem::path& file) {
    return load(file, false);
}

void savePng(const Image& image, const std::filesystem::path& file) {
    const Surface surface = surfaceOver(image);
    // A missing surface is caught before the writer could be given it.
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw Error("cannot write the picture {}: {}", file.string(), SDL_GetError());
}

} // namespace engine
