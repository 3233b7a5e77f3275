#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

/// The base of everything that a `Ref` can own. Main thread only.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    int referenceCount() const { return references; }

private:
    template <class>
    friend class Ref;

    // The first reference is the one that make() hands out, so a constructor may pass `this` around.
    mutable int references = 1;
};

/// A counted, owning pointer. Unlike std::shared_ptr it can be made from any plain pointer to the object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* shared) : object(shared) {
        if (object)
            ++object->references;
    }
    Ref(const Ref& other) : Ref(other.object) {}
    Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    template <std::derived_from<T> U>
    Ref(Ref<U> other) noexcept : object(std::exchange(other.object, nullptr)) {}

    ~Ref() {
        if (object && --object->references == 0)
            destroy(object);
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.object == b.object; }
    friend bool operator==(const Ref& a, const T* b) { return a.object == b; }

private:
    template <class>
    friend class Ref;
    template <class U, class... Args>
    friend Ref<U> make(Args&&...);

    // Out of line, because g++ can't follow the count and would warn of a use after free.
    [[gnu::noinline]] static void destroy(const RefCounted* dead) { delete dead; }

    T* object = nullptr;
};

/// Makes a counted object.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    Ref<T> made;
    made.object = new T(std::forward<Args>(args)...);
    return made;
}

} // namespace engine
