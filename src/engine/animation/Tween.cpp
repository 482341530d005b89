/*
 * Runs tweens in pooled slots, which handles name by index and generation. Making a tween only
 * fills a slot, and the setters change it through Find, which gives nothing once the tween is
 * over. Update moves the outermost tweens of its phase through GoTo, which starts, shows and
 * completes them; a group passes its own time down to its members in the same way. Callbacks may
 * kill or make tweens in the middle of this, so isOver is read again after they run, and slots are
 * freed only by Recycle at the end of Update.
 */
#include "engine/animation/Tween.h"

#include <deque>

#include "engine/base/Shutdown.h"
#include "engine/core/Time.h"

/// Owns every tween. One that is over keeps its slot until no update is under way, so callbacks may kill anything.
class TweenPool {
public:
    struct Run {
        uint32_t index = 0;
        uint32_t generation = 0;

        RefBase target;
        bool hasTarget = false;
        int exclusiveKind = 0;
        Tweens::Driver driver;
        TweenCallback onStart, onUpdate, onComplete;

        Ease ease = Ease::OutQuad;
        EaseShape shape;
        Curve curve;
        float delay = 0;
        float duration = 0;
        int loops = 1;
        TweenLoop loopKind = TweenLoop::Restart;
        TweenPhase phase = TweenPhase::Frame;
        bool isUnscaled = false;

        Run* group = nullptr;
        Run* firstMember = nullptr;  ///< Members are linked in the order of their starts.
        Run* nextMember = nullptr;
        // Where Join puts a tween: the group's duration just before the last Append.
        float lastAppendedAt = 0;
        // Laps that a group has played out and rewound; it stays 0 in a tween without members.
        int lap = 0;

        // Includes the delay. For a member it is the time on its group's clock.
        double elapsed = 0;
        bool isStarted = false;
        bool hasBegun = false;
        bool isCompleting = false;
        bool isOver = false;
        // Set by Kill alone, so that a new lap of a group revives the members that completed but
        // not those that were killed.
        bool isKilled = false;

        // Tells a target that has died from a tween that was made without one, which runs on.
        bool hasLostTarget() const { return hasTarget && !target.referent(); }
        const Run& outermost() const { return group ? group->outermost() : *this; }
    };

    static TweenHandle Make(const Referent* target, float duration, Tweens::Driver driver, int exclusiveKind);
    static Run* Find(const TweenHandle& handle);
    static void Insert(Run& group, float time, Run& member);
    static void Kill(Run& run);
    static void Complete(Run& run);
    static void Update(TweenPhase phase);
    static void Reset();

    /// Leaves out tweens that are made meanwhile.
    static void ForEachOf(const Referent* target, auto&& visit) {
        // The count is taken first and the list is indexed anew each time, because a visit may run
        // callbacks that make tweens and so move the vector's storage.
        for (size_t i = 0, count = target ? inUse.size() : 0; i < count; ++i) {
            if (!inUse[i]->isOver && inUse[i]->target.referent() == target) visit(*inUse[i]);
        }
    }

private:
    /// Sixty frames must add up to a second, whichever way they round.
    static constexpr double kTolerance = 1e-4;

    static void Start(Run& run);
    static void GoTo(Run& run, double elapsed);
    static void Show(Run& run, int lap, float progress);
    static void ShowMembers(Run& group, double time);
    static void RewindFrom(Run* member);
    static void Recycle();

    // A deque, because growing it at the end leaves the Run pointers in the other lists and in
    // groups valid.
    static inline std::deque<Run> slots;
    static inline std::vector<Run*> inUse, spare;
    static inline uint32_t lastGeneration = 0;
};

AT_SHUTDOWN {
    TweenPool::Reset();
}

