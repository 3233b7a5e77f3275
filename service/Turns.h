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

/// A few threads that do the work of many peers, one job of each peer in turn, so that a peer who sends much
/// waits for its own work and not the others for it.
class Turns {
public:
    using Job = std::function<void()>;

    explicit Turns(size_t threads);
    /// Does what is left, then stops.
    ~Turns();
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    /// Runs the job after the peer's earlier ones, never beside one of them.
    void add(const std::string& peer, Job job);

private:
    void work();

    std::mutex mutex;
    std::condition_variable ready;
    /// The jobs of each peer that has any waiting or running.
    std::map<std::string, std::deque<Job>> queues;
    /// The peers whose next job may start, in turn.
    std::deque<std::string> turns;
    bool isEnding = false;
    std::vector<std::thread> threads;
};

} // namespace service
