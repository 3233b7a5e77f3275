#include "tests/fuzz/FieldMutator.h"
#include "tests/fuzz/ServiceInput.h"

#include <cstring>

// The service's fuzz target mutates its inputs as fields too, but a composed input now and then as the
// requests that it sends, so that a raw path's own faults, such as an escape that no composed text writes,
// are sought in the requests that get deepest, and raw inputs keep a share of the mutations as composed ones
// fill the corpus.

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    if (fuzz::ServiceInput::isComposed(data, size) && seed % 4 == 0) {
        const std::string sent = fuzz::ServiceInput::asSent(data, size);
        if (!sent.empty() && sent.size() <= maxSize) {
            std::memcpy(data, sent.data(), sent.size());
            size = sent.size();
        }
    }
    return fuzz::FieldMutator::mutate(data, size, maxSize, seed);
}