TweenHandle TweenPool::Make(const Referent* target, float duration, Tweens::Driver driver, int exclusiveKind) {
    if (spare.empty()) spare.push_back(&slots.emplace_back(Run{.index = static_cast<uint32_t>(slots.size())}));
    Run& run = *inUse.emplace_back(spare.back());
    spare.pop_back();

    run.generation = ++lastGeneration;
    run.target.PointAt(target);
    run.hasTarget = target != nullptr;
    run.duration = duration > 0 ? duration : 0;
    run.driver = std::move(driver);
    run.exclusiveKind = exclusiveKind;

    TweenHandle handle;
    handle.index = run.index;
    handle.generation = run.generation;
    return handle;
}

TweenPool::Run* TweenPool::Find(const TweenHandle& handle) {
    // Generation 0 marks an empty handle or a free slot. A slot in use again has a newer
    // generation, so an old handle no longer matches it.
    if (handle.generation == 0 || handle.index >= slots.size()) return nullptr;
    Run& run = slots[handle.index];
    return run.generation == handle.generation && !run.isOver && !run.hasLostTarget() ? &run : nullptr;
}

void TweenPool::Insert(Run& group, float time, Run& member) {
    // A tween joins one group at most, and no group may end up inside itself. Ancestors between
    // the two already have a group, so only the outermost needs comparing.
    if (member.group || &member == &group.outermost()) return;
    member.group = &group;
    member.delay += time;
    member.loops = std::max(member.loops, 1);
    // Added at 2, a tween with a delay of 0.5 and two loops of 1 second ends at 4.5. This is
    // worked out once, so an inner group must be filled before it is added.
    group.duration = std::max(group.duration, member.delay + member.duration * static_cast<float>(member.loops));

    Run** link = &group.firstMember;
    while (*link && (*link)->delay <= member.delay) link = &(*link)->nextMember;
    member.nextMember = std::exchange(*link, &member);
}

void TweenPool::Kill(Run& run) {
    if (run.isOver) return;
    // Set before the driver runs, so that a Kill from inside it returns at once.
    run.isOver = run.isKilled = true;
    if (run.hasBegun && !run.hasLostTarget()) run.driver(Tweens::Step::Abandon, 0);
    for (Run* member = run.firstMember; member; member = member->nextMember) Kill(*member);
}

void TweenPool::Complete(Run& run) {
    if (run.loops < 0) return Kill(run);
    // The exchange keeps a callback that calls Complete again from starting the jump a second
    // time.
    if (!std::exchange(run.isCompleting, true)) GoTo(run, kInfinity);
}

void TweenPool::Start(Run& run) {
    run.isStarted = true;
    run.onStart();
    if (run.isOver) return;
    if (run.exclusiveKind != 0) {
        // The older tween gets its Abandon before this one's Begin, so a pose that it puts back is
        // what Begin reads. This run does not count as begun yet, so it is passed over.
        ForEachOf(run.target.referent(), [&](Run& other) {
            if (other.hasBegun && other.exclusiveKind == run.exclusiveKind) Kill(other);
        });
    }
    run.hasBegun = true;
    run.driver(Tweens::Step::Begin, 0);
}

void TweenPool::GoTo(Run& run, double elapsed) {
    if (run.hasLostTarget()) Kill(run);
    run.elapsed = elapsed;
    const double time = elapsed - run.delay;
    if (run.isOver || time < -kTolerance) return;
    if (!run.isStarted) Start(run);
    if (run.isOver) return;

    // Two loops of 0.5 seconds are done from 0.9999 on. With no duration even an endless tween is
    // done at once.
    const bool isDone = run.duration == 0 || (run.loops > 0 && time >= run.duration * run.loops - kTolerance);
    if (isDone) {
        Show(run, std::max(run.loops - 1, 0), 1);
    } else {
        // At 0.7 seconds, laps of 0.5 give 1.4, which is lap 1 with a progress of 0.4.
        const double laps = std::max(time, 0.0) / run.duration;
        Show(run, static_cast<int>(laps), static_cast<float>(laps - std::floor(laps)));
    }
    if (!run.isOver) run.onUpdate();
    if (run.isOver || !isDone) return;
    // Set before the callback, which thus finds the tween over and cannot kill it any more.
    run.isOver = true;
    run.onComplete();
}

