/*
 * Hides the type of a callable behind two plain function pointers and a fixed buffer that holds
 * the object itself: `call` runs it, `moveOut` moves or destroys it. `call` doubles as the flag
 * for full or empty, so moving, releasing and the bool test go by it.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

/// A move-only function that keeps its captures inside itself, so that making one does not allocate.
/// Only captures too big for it go to the heap.
template <class... Args>
class InlineFunction {
public:
    InlineFunction() = default;

    template <std::invocable<Args...> F>
    requires(!std::same_as<F, InlineFunction>) InlineFunction(F function) {
        if constexpr (sizeof(F) <= kCapacity) {
            Hold(std::move(function));
        } else {
            // The wrapper captures a single pointer, so it fits the buffer whatever the size of F.
            Hold([held = std::make_unique<F>(std::move(function))](Args... args) { (*held)(args...); });
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { Take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        Release();
        Take(other);
        return *this;
    }
    ~InlineFunction() { Release(); }

    explicit operator bool() const { return call != nullptr; }
    /// Does nothing when empty.
    void operator()(Args... args) {
        if (call) call(storage, args...);
    }

private:
    static constexpr size_t kCapacity = 96;

    template <class F>
    void Hold(F function) {
        new (storage) F(std::move(function));
        call = [](void* held, Args... args) { (*static_cast<F*>(held))(args...); };
        // The held object is destroyed either way; a null destination just skips the move. The
        // source is then raw bytes, so its `call` must be null by then, or its destructor would
        // destroy the object twice.
        moveOut = [](void* held, void* destination) {
            if (destination) new (destination) F(std::move(*static_cast<F*>(held)));
            static_cast<F*>(held)->~F();
        };
    }

    void Take(InlineFunction& other) {
        call = std::exchange(other.call, nullptr);
        moveOut = other.moveOut;
        if (call) moveOut(other.storage, storage);
    }

    void Release() {
        if (std::exchange(call, nullptr)) moveOut(storage, nullptr);
    }

    alignas(std::max_align_t) std::byte storage[kCapacity];
    void (*call)(void* held, Args...) = nullptr;
    void (*moveOut)(void* held, void* destination) = nullptr;
};
