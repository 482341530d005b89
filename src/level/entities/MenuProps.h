/*
 * Declares two props of the menu, each reachable through a static instance reference and each with
 * one event handler and an optional registration that starts empty. The giftbox takes its states
 * from GiftboxState, while the mailbox has a two-value state of its own, which SetState takes and
 * state() reads.
 */
#pragma once

#include "characters/entities/LevelEntity.h"
#include "foundation/events/MetagameEvents.h"

class Animator;
class FXRef;
class ParticleEmitter;

/// The gift box beside the menu, which comes out when the daily gift is due.
class DailyCoinsGiftbox : public LevelObject {
public:
    using State = GiftboxState;

    static inline Ref<DailyCoinsGiftbox> instance;

    void OnReset() override;
    void Hide();
    void Show();
    void Idle();
    void Activate();
    void Open();
    void OnAnimShow();
    void OnDailyGiftboxState(DailyGiftboxStateChangeEvent& event);

private:
    void OnCreate() override;
    void OnDestroy() override;
    Sequence ShowLater();
    void PlayFromStart(const char* state);

    Ref<Animator> animator;
    Ref<FXRef> FX_Idle;
    AUTHORED(LevelObject, Required(animator), Required(FX_Idle))
    HANDLES(LevelObject, OnDailyGiftboxState)

    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
    bool listensToShow = false;
};

/// The mailbox beside the menu, whose flag goes up when a new event can start.
class Mailbox : public LevelEntity {
public:
    NESTED_ENUM(State, Closed, Open);

    static inline Ref<Mailbox> instance;

    void OnReset() override;
    void SetState(State state);
    State state() const { return _state; }
    void OnEventStatusChange(EventMissionStartNewEvent& event);
    // BT_Open, BT_Close and BT_Reset are listed in CALLABLE below and hold no logic of their own.
    // They go through SetState or OnReset, so a change to either reaches these callers too.
    void BT_Open() { SetState(State::Open); }
    void BT_Close() { SetState(State::Closed); }
    void BT_Reset() { OnReset(); }

private:
    void Start() override;
    void OnDestroy() override;

    Ref<Animator> animator;
    Ref<ParticleEmitter> FX_Open;
    AUTHORED(LevelEntity, Required(animator), Required(FX_Open))
    HANDLES(LevelEntity, OnEventStatusChange)
    CALLABLE(LevelEntity, BT_Open, BT_Close, BT_Reset)

    State _state = State::Closed;
    std::optional<Tavrin::BulkEventRegistration> eventRegistration;
};
