#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

/// The states of a character or creature. `ChangeState` only records a wish, which the next `UpdateState` grants, so
/// that no state ends in the middle of its own update.
template <class Id>
class StateMachine {
public:
    class State {
    public:
        explicit State(Id id) : StateID(id) {}
        virtual ~State() = default;

        virtual void Enter() {}
        virtual void Update(float /*deltaTime*/) {}
        virtual void Exit() {}

        const Id StateID;
    };

    /// A second state with the same id is refused.
    void AddState(std::unique_ptr<State> state) {
        if (Find(state->StateID)) return Log::Error("state {0} has already been added", Describe(state->StateID));
        states.push_back(std::move(state));
    }

    template <class T, class... Args>
    void AddState(Args&&... args) {
        AddState(std::make_unique<T>(std::forward<Args>(args)...));
    }

    /// Adds a state made of functions; any of them may be empty.
    void CreateState(Id id, std::function<void(float)> update = {}, std::function<void()> enter = {},
                     std::function<void()> exit = {}) {
        AddState<StateDelegated>(id, std::move(update), std::move(enter), std::move(exit));
    }

    /// The last wish before an update wins. Asking for the current state leaves it and enters it again.
    void ChangeState(Id id) {
        if (State* state = Require(id)) primed = state;
    }

    /// Switches at once, dropping any wish.
    void ForceState(Id id) {
        State* state = Require(id);
        if (!state) return;
        primed = state;
        EnterPrimed();
    }

    void UpdateState(float deltaTime) {
        EnterPrimedState();
        UpdateCurrentState(deltaTime);
    }

    // The two halves of UpdateState, for an owner that has work to do between them.
    void EnterPrimedState() {
        if (primed) EnterPrimed();
    }
    void UpdateCurrentState(float deltaTime) {
        if (current) current->Update(deltaTime);
    }

    /// Null when the state is of another class.
    template <class T>
    T* GetState(Id id) const {
        return dynamic_cast<T*>(Require(id));
    }

    State* CurrentState() const { return current; }
    State* NextState() const { return primed; }
    /// Each is the enumeration's zero while there is no such state.
    Id CurrentStateID() const { return IdOf(current); }
    Id PreviousStateID() const { return IdOf(previous); }
    Id NextStateID() const { return IdOf(primed); }

private:
    class StateDelegated : public State {
    public:
        StateDelegated(Id id, std::function<void(float)> update, std::function<void()> enter,
                       std::function<void()> exit)
            : State(id), update(std::move(update)), enter(std::move(enter)), exit(std::move(exit)) {}

        void Enter() override {
            if (enter) enter();
        }
        void Update(float deltaTime) override {
            if (update) update(deltaTime);
        }
        void Exit() override {
            if (exit) exit();
        }

    private:
        std::function<void(float)> update;
        std::function<void()> enter, exit;
    };

    void EnterPrimed() {
        if (current) current->Exit();
        // Read only now: the state that is leaving may have redirected the switch, or forced one of its own.
        if (!primed) return;
        previous = current;
        current = std::exchange(primed, nullptr);
        current->Enter();
    }

    State* Find(Id id) const {
        for (const auto& state : states) {
            if (state->StateID == id) return state.get();
        }
        return nullptr;
    }

    State* Require(Id id) const {
        State* state = Find(id);
        if (!state) Log::Error("state {0} was never added", Describe(id));
        return state;
    }

    static Id IdOf(const State* state) { return state ? state->StateID : Id{}; }

    static FormatArg Describe(Id id) {
        if constexpr (NamedEnum<Id>) {
            return id;
        } else {
            return static_cast<int>(id);
        }
    }

    std::vector<std::unique_ptr<State>> states;
    State* current = nullptr;
    State* previous = nullptr;
    State* primed = nullptr;
};
