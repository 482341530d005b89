/*
 * Runs a tree of objectives in which events travel down from the root and results are worked out
 * from the leaves up. ProgressObjective deals with resets and status, then Count passes the event
 * to children or adds it to a leaf's record. isReached, progress and target store nothing and are
 * computed on each call. Copy builds a live tree from templates, and PackData and UnpackData walk
 * it in the same order, parent before children, so that saved records find their nodes again.
 */
#include "data/objectives/Objective.h"

#include <algorithm>

#include "data/SaturatingAdd.h"
#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "foundation/ListExtensions.h"
#include "metagame/missions/MissionConfig.h"

namespace {

// Shared by all objectives, so turning an ignore on silences the matching nodes of every tree at
// once.
Objective::Flags globalIgnore = Objective::Flags::None;

void SetGlobalIgnore(Objective::Flags flag, bool ignore) {
    globalIgnore = ignore ? globalIgnore | flag : globalIgnore & ~flag;
}

}  // namespace

AT_SHUTDOWN {
    globalIgnore = Objective::Flags::None;
}

Objective::Objective(ObjectiveRules rules)
    : ObjectiveRules(std::move(rules)), data(std::make_shared<ObjectiveData>(objectiveId)) {}

void Objective::IgnoreTutorialEvents(bool ignore) {
    SetGlobalIgnore(Flags::IgnoreTutorial, ignore);
}

void Objective::IgnoreEventMissions(bool ignore) {
    SetGlobalIgnore(Flags::IgnoreEventMission, ignore);
}

bool Objective::isReached() const {
    switch (type) {
        case Type::Single: return data->progress >= valueToReach;
        // Holds from the start: with a value of 3 it is reached at 0 to 2 and lost at 3.
        case Type::Not: return data->progress < valueToReach;
        case Type::Total: return std::ranges::count_if(objectives, &Objective::isReached) >= valueToReach;
        // A chain without children counts as reached, as all_of is true for an empty list.
        case Type::Chain: return std::ranges::all_of(objectives, &Objective::isReached);
        default: return false;
    }
}

int Objective::progress() const {
    using enum ProgressViewType;
    if (!showProgress()) return 0;
    if (type == Type::Single) {
        if (viewProgress == Continue) return data->progress;
        return viewProgress == Limit ? std::min(data->progress, valueToReach) : ReportInvalidView();
    }
    if (!isBranch()) return 0;
    if (viewProgress == Count) return CountShownAndReached();
    if (viewProgress == Limit) return std::min(CountShownAndReached(), valueToReach);
    if (viewProgress != Sum) return ReportInvalidView();
    int sum = 0;
    for (const auto& child : objectives) SaturatingAdd(sum, child->progress());
    return sum;
}

int Objective::target() const {
    using enum ProgressViewType;
    if (type == Type::Single) return valueToReach;
    if (!isBranch() || !showProgress()) return 0;
    if (viewProgress == Limit || viewProgress == Count) return valueToReach;
    if (viewProgress != Sum) return ReportInvalidView();
    int sum = 0;
    // A hidden child adds 0 here as it does in progress(), so both sums leave out the same
    // children.
    for (const auto& child : objectives) sum += child->showProgress() ? child->valueToReach : 0;
    return sum;
}

int Objective::CountShownAndReached() const {
    return static_cast<int>(std::ranges::count_if(
        objectives, [](const auto& child) { return child->showProgress() && child->isReached(); }));
}

int Objective::ReportInvalidView() const {
    Log::Error("invalid progress type for objective ({0})", objectiveId);
    return 0;
}

std::string Objective::formattedProgress() const {
    const int shownTarget = target();
    if (shownTarget < 2) return "";
    return Format("<size=80%><color=#d5b497>({0}/{1})</color></size>", progress(), shownTarget);
}

bool Objective::AreAllConditionsTrue(std::span<const ObjectiveCondition> conditions) {
    return std::ranges::all_of(conditions, ObjectiveConditions::IsConditionTrue);
}

void Objective::ProgressObjective(ObjectiveEvent objectiveEvent, int progressAmount) {
    if (HasAny(flags, globalIgnore)) return;
    // Resets are handled before the status test, so a reset event can wake a cancelled node and
    // may then be counted below as well. A node already reached ignores its reset events.
    const bool resets =
        !isRedispatching && Tavrin::ListExtensions::Contains(resetEvents, objectiveEvent) && !isReached();
    if (resets && OnResetEvent(objectiveEvent, progressAmount)) return;
    if (status != Status::Active) return;

    Count(objectiveEvent, progressAmount);
    if (HasAll(flags, Flags::PauseAfterReached) && isReached()) status = Status::Paused;
}

