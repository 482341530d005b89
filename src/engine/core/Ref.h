#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

/// Anything that a Ref can point at. Each has a slot in one table; the slot's generation moves on when it dies.
class Referent {
public:
    Referent();
    /// A copy is a new thing, which no Ref points at yet.
    Referent(const Referent&) : Referent() {}
    Referent& operator=(const Referent&) { return *this; }
    virtual ~Referent();

protected:
    /// Makes every Ref read as null, ahead of the memory being freed.
    void ExpireRefs();

private:
    friend class RefBase;
    friend class Scene;

    struct Slot {
        Referent* target;
        uint32_t generation;
        uint32_t nextFree;
    };
    static Slot emptySlot;
    static Slot* slots;
    static void GrowSlots();

    uint32_t slot;
};

class RefBase {
public:
    Referent* referent() const {
        const Referent::Slot& entry = Referent::slots[slot];
        return entry.generation == generation ? entry.target : nullptr;
    }

    void PointAt(const Referent* target) {
        slot = target ? target->slot : 0;
        generation = Referent::slots[slot].generation;
    }

private:
    uint32_t slot = 0;  ///< Slot 0 is for ever empty.
    uint32_t generation = 0;
};

/// A pointer that reads as null once its target is destroyed. `T` may be an interface, and may be only declared
/// until the Ref is followed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    Ref(T* target) {
        if constexpr (std::is_base_of_v<Referent, T>) {
            PointAt(target);
        } else {
            PointAt(dynamic_cast<const Referent*>(target));
        }
    }

    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Ref(const Ref<Derived>& other)
        : RefBase(other) {}

    T* get() const {
        if constexpr (std::is_base_of_v<Referent, T>) {
            return static_cast<T*>(referent());
        } else {
            return dynamic_cast<T*>(referent());
        }
    }

    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return referent() != nullptr; }
};
