#pragma once

#include "Classes/foundation/Prelude.h"
#include "Classes/foundation/Singletons.h"

#include <set>

namespace cirrus {

/// Whether a refusal of the request means that the game's keys are not the service's.
enum class Signed : bool { No, Yes };

/// Tells the player why requests to the online service fail and what to do about it: the first time in a run
/// that one fails for a cause, in a line that the host keeps for the player. The line names the service's
/// address but not its path, which may hold a password.
class ServiceTrouble {
public:
    static ServiceTrouble* getInstance() { return Singletons::get<ServiceTrouble>(); }

    /// Looks at what came back for a request to the service at this address.
    void check(const HttpReply& reply, Signed isSigned, std::string_view address);

private:
    std::set<int> told;
};

/// Hands the reply's body to the handler, if there is one, once the trouble that it shows has been told.
Director::ReplyHandler checkedReply(Signed isSigned, std::function<void(const std::string& body)> handler);

} // namespace cirrus