bool Objective::OnResetEvent(ObjectiveEvent objectiveEvent, int progressAmount) {
    const bool resetsParent = parent && HasAll(flags, Flags::ResetParent);
    (resetsParent ? parent : this)->ResetProgress();
    if (resetsParent && HasAll(flags, Flags::ResetParentAndProgress)) {
        // The parent hands the event back to this node, which must not answer with another reset.
        isRedispatching = true;
        parent->ProgressObjective(objectiveEvent, progressAmount);
        isRedispatching = false;
        // Tells the caller to stop: the parent has already been handed this event, and going on
        // could count it twice.
        return true;
    }
    // Has to follow ResetProgress, which sets the status back to Active.
    if (HasAll(flags, Flags::CancelObjective)) status = Status::Cancelled;
    if (parent && HasAll(flags, Flags::CancelParent)) parent->status = Status::Cancelled;
    return false;
}

void Objective::Count(ObjectiveEvent objectiveEvent, int progressAmount) {
    if (type == Type::Total) {
        for (const auto& child : objectives) child->ProgressObjective(objectiveEvent, progressAmount);
    } else if (type == Type::Chain) {
        for (const auto& child : objectives) {
            const bool continues = HasAll(child->flags, Flags::ContinueAfterReached);
            // Take a first child that is reached, a second with ContinueAfterReached and a third
            // still open: the first is skipped, the second gets the event and lets it through, the
            // third gets it and ends the loop. An event that completes a plain child isn't passed
            // on to the next.
            if (!continues && child->isReached()) continue;
            child->ProgressObjective(objectiveEvent, progressAmount);
            if (!continues) break;
        }
    } else if (type != Type::None && objectiveEvent == progressEvent && AreAllConditionsTrue(conditions)) {
        SaturatingAdd(data->progress, progressAmount);
    }
}

void Objective::ResetProgress() {
    status = Status::Active;
    if (isBranch()) {
        for (const auto& child : objectives) child->ResetProgress();
    } else if (type != Type::None) {
        data->objectiveId = objectiveId;
        // Clears the record in place, so whoever shares it, such as a packed list, sees the zero
        // too.
        data->progress = 0;
    }
}

std::unique_ptr<Objective> Objective::Copy(const MissionConfig& config) const {
    return CopyBelow(nullptr, config);
}

std::unique_ptr<Objective> Objective::CopyBelow(Objective* parentCopy, const MissionConfig& config) const {
    // Only the rules are copied, so the new node starts with a fresh record, no children and
    // status Active.
    auto copy = std::make_unique<Objective>(ObjectiveRules(*this));
    copy->parent = parentCopy;
    for (const std::string& childId : objectiveIds) {
        const Objective* child = config.GetObjectiveById(childId);
        // IsWithin climbs the parents set so far, which stops a template that contains itself from
        // being copied without end.
        if (child && !copy->IsWithin(childId)) {
            copy->objectives.push_back(child->CopyBelow(copy.get(), config));
        } else {
            Log::Error("objective ({0}) has a child that is missing or contains it ({1})", objectiveId, childId);
        }
    }
    return copy;
}

bool Objective::IsWithin(std::string_view ancestorId) const {
    return objectiveId == ancestorId || (parent && parent->IsWithin(ancestorId));
}

void Objective::PackData(PackedObjective& list) const {
    list.push_back(data);
    for (const auto& child : objectives) child->PackData(list);
}

bool Objective::UnpackData(const PackedObjective& list) {
    size_t index = 0;
    return UnpackData(list, index);
}

bool Objective::UnpackData(const PackedObjective& list, size_t& index) {
    if (list.empty()) {
        Log::Warning(
            "Saved data has less objectives then required. Objective info might have changed or data not saved. ({0})",
            objectiveId);
        return false;
    }
    if (index >= list.size() || !list[index] || list[index]->objectiveId != objectiveId) {
        Log::Warning("Saved data doesn't match objective. Objective info might have changed. ({0})", objectiveId);
        return false;
    }
    data = list[index++];
    // A child that doesn't match leaves the index where it is and keeps its own record. If a tree
    // has gained a new first child since the save, that child fails and the second still finds its
    // record.
    for (const auto& child : objectives) child->UnpackData(list, index);
    return true;
}