void TweenPool::Show(Run& run, int lap, float progress) {
    if (run.firstMember) {
        // Laps that were skipped are still played out one by one: completing a group of three
        // loops in its first lap completes each member three times, callbacks included.
        for (; run.lap < lap; ++run.lap) {
            ShowMembers(run, kInfinity);
            if (run.isOver) return;
            RewindFrom(run.firstMember);
        }
        // Infinity at the end of a lap keeps rounding from leaving a member unfinished.
        return ShowMembers(run, progress < 1 ? progress * run.duration : kInfinity);
    }
    // Two yoyo loops end in lap 1, where the final progress of 1 turns into 0, so the tween ends
    // where it began.
    if (run.loopKind == TweenLoop::Yoyo && lap % 2 == 1) progress = 1 - progress;
    const bool usesCurve = !run.curve.empty();
    run.driver(Tweens::Step::Apply,
               usesCurve ? run.curve.Evaluate(progress * run.curve.endTime()) : Eased(run.ease, progress, run.shape));
}

void TweenPool::ShowMembers(Run& group, double time) {
    for (Run* member = group.firstMember; member && !group.isOver; member = member->nextMember) GoTo(*member, time);
}

/// The last member first, so that the earliest has the last word on a value that several change.
void TweenPool::RewindFrom(Run* member) {
    if (!member) return;
    RewindFrom(member->nextMember);
    if (member->isKilled || member->hasLostTarget()) return;
    // isStarted stays set, so onStart and Begin do not run again in later laps, and Apply works
    // from what Begin read the first time.
    member->isOver = false;
    member->lap = 0;
    member->driver(Tweens::Step::Apply, 0);
    RewindFrom(member->firstMember);
}

void TweenPool::Update(TweenPhase phase) {
    const float unscaledStep = phase == TweenPhase::Fixed ? Time::kFixedStep : Time::unscaledDeltaTime();
    for (size_t i = 0, count = inUse.size(); i < count; ++i) {
        Run& run = *inUse[i];
        if (run.group || run.phase != phase) continue;
        const float step = run.isUnscaled ? unscaledStep : Time::deltaTime();
        // At a step of 0 a tween stands still and calls nothing, but one that has lost its target
        // still goes to GoTo to be ended.
        if (step > 0 || run.hasLostTarget()) GoTo(run, run.elapsed + step);
    }
    Recycle();
}

void TweenPool::Recycle() {
    const size_t firstFreed = spare.size();
    std::erase_if(inUse, [](Run* run) {
        if (run->outermost().isOver) spare.push_back(run);
        return run->outermost().isOver;
    });
    // Slots are cleared only after the walk, because members look up isOver through their group. A
    // group cleared earlier would no longer read as over, and its members would stay in use.
    for (size_t i = firstFreed; i < spare.size(); ++i) *spare[i] = {.index = spare[i]->index};
}

// lastGeneration runs on, so handles from before find nothing in slots that are filled again.
void TweenPool::Reset() {
    inUse.clear();
    spare.clear();
    slots.clear();
}

namespace {

template <class Handle>
Handle ChangeTween(const Handle& handle, auto change) {
    if (TweenPool::Run* run = TweenPool::Find(handle)) change(*run);
    return handle;
}

}  // namespace

TweenHandle TweenHandle::WithEase(Ease ease, float strength, float period) const {
    return ChangeTween(*this, [&](auto& run) {
        run.ease = ease;
        run.shape = {strength, period};
    });
}

TweenHandle TweenHandle::WithEase(const Curve& curve) const {
    return ChangeTween(*this, [&](auto& run) { run.curve = curve; });
}

