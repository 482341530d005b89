#pragma once

#include <memory>
#include <vector>

#include "data/perks/Perk.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"

/// Works out at the start of each run which perks the worn hat pins grant, and answers whether one may act.
class PerksManager : public Manager {
public:
    PerksManager();

    void Initialize() override;
    /// Applies what is worn now and starts every use count afresh.
    void Refresh();

    /// The active perk of that id, without using it; null when there is none or it is of another kind.
    template <class T = Perk>
    T* TryGetPerk(PerkId perkId) const {
        return dynamic_cast<T*>(FindActive(perkId));
    }

    /// Uses the perk and returns it; null when it is not active or may not act now.
    Perk* TryUsePerk(PerkId perkId);

private:
    void OnGameStartRun(const GameStartRunEvent&) { Refresh(); }
    HANDLES(Manager, (OnGameStartRun, High))

    Perk* FindActive(PerkId perkId) const;

    std::vector<std::unique_ptr<Perk>> perks;
    std::vector<Perk*> activePerks;
    PerkId activePerkFlags = PerkId::NONE;
};
