/*
 * Loads small picture files and checks that they give back the exact bytes or fail with an error
 * naming the file. PNG files come from the engine's own savePng, while the PVR ones are built here
 * field by field and packed with zlib. All hold the same two pixels, so a damaged file differs
 * from a good one in one respect.
 */
#include "engine/io/Image.h"

#include "engine/core/Error.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <zlib.h>

namespace engine {
namespace {

using namespace testing;

// The second pixel has four different values and a partial alpha, so swapped channels or colours
// multiplied by alpha would show.
const Image kPicture{2, 1, {255, 0, 0, 255, 10, 20, 30, 40}};

// The pixels are those of the two-pixel picture whatever width the header claims. Metadata sits
// between header and pixels, and the last header field gives its size, which a loader must skip.
std::string pvr(std::uint32_t width, std::uint32_t bits = 0x08080808, const std::string& metadata = "") {
    const std::uint32_t header[] = {0x03525650,
                                    0,
                                    0x61626772,
                                    bits,
                                    0,
                                    0,
                                    1,
                                    width,
                                    1,
                                    1,
                                    1,
                                    1,
                                    static_cast<std::uint32_t>(metadata.size())};
    std::string plain(reinterpret_cast<const char*>(header), sizeof header);
    plain += metadata + std::string(kPicture.pixels.begin(), kPicture.pixels.end());

    // compressBound gives the worst case; compress then sets size to what it really wrote, hence
    // the cut on return.
    uLongf size = compressBound(plain.size());
    std::string packed(size, 0);
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
             plain.size());
    return packed.substr(0, size);
}

// Here 1 means the last byte; fromEnd must lie between 1 and the size.
std::string withFlippedByte(std::string bytes, std::size_t fromEnd) {
    bytes[bytes.size() - fromEnd] ^= 0x55;
    return bytes;
}

TEST(Image, LoadsPixelsAsTheyWereWritten) {
    const ScratchFolder folder;
    savePng(kPicture, folder / "a.png");
    for (const auto& file : {folder / "a.png", folder.write("a.pvr.ccz", pvr(2)),
                             folder.write("b.pvr.ccz", pvr(2, 0x08080808, "notes"))})
        EXPECT_THAT(loadImage(file), FieldsAre(2, 1, kPicture.pixels)) << file;
}

TEST(Image, AMissingOrDamagedFileIsAnErrorThatNamesItAndPrintsNothing) {
    const ScratchFolder folder;
    savePng(kPicture, folder / "whole.png");
    const std::string png = folder.read("whole.png");
    // Width 3 claims 12 bytes of pixels and width 1 claims 4, where 8 follow. The huge width times
    // 4 bytes overflows 32 bits. The last byte of a packed file belongs to zlib's checksum, so
    // flipping it leaves the data itself intact.
    const std::filesystem::path files[] = {
        folder / "missing.png",
        folder.write("empty.png", ""),
        folder.write("cut.png", png.substr(0, png.size() - 20)),
        folder.write("flipped.png", withFlippedByte(png, 24)),
        folder.write("hollow.jpg", "\xFF\xD8\xFF\xD9"),
        folder.write("empty.pvr.ccz", ""),
        folder.write("cut.pvr.ccz", pvr(2).substr(0, 30)),
        folder.write("checksum.pvr.ccz", withFlippedByte(pvr(2), 1)),
        folder.write("too-few-pixels.pvr.ccz", pvr(3)),
        folder.write("too-many-pixels.pvr.ccz", pvr(1)),
        folder.write("huge.pvr.ccz", pvr(0xFFFFFFFF)),
        folder.write("other-format.pvr.ccz", pvr(2, 0x04040404)),
    };
    // Captured across all the loads, since image libraries may print warnings of their own.
    internal::CaptureStderr();
    for (const auto& file : files)
        EXPECT_THAT([&] { loadImage(file); }, ThrowsMessage<Error>(HasSubstr(file.string())));
    EXPECT_EQ(internal::GetCapturedStderr(), "");
    EXPECT_THROW(savePng(kPicture, folder / "no/such/folder.png"), Error);
}

} // namespace
} // namespace engine
