#include "service/Turns.h"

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

void Turns::add(const std::string& peer, Job job) {
    {
        const std::scoped_lock lock(mutex);
        const auto [queue, isNew] = queues.try_emplace(peer);
        queue->second.push_back(std::move(job));
        // Otherwise the peer has its turn already, or is being served and gets the next one after that.
        if (!isNew)
            return;
        turns.push_back(peer);
    }
    ready.notify_one();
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
        const Job job = std::move(queue->second.front());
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
