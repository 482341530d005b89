/*
 * Drives two menu props, a gift box and a mailbox, from events. Each registers for its events,
 * turns a state it is sent into an animation and an effect, and unregisters when destroyed. A
 * reset makes the prop the current `instance` and returns it to its hidden or closed look. The
 * gift box also speaks back: when its show animation reaches the callback's time, it announces
 * that it is shown.
 */
#include "level/entities/MenuProps.h"

#include "data/GameDataUtil.h"
#include "engine/animation/Animator.h"
#include "game/Game.h"
#include "game/animation/AnimationStateBehaviours.h"
#include "game/effects/FXRef.h"

REGISTER(DailyCoinsGiftbox);
REGISTER(Mailbox);

namespace {

constexpr float kShowDelay = 1;

}  // namespace

void DailyCoinsGiftbox::OnCreate() {
    LevelObject::OnCreate();
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
    // `listensToShow` keeps the callback from being connected twice, which would announce each
    // showing twice.
    if (auto* callback = animator->GetBehaviour<AnimationStateCallback>(); callback && !listensToShow) {
        listensToShow = true;
        callback->reachedNormalizedTime.Connect(this, [this] { OnAnimShow(); });
    }
}

void DailyCoinsGiftbox::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
}

void DailyCoinsGiftbox::OnReset() {
    LevelObject::OnReset();
    instance = this;
    Hide();
    // Hidden first in either case; it comes back after the delay only if a save exists and a gift
    // is due.
    if (Game::save && GameDataUtil::canGiveDailyGiftbox()) StartSequence(ShowLater());
}

Sequence DailyCoinsGiftbox::ShowLater() {
    co_await WaitSeconds(kShowDelay);
    Show();
}

void DailyCoinsGiftbox::Hide() {
    animator->Play("Hide", 1.0f);
    FX_Idle->Stop(true, ParticleStop::StopEmitting);
}

void DailyCoinsGiftbox::PlayFromStart(const char* state) {
    animator->CrossFade(state, 0, 0.0f);
    FX_Idle->Play();
}

void DailyCoinsGiftbox::Show() {
    PlayFromStart("Show");
}

void DailyCoinsGiftbox::Idle() {
    PlayFromStart("Idle");
}

void DailyCoinsGiftbox::Activate() {
    PlayFromStart("Active");
}

void DailyCoinsGiftbox::Open() {
    animator->CrossFade("Open", 0, 0.0f);
    FX_Idle->Stop(true, ParticleStop::StopEmitting);
}

void DailyCoinsGiftbox::OnAnimShow() {
    DailyGiftboxStateChangeEvent shown;
    shown.state = State::Show;
    shown.CallEvent();
}

void DailyCoinsGiftbox::OnDailyGiftboxState(DailyGiftboxStateChangeEvent& event) {
    // An inactive box ignores the change and does not catch up on it later.
    if (!object().activeInHierarchy()) return;
    switch (event.state) {
        case State::Idle: Idle(); break;
        case State::Activate: Activate(); break;
        case State::Open: Open(); break;
        // `Show` lands here, so the box does not react to the event it sends from `OnAnimShow`.
        default: break;
    }
}

void Mailbox::Start() {
    eventRegistration = Tavrin::EventSystem::Register(this);
}

void Mailbox::OnDestroy() {
    if (eventRegistration) eventRegistration->Unregister();
    eventRegistration.reset();
}

void Mailbox::SetState(State state) {
    // A repeated status sets no second trigger and does not restart the effect.
    if (state == _state) return;
    if (state == State::Open) {
        FX_Open->Play();
        animator->SetTrigger("Open");
    } else {
        FX_Open->Stop(ParticleStop::StopEmitting);
        animator->SetTrigger("Close");
    }
    _state = state;
}

void Mailbox::OnEventStatusChange(EventMissionStartNewEvent& event) {
    SetState(event.canStartNewEvent ? State::Open : State::Closed);
}

void Mailbox::OnReset() {
    instance = this;
    LevelEntity::OnReset();
    // Set directly rather than through `SetState`, so no closing animation is triggered; the
    // effect is cleared at once and the `Reset` trigger takes its place.
    _state = State::Closed;
    FX_Open->Stop(ParticleStop::StopEmittingAndClear);
    animator->SetTrigger("Reset");
}
