#include "tests/fuzz/FieldMutator.h"

// Every fuzz target but the service's, which renders some of its inputs first, mutates its inputs as fields.

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return fuzz::FieldMutator::mutate(data, size, maxSize, seed);
}
