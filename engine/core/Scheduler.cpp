/*
 * Advances clients through a list that keeps its places during a pass. A client that withdraws
 * leaves a null behind, and `dropIdleClients` closes the gaps once both passes are over. Each
 * client's `slot` is its index in the list, so it withdraws without a search.
 */
#include "engine/core/Scheduler.h"

namespace engine {

void Scheduler::enrol(Client& client) {
    if (client.slot != Client::kNoSlot)
        return;
    client.slot = clients.size();
    clients.push_back(&client);
}

void Scheduler::withdraw(Client& client) {
    if (client.slot != Client::kNoSlot)
        clients[std::exchange(client.slot, Client::kNoSlot)] = nullptr;
}

void Scheduler::step() {
    advanceAll(&Client::advanceActions);
    advanceAll(&Client::advanceTimers);
    dropIdleClients();
}

// The count is taken first, so clients enrolled during a pass wait for the next one. `held` keeps
// a client alive through its own call.
void Scheduler::advanceAll(void (Client::*advance)(Pass)) {
    ++currentPass;
    // NOLINTNEXTLINE(modernize-loop-convert): a client may enlist others, and so move the list
    for (std::size_t i = 0, count = clients.size(); i < count; ++i)
        if (const Ref<Client> held = clients[i])
            (*held.*advance)(currentPass);
}

void Scheduler::dropIdleClients() {
    std::size_t kept = 0;
    for (Client* client : clients) {
        if (!client)
            continue;
        // `kept` never overtakes the reading position, so no unread entry is overwritten. An idle
        // client must enrol again.
        client->slot = client->isIdle() ? Client::kNoSlot : kept;
        if (client->slot == kept)
            clients[kept++] = client;
    }
    clients.resize(kept);
}

} // namespace engine
