#pragma once

#include "Classes/foundation/Md5.h"
#include "Classes/foundation/Singletons.h"

namespace cirrus {

/// Makes the digests of the service's protocol: its two signatures and the login's password.
class Crypto {
public:
    static Crypto* getInstance() { return Singletons::get<Crypto>(); }
    static void destroyInstance() { Singletons::release<Crypto>(); }

    /// As 32 lowercase hexadecimal digits.
    static std::string md5(std::string_view bytes) { return md5Hex(bytes); }
};

} // namespace cirrus
