/*
 * Shares a fixed set of threads among clients by passing round turns rather than jobs. A client
 * has an entry in queues while a job of its waits or runs, and its name stands in at most one of
 * the two turn lists, in neither while a worker serves it. A worker takes a name, runs that
 * client's front job with the mutex released, then puts the name at the back of a list if jobs
 * remain.
 */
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
        // Set under the mutex, so that no worker can find the flag unset, miss the notification
        // and then sleep for good.
        isEnding = true;
    }
    ready.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

Turns::Ticket Turns::add(const std::string& client, Job job, bool goesFirst) {
    Ticket ticket = 0;
    {
        const std::scoped_lock lock(mutex);
        ticket = ++lastTicket;
        const auto [queue, isNew] = queues.try_emplace(client);
        auto& jobs = queue->second;
        // With jobs 4 (goes first), 2 and 3 waiting, a new job 5 that goes first is put before 2:
        // 4, 5, 2, 3.
        jobs.insert(goesFirst ? std::ranges::find(jobs, false, &Waiting::goesFirst) : jobs.end(),
                    {ticket, std::move(job), goesFirst});
        // Otherwise the client has its turn already, whose place only a job that goes first changes, or is
        // being served and gets the next one after that.
        if (!isNew) {
            if (const auto turn = std::ranges::find(turns, client); goesFirst && turn != turns.end()) {
                turns.erase(turn);
                firstTurns.push_back(client);
            }
            return ticket;
        }
        turnsFor(jobs.front()).push_back(client);
    }
    ready.notify_one();
    return ticket;
}

bool Turns::withdraw(const std::string& client, Ticket ticket) {
    const std::scoped_lock lock(mutex);
    const auto queue = queues.find(client);
    if (queue == queues.end())
        return false;
    auto& jobs = queue->second;
    const auto job = std::ranges::find(jobs, ticket, &Waiting::ticket);
    if (job == jobs.end())
        return false;
    jobs.erase(job);
    // A client that is being served has no turn waiting, and its worker still holds the queue.
    for (auto* waiting : {&firstTurns, &turns})
        if (const auto turn = std::ranges::find(*waiting, client); turn != waiting->end()) {
            // The turn must go along with the queue, since a worker that takes a turn reads the
            // front job unchecked.
            if (jobs.empty()) {
                waiting->erase(turn);
                queues.erase(queue);
            } else if (&turnsFor(jobs.front()) != waiting) {
                waiting->erase(turn);
                turnsFor(jobs.front()).push_back(client);
            }
            break;
        }
    return true;
}

void Turns::work() {
    std::unique_lock lock(mutex);
    while (true) {
        ready.wait(lock, [this] { return isEnding || !firstTurns.empty() || !turns.empty(); });
        auto& next = firstTurns.empty() ? turns : firstTurns;
        if (next.empty())
            return;
        const std::string client = std::move(next.front());
        next.pop_front();
        // Stays valid while the mutex is released: a map's iterators outlast other insertions and
        // erasures, and withdraw erases no queue whose client has no turn.
        const auto queue = queues.find(client);
        const Job job = std::move(queue->second.front().job);
        queue->second.pop_front();

        lock.unlock();
        job();
        lock.lock();

        if (queue->second.empty()) {
            queues.erase(queue);
        } else {
            // At the back, so with one thread and a1, a2 and b1 waiting, the order is a1, b1, a2.
            turnsFor(queue->second.front()).push_back(client);
            ready.notify_one();
        }
    }
}

} // namespace service