TweenHandle TweenHandle::WithDelay(float seconds) const {
    return ChangeTween(*this, [&](auto& run) { run.delay = seconds > 0 ? seconds : 0; });
}

TweenHandle TweenHandle::WithLoops(int count, TweenLoop kind) const {
    return ChangeTween(*this, [&](auto& run) {
        run.loops = count == 0 ? 1 : count;
        run.loopKind = kind;
    });
}

TweenHandle TweenHandle::Unscaled(bool unscaled) const {
    return ChangeTween(*this, [&](auto& run) { run.isUnscaled = unscaled; });
}

TweenHandle TweenHandle::InPhase(TweenPhase phase) const {
    return ChangeTween(*this, [&](auto& run) { run.phase = phase; });
}

TweenHandle TweenHandle::OnStart(TweenCallback callback) const {
    return ChangeTween(*this, [&](auto& run) { run.onStart = std::move(callback); });
}

TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const {
    return ChangeTween(*this, [&](auto& run) { run.onUpdate = std::move(callback); });
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
    return ChangeTween(*this, [&](auto& run) { run.onComplete = std::move(callback); });
}

bool TweenHandle::isPlaying() const {
    return TweenPool::Find(*this) != nullptr;
}

void TweenHandle::Kill() const {
    ChangeTween(*this, TweenPool::Kill);
}

void TweenHandle::Complete() const {
    ChangeTween(*this, TweenPool::Complete);
}

TweenGroup TweenGroup::Insert(float time, TweenHandle tween) const {
    TweenPool::Run* member = TweenPool::Find(tween);
    return member ? ChangeTween(*this, [&](auto& group) { TweenPool::Insert(group, time, *member); }) : *this;
}

TweenGroup TweenGroup::Append(TweenHandle tween) const {
    // After a tween of 1 second and a joined one of 2, the next Append starts at 2.
    return ChangeTween(*this, [](auto& group) { group.lastAppendedAt = group.duration; }).Join(tween);
}

TweenGroup TweenGroup::Join(TweenHandle tween) const {
    const TweenPool::Run* group = TweenPool::Find(*this);
    return group ? Insert(group->lastAppendedAt, tween) : *this;
}

TweenGroup TweenGroup::AppendInterval(float seconds) const {
    return Append(Tweens::Custom(nullptr, seconds, {}));
}

TweenGroup TweenGroup::AppendCallback(TweenCallback callback) const {
    // Asked first, because After makes a tween that would run and call back by itself if the group
    // were over.
    return isPlaying() ? Append(Tweens::After(nullptr, 0, std::move(callback))) : *this;
}

TweenGroup TweenGroup::InsertCallback(float time, TweenCallback callback) const {
    return isPlaying() ? Insert(time, Tweens::After(nullptr, 0, std::move(callback))) : *this;
}

TweenHandle Tweens::Custom(const Referent* target, float duration, Driver driver, int exclusiveKind) {
    return TweenPool::Make(target, duration, std::move(driver), exclusiveKind);
}

TweenGroup Tweens::Group(const Referent* target) {
    // The duration grows as tweens are inserted. A group left empty is over at its first step.
    return {Custom(target, 0, {})};
}

TweenHandle Tweens::After(const Referent* target, float seconds, TweenCallback callback) {
    return Custom(target, seconds, {}).OnComplete(std::move(callback));
}

void Tweens::Kill(const Referent* target) {
    TweenPool::ForEachOf(target, TweenPool::Kill);
}

void Tweens::Complete(const Referent* target) {
    TweenPool::ForEachOf(target, TweenPool::Complete);
}

bool Tweens::IsTweening(const Referent* target) {
    bool isFound = false;
    TweenPool::ForEachOf(target, [&](const TweenPool::Run&) { isFound = true; });
    return isFound;
}

void Tweens::Update(TweenPhase phase) {
    TweenPool::Update(phase);
}
