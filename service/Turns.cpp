#include "service/Turns.h"

#include <algorithm>

namespace service {

Turns::Turns(size_t count) {
    for (size_t i = 0; i < count; ++i)
        threads.emplace_back(&Turns::work, this);
}

Turns::~Turns() {
    {
        const std::scoped_lock lock(mutex);
        isEnding = true;
    }
    ready.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

Turns::Ticket Turns::add(const std::string& peer, Job job) {
    Ticket ticket = 0;
    {
        const std::scoped_lock lock(mutex);
        ticket = ++lastTicket;
        const auto [queue, isNew] = queues.try_emplace(peer);
        queue->second.emplace_back(ticket, std::move(job));
        // Otherwise the peer has its turn already, or is being served and gets the next one after that.
        if (!isNew)
            return ticket;
        turns.push_back(peer);
    }
    ready.notify_one();
    return ticket;
}

bool Turns::withdraw(const std::string& peer, Ticket ticket) {
    const std::scoped_lock lock(mutex);
    const auto queue = queues.find(peer);
    if (queue == queues.end())
        return false;
    auto& jobs = queue->second;
    const auto job = std::ranges::find(jobs, ticket, &std::pair<Ticket, Job>::first);
    if (job == jobs.end())
        return false;
    jobs.erase(job);
    // A peer that is being served has no turn waiting, and its worker still holds the queue.
    if (const auto turn = std::ranges::find(turns, peer); jobs.empty() && turn != turns.end()) {
        turns.erase(turn);
        queues.erase(queue);
    }
    return true;
}

void Turns::work() {
    std::unique_lock lock(mutex);
    while (true) {
        ready.wait(lock, [this] { return isEnding || !turns.empty(); });
        if (turns.empty())
            return;
        const std::string peer = std::move(turns.front());
        turns.pop_front();
        const auto queue = queues.find(peer);
        const Job job = std::move(queue->second.front().second);
        queue->second.pop_front();

        lock.unlock();
        job();
        lock.lock();

        if (queue->second.empty()) {
            queues.erase(queue);
        } else {
            turns.push_back(peer);
            ready.notify_one();
        }
    }
}

} // namespace service
