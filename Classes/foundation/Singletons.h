#pragma once

#include <memory>
#include <vector>

namespace cirrus {

/// Keeps the game's one-of-a-kind objects. Each is made on first use and lasts for the whole run.
class Singletons {
public:
    template <class T>
    static T* get() {
        if (!instance<T>) {
            instance<T> = std::make_unique<T>();
            releases.push_back(&release<T>);
        }
        return instance<T>.get();
    }

    template <class T>
    static void release() {
        instance<T>.reset();
    }

    /// Forgets them all, so that a process can start the game afresh.
    static void releaseAll() {
        for (; !releases.empty(); releases.pop_back())
            releases.back()();
    }

private:
    template <class T>
    static inline std::unique_ptr<T> instance;
    static inline std::vector<void (*)()> releases;
};

/// Enters an object into an observer's slot for as long as it lives. The slot is cleared only if it still
/// points to that object, so a successor that came first keeps its place.
template <class T>
class Registration {
public:
    Registration(T*& slotToFill, T* object) : slot(slotToFill), owner(object) { slot = owner; }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    ~Registration() {
        if (slot == owner)
            slot = nullptr;
    }

private:
    T*& slot;
    T* owner;
};

} // namespace cirrus
