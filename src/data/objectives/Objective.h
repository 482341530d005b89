#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/objectives/ObjectiveConditions.h"
#include "data/save/GameData.h"
#include "foundation/ObjectiveEvent.h"

class MissionConfig;

/// What content says about one node of a goal.
struct ObjectiveRules {
    /// `Single` counts an event up to a value and `Not` holds while it stays below; `Total` needs some number of its
    /// children and `Chain` all of them in order.
    NESTED_ENUM(Type, None, Single, Total, Chain, Not);
    NESTED_FLAGS(Flags, None = 0, ResetParent = 1, CancelParent = 2, CancelObjective = 4, IgnoreTutorial = 8,
                 IgnoreEventMission = 16, PauseAfterReached = 32, ContinueAfterReached = 64,
                 ResetParentAndProgress = 128);
    /// How progress is shown: `Continue` past the target, `Limit` up to it, the `Sum` or `Count` of the children.
    NESTED_ENUM(ProgressViewType, None, Ignore, Continue, Limit, Sum, Count);

    bool isBranch() const { return type == Type::Total || type == Type::Chain; }

    Type type = Type::None;
    std::string objectiveId;
    ObjectiveEvent progressEvent = ObjectiveEvent::None;
    int valueToReach = 0;
    std::vector<ObjectiveEvent> resetEvents;
    std::vector<ObjectiveCondition> conditions;
    std::vector<std::string> objectiveIds;  ///< The children's templates.
    Flags flags = Flags::IgnoreTutorial;
    ProgressViewType viewProgress = ProgressViewType::None;
};

/// A node of a goal that counts what happens in play: a template in the mission configuration, or a live copy of one.
class Objective : public ObjectiveRules {
public:
    enum class Status { Active, Cancelled, Paused };

    explicit Objective(ObjectiveRules rules = {});
    Objective(Objective&&) = default;
    Objective& operator=(Objective&&) = default;
    virtual ~Objective() = default;

    /// While one is on, objectives that carry the matching flag take no events.
    static void IgnoreTutorialEvents(bool ignore);
    static void IgnoreEventMissions(bool ignore);

    virtual bool isReached() const;
    virtual int progress() const;
    virtual int target() const;
    virtual void ProgressObjective(ObjectiveEvent objectiveEvent, int progressAmount);
    virtual void ResetProgress();

    bool isFailed() const { return status == Status::Cancelled; }
    bool showProgress() const { return viewProgress != ProgressViewType::Ignore; }
    /// "(2/5)" in small print; empty for a target below 2.
    std::string formattedProgress() const;

    static bool AreAllConditionsTrue(std::span<const ObjectiveCondition> conditions);

    /// A live tree at zero, with its children copied from the configuration's templates.
    std::unique_ptr<Objective> Copy(const MissionConfig& config) const;

    /// Appends the tree's own records, not copies of them.
    void PackData(PackedObjective& list) const;
    /// Takes the list's records for its own. False, with a warning, when the list is empty or begins with another id.
    bool UnpackData(const PackedObjective& list);

    std::vector<std::unique_ptr<Objective>> objectives;
    std::shared_ptr<ObjectiveData> data;
    Objective* parent = nullptr;
    Status status = Status::Active;

private:
    std::unique_ptr<Objective> CopyBelow(Objective* parentCopy, const MissionConfig& config) const;
    bool IsWithin(std::string_view ancestorId) const;
    bool UnpackData(const PackedObjective& list, size_t& index);
    /// True when the parent has taken the event over.
    bool OnResetEvent(ObjectiveEvent objectiveEvent, int progressAmount);
    void Count(ObjectiveEvent objectiveEvent, int progressAmount);
    int CountShownAndReached() const;
    int ReportInvalidView() const;

    bool isRedispatching = false;
};
