#pragma once

#include "Classes/foundation/Prelude.h"
#include "Classes/foundation/Singletons.h"

#include <set>

namespace cirrus {

/// What a request to the service is, for what its refusals mean: a signed one's means that the game's keys
/// are not the service's, and a held-back login waits for other reasons than a held-back registration.
enum class Sent { Ranking, Login, Registration, Signed };

/// Tells the player why requests to the online service fail and what to do about it: the first time in a run
/// that one fails for a cause, in a line that the host keeps for the player. The line names the service's
/// address but not its path, which may hold a password.
class ServiceTrouble {
public:
    static ServiceTrouble* getInstance() { return Singletons::get<ServiceTrouble>(); }

    /// Looks at what came back for a request to the service at this address.
    void check(const HttpReply& reply, Sent sent, std::string_view address);

private:
    std::set<int> told;
};

/// Hands the reply's body to the handler, if there is one, once the trouble that it shows has been told.
Director::ReplyHandler checkedReply(Sent sent, std::function<void(const std::string& body)> handler);

} // namespace cirrus
