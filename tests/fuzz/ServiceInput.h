#pragma once

#include "tests/fuzz/ComposedRequests.h"
#include "tests/fuzz/Fields.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// How an input of the service's fuzz target stands for its requests, of which it makes a few in a row. An
/// input that starts with a zero byte composes them from the protocol's fields, as ComposedRequests says. Any
/// other sends host, path and body of each, all ended by zero bytes.
struct ServiceInput {
    static constexpr int kMostRequests = 4;

    static const service::Keys& keys() {
        static const service::Keys made{"0123456789abcdef01234567", "fedcba9876543210", "abcdefg_hijklmn"};
        return made;
    }

    static bool isComposed(const std::uint8_t* data, std::size_t size) { return size > 0 && data[0] == 0; }

    /// The requests of a composed input, as an input that sends them.
    static std::string asSent(const std::uint8_t* data, std::size_t size) {
        Fields input(data + 1, size - 1);
        ComposedRequests composed(keys());
        std::string made;
        for (int i = 0; i < kMostRequests && !input.isEmpty(); ++i) {
            const service::Protocol::Request request = composed.next(input);
            for (const std::string* text : {&request.host, &request.path, &request.body})
                made.append(*text).push_back('\0');
        }
        return made;
    }
};

} // namespace fuzz
