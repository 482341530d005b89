/*
 * Runs coroutines on behalf of components. Start makes a SequenceRun and resumes it up to its
 * first wait. The wait stores itself and its coroutine in the run; Advance polls it in its phase
 * and resumes that coroutine once the wait is over. An ended run stays in sequenceRuns until
 * Advance sweeps it out, so indices hold during the loops.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Component.h"

/// A started sequence, with the innermost of its nested coroutines and what that one waits for.
struct SequenceRun final : Referent {
    SequenceRun(Component& owner, int& ownerCount, Sequence sequence)
        : owner(&owner), ownerCount(&ownerCount), root(std::move(sequence)) {
        ++ownerCount;
    }

    // May be called twice: the owner check lowers the count only once. A coroutine that stops
    // itself is still executing, and destroying it then would be undefined, so its frame is kept
    // until Resume calls End again.
    void End() {
        if (owner) --*ownerCount;
        owner = nullptr;
        wait = nullptr;
        ExpireRefs();
        if (!isExecuting) root = {};
    }

    const Component* owner;  ///< Null once ended.
    int* ownerCount;
    Sequence root;
    Sequence::Coroutine innermost;
    Wait* wait = nullptr;
    bool isExecuting = false;
};

namespace {

std::vector<std::unique_ptr<SequenceRun>> sequenceRuns;

}  // namespace

AT_SHUTDOWN {
    sequenceRuns.clear();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    // The old coroutine ends up in the local Sequence and is destroyed with it. In a self-move the
    // inner exchange empties the member and the outer one puts the handle back.
    const Sequence replaced(std::exchange(coroutine, std::exchange(other.coroutine, {})));
    return *this;
}

Sequence::~Sequence() {
    if (coroutine) coroutine.destroy();
}

// Returning the handle starts the nested coroutine in the caller's place. It inherits the run so
// that a wait at any depth can find it.
std::coroutine_handle<> Sequence::await_suspend(Coroutine caller) {
    coroutine.promise().caller = caller;
    coroutine.promise().run = caller.promise().run;
    return coroutine;
}

std::coroutine_handle<> Sequence::ReturnToCaller::await_suspend(Coroutine finished) noexcept {
    if (const Coroutine caller = finished.promise().caller) return caller;
    return std::noop_coroutine();
}

void Wait::await_suspend(Sequence::Coroutine waiting) {
    SequenceRun& run = *waiting.promise().run;
    run.innermost = waiting;
    run.wait = this;
}

WaitFrames::WaitFrames(int count) : endFrame(Time::frameCount() + count) {}
bool WaitFrames::IsOver() {
    return Time::frameCount() >= endFrame;
}

WaitSeconds::WaitSeconds(float seconds) : endTime(Time::time() + seconds) {}
bool WaitSeconds::IsOver() {
    return frame.IsOver() && Time::time() >= endTime;
}

WaitRealSeconds::WaitRealSeconds(float seconds) : endTime(Time::realTime() + seconds) {}
bool WaitRealSeconds::IsOver() {
    return frame.IsOver() && Time::realTime() >= endTime;
}

bool SequenceHandle::isRunning() const {
    return run.referent() != nullptr;
}

void SequenceHandle::Stop() {
    if (Referent* running = run.referent()) static_cast<SequenceRun*>(running)->End();
}

SequenceHandle Sequences::Start(Component& owner, Sequence sequence) {
    SequenceHandle handle;
    if (!sequence) return handle;
    if (!owner.object().activeInHierarchy() || owner.isDying) {
        Log::Error("{0} cannot start a sequence: \"{1}\" is inactive", owner.typeName(), owner.object().path());
        return handle;
    }
    SequenceRun& run =
        *sequenceRuns.emplace_back(std::make_unique<SequenceRun>(owner, owner.sequenceCount, std::move(sequence)));
    run.innermost = run.root.coroutine;
    run.innermost.promise().run = &run;
    // Set before Resume, so that a sequence that ends in its first stretch empties the handle too.
    handle.run.PointAt(&run);
    Resume(run);
    return handle;
}

void Sequences::StopAll(const Component& owner) {
    for (size_t i = 0; owner.sequenceCount > 0 && i < sequenceRuns.size(); ++i) {
        if (sequenceRuns[i]->owner == &owner) sequenceRuns[i]->End();
    }
}

void Sequences::Advance(Wait::Phase phase) {
    // The count is fixed first, so sequences started during the loop wait for a later call.
    for (size_t i = 0, count = sequenceRuns.size(); i < count; ++i) {
        SequenceRun& run = *sequenceRuns[i];
        if (run.wait && run.wait->phase == phase && run.wait->IsOver() && run.owner) Resume(run);
    }
    std::erase_if(sequenceRuns, [](const auto& run) { return !run->owner; });
}

void Sequences::Resume(SequenceRun& run) {
    run.wait = nullptr;
    run.isExecuting = true;
    run.innermost.resume();
    run.isExecuting = false;
    if (!run.owner || run.root.coroutine.done()) run.End();
}
