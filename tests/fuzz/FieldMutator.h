#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

/// Mutates an input of fields, each ended by a zero byte, whose texts may be paths of segments between
/// slashes. A quarter of the time it is libFuzzer's own mutation of the bytes, which also crosses inputs and
/// inserts the words of the dictionary. The rest of the time it changes one field or segment alone, in the
/// ways that reach the edges of a reply's values: a length from 0 to 64 bytes, a sign put in front or taken
/// away, a number at the edge of an int, a copy of another field or segment of the input, so that two of them
/// agree, or libFuzzer's mutation of just those bytes. Byte mutations alone
/// seldom give one name an exact length while the score beside it turns negative; with half of the mutations
/// here instead of three quarters, a row whose name had 40 bytes was found in three runs of five.
class FieldMutator {
public:
    static constexpr std::size_t kLongest = 64;

    static std::size_t mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
        std::minstd_rand random(seed);
        if (size == 0 || random() % 4 == 0)
            return LLVMFuzzerMutate(data, size, maxSize);

        const std::vector<std::size_t> bounds = piecesOf({reinterpret_cast<const char*>(data), size});
        const auto [begin, end] = pickPiece(bounds, random);
        std::string piece(data + begin, data + end);
        // libFuzzer's own mutation, the last, needs a byte to start from.
        switch (random() % (piece.empty() ? 4 : 5)) {
        case 0: piece.resize(random() % (kLongest + 1), piece.empty() ? 'a' : piece.back()); break;
        case 1: piece = piece.starts_with('-') ? piece.substr(1) : '-' + piece; break;
        case 2: piece = kEdgeNumbers[random() % kEdgeNumbers.size()]; break;
        case 3: {
            const auto [from, to] = pickPiece(bounds, random);
            piece.assign(data + from, data + to);
            break;
        }
        default: {
            const std::size_t length = piece.size();
            piece.resize(length + kLongest);
            piece.resize(
                LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(piece.data()), length, piece.size()));
        }
        }

        const std::size_t newSize = size - (end - begin) + piece.size();
        if (newSize > maxSize)
            return LLVMFuzzerMutate(data, size, maxSize);
        std::memmove(data + begin + piece.size(), data + end, size - end);
        std::memcpy(data + begin, piece.data(), piece.size());
        return newSize;
    }

private:
    static constexpr std::array<std::string_view, 8> kEdgeNumbers = {
        "0", "-1", "1", "2147483647", "-2147483648", "2147483648", "-2147483649", "9999999999"};

    /// Where each field or segment starts, and one past the end of the input.
    static std::vector<std::size_t> piecesOf(std::string_view input) {
        std::vector<std::size_t> bounds{0};
        for (std::size_t at = 0; at < input.size(); ++at)
            if (input[at] == '\0' || input[at] == '/')
                bounds.push_back(at + 1);
        bounds.push_back(input.size() + 1);
        return bounds;
    }

    /// The start and end of a random field or segment.
    static std::pair<std::size_t, std::size_t> pickPiece(const std::vector<std::size_t>& bounds,
                                                         std::minstd_rand& random) {
        const std::size_t piece = random() % (bounds.size() - 1);
        return {bounds[piece], bounds[piece + 1] - 1};
    }
};

} // namespace fuzz
