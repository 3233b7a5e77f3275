#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

/// Advances everything that has actions or timers, in the order in which it enrolled: first all the actions,
/// then all the timers. Clients may enrol, withdraw or be let go at any point of a step.
class Scheduler {
public:
    /// Numbers the two halves of every step. Work begun during a pass waits for the next one of its kind.
    using Pass = std::uint64_t;

    /// Something that the scheduler advances. It must withdraw before it dies.
    class Client : public RefCounted {
        friend Scheduler;
        static constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();

        virtual void advanceActions(Pass pass) = 0;
        virtual void advanceTimers(Pass pass) = 0;
        virtual bool isIdle() const = 0;

        std::size_t slot = kNoSlot;
    };

    void enrol(Client& client);
    void withdraw(Client& client);
    void step();

    Pass pass() const { return currentPass; }

private:
    void advanceAll(void (Client::*advance)(Pass));
    void dropIdleClients();

    std::vector<Client*> clients; // null where one withdrew since the last step
    Pass currentPass = 0;
};

} // namespace engine
