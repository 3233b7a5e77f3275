#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace service {

/// A few threads that do the work of many clients, one job of each client in turn, so that a client who sends
/// much waits for its own work and not the others for it.
class Turns {
public:
    using Job = std::function<void()>;
    /// Names a job that was added, for as long as it waits.
    using Ticket = unsigned long long;

    explicit Turns(size_t threads);
    /// Does what is left, then stops.
    ~Turns();
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    /// Runs the job after the client's earlier ones, never beside one of them. A job that goes first waits
    /// only for the jobs that go first too, in turn, and for those begun: it goes before the client's others,
    /// and the client's turn before the turns of all whose next job does not go first.
    Ticket add(const std::string& client, Job job, bool goesFirst = false);
    /// Drops the job unrun, unless it has begun; false then, or when it has run.
    bool withdraw(const std::string& client, Ticket ticket);

private:
    void work();

    std::mutex mutex;
    std::condition_variable ready;
    struct Waiting {
        Ticket ticket;
        Job job;
        bool goesFirst;
    };

    /// The turns that the client's next job waits in.
    std::deque<std::string>& turnsFor(const Waiting& next) { return next.goesFirst ? firstTurns : turns; }

    /// The jobs of each client that has any waiting or running.
    std::map<std::string, std::deque<Waiting>> queues;
    /// The clients whose next job may start, in turn: those whose next job goes first before all others.
    std::deque<std::string> firstTurns;
    std::deque<std::string> turns;
    Ticket lastTicket = 0;
    bool isEnding = false;
    std::vector<std::thread> threads;
};

} // namespace service
