#pragma once

/// Resets class-wide state when the engine shuts down, after every object is gone, so that it can start again:
/// `AT_SHUTDOWN { Game::state = Game::State::Playing; }` at file scope in a .cpp.
#define AT_SHUTDOWN AT_SHUTDOWN_NAMED(JOIN_TOKENS(resetAtShutdown, __COUNTER__))

#define JOIN_TOKENS(a, b) JOIN_TOKENS_NOW(a, b)
#define JOIN_TOKENS_NOW(a, b) a##b
#define AT_SHUTDOWN_NAMED(name)                               \
    static void name();                                       \
    static const ShutdownStep JOIN_TOKENS(name, Step){&name}; \
    static void name()

class ShutdownStep {
public:
    explicit ShutdownStep(void (*reset)()) : reset(reset), next(first) { first = this; }

    /// In no particular order.
    static void RunAll() {
        for (const ShutdownStep* step = first; step; step = step->next) step->reset();
    }

private:
    static inline const ShutdownStep* first = nullptr;

    void (*reset)();
    const ShutdownStep* next;
};
