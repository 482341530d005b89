#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

class Component;
struct SequenceRun;

/// A coroutine that the engine advances. It does nothing until a component starts it or another sequence awaits it;
/// then it runs at once up to its first wait.
///
/// It outlives the call that made it, so take parameters by value, and never make a capturing lambda one. Inside a
/// `co_await` expression g++ 12 destroys lambda and aggregate temporaries twice: name those that own anything first.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct ReturnToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Coroutine finished) noexcept;
    };

    struct promise_type {
        Sequence get_return_object() { return Sequence(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        SequenceRun* run = nullptr;
        Coroutine caller;
    };

    /// An empty sequence, over as soon as it is awaited.
    Sequence() = default;
    Sequence(Sequence&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    explicit operator bool() const { return static_cast<bool>(coroutine); }

    bool await_ready() const { return !coroutine || coroutine.done(); }
    std::coroutine_handle<> await_suspend(Coroutine caller);
    void await_resume() const {}

private:
    friend class Sequences;

    explicit Sequence(Coroutine coroutine) : coroutine(coroutine) {}

    Coroutine coroutine;
};

/// Something for a sequence to `co_await`. Derive from it for a wait of your own.
class Wait {
public:
    enum class Phase : uint8_t { Frame, AfterFixedStep, EndOfFrame };

    /// Asked at the `co_await`, where true means no wait at all, and from then on once in each of its phases.
    virtual bool IsOver() = 0;

    bool await_ready() { return phase == Phase::Frame && IsOver(); }
    void await_suspend(Sequence::Coroutine waiting);
    void await_resume() const {}

protected:
    explicit Wait(Phase phase = Phase::Frame) : phase(phase) {}
    ~Wait() = default;

private:
    friend class Sequences;

    Phase phase;
};

class WaitFrames : public Wait {
public:
    explicit WaitFrames(int count);
    bool IsOver() override;

private:
    int endFrame;
};

struct NextFrame final : WaitFrames {
    NextFrame() : WaitFrames(1) {}
};

/// Game time, which stands still in a pause. It waits at least one frame, as the next one does.
class WaitSeconds final : public Wait {
public:
    explicit WaitSeconds(float seconds);
    bool IsOver() override;

private:
    NextFrame frame;
    float endTime;
};

class WaitRealSeconds final : public Wait {
public:
    explicit WaitRealSeconds(float seconds);
    bool IsOver() override;

private:
    NextFrame frame;
    double endTime;
};

struct AfterFixedStep final : Wait {
    AfterFixedStep() : Wait(Phase::AfterFixedStep) {}
    bool IsOver() override { return true; }
};

/// Until this frame has been drawn.
struct EndOfFrame final : Wait {
    EndOfFrame() : Wait(Phase::EndOfFrame) {}
    bool IsOver() override { return true; }
};

template <class Condition, bool endsOn>
class WaitForCondition final : public Wait {
    static_assert(std::is_trivially_destructible_v<Condition>, "capture only `this`, references and plain values");

public:
    explicit WaitForCondition(Condition condition) : condition(condition) {}
    bool IsOver() override { return static_cast<bool>(condition()) == endsOn; }

private:
    Condition condition;
};

template <class Condition>
[[nodiscard]] WaitForCondition<Condition, true> WaitUntil(Condition condition) {
    return WaitForCondition<Condition, true>(condition);
}

template <class Condition>
[[nodiscard]] WaitForCondition<Condition, false> WaitWhile(Condition condition) {
    return WaitForCondition<Condition, false>(condition);
}

/// A started sequence, to stop or to await. Empty once the sequence has ended.
class SequenceHandle {
public:
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
    /// A sequence that stops itself goes on to its next wait.
    void Stop();

    auto operator co_await() const {
        return WaitWhile([handle = *this] { return handle.isRunning(); });
    }

private:
    friend class Sequences;

    RefBase run;
};

/// Runs the started sequences, oldest first. Game code goes through Component.
class Sequences {
public:
    static SequenceHandle Start(Component& owner, Sequence sequence);
    static void StopAll(const Component& owner);
    static void Advance(Wait::Phase phase);

private:
    static void Resume(SequenceRun& run);
};
