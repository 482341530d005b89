/*
 * Gives counted and computed statistics one read-only interface, so that a caller can ask for
 * count, target and completion without knowing whether the answer comes from a stored objective or
 * from functions run at that moment.
 */
#pragma once

#include <functional>
#include <memory>

#include "data/objectives/Objective.h"
#include "data/stats/StatId.h"

class IStat {
public:
    virtual ~IStat() = default;

    virtual int count() const = 0;
    virtual int target() const = 0;
    virtual bool completed() const = 0;
};

/// A statistic that counts events and is saved.
class StatObjective : public IStat {
public:
    StatObjective(StatId statId, std::unique_ptr<Objective> objective)
        : statId(statId), objective(std::move(objective)) {}

    int count() const override { return objective->progress(); }
    int target() const override { return objective->target(); }
    bool completed() const override { return objective->isReached(); }

    StatId statId;
    std::unique_ptr<Objective> objective;
};

/// A statistic that is worked out whenever it is asked for.
class StatCondition : public IStat {
public:
    StatCondition(std::function<bool()> completedFunc, std::function<int()> countFunc)
        : completedFunc(std::move(completedFunc)), countFunc(std::move(countFunc)) {}

    // An empty function is allowed for either part: here it gives 0, and below it gives "not
    // completed", where calling it would throw std::bad_function_call.
    int count() const override { return countFunc ? countFunc() : 0; }
    int target() const override { return 1; }
    bool completed() const override { return completedFunc && completedFunc(); }

private:
    std::function<bool()> completedFunc;
    std::function<int()> countFunc;
};
