#pragma once

#include <span>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/world/Dynamics.h"
#include "engine/physics/world/Interpolation.h"
#include "engine/physics/world/Proxy.h"

namespace Physics {

/// Every enabled collider, and which of them overlap a trigger. A collider that stays put costs nothing in a step.
class World {
public:
    /// Made on first use, and gone at shutdown.
    static World& Get();
    /// At its object's pose, whether or not the collider is in the world. Null when it has none.
    static const Shape* CurrentShape(Proxy& proxy);
    static const Shape* CurrentShape(Collider& collider) { return CurrentShape(*collider.proxy); }

    void Add(Proxy& proxy);
    void Remove(Proxy& proxy);
    void MarkStale(Proxy& proxy);
    void MarkStale(Collider& collider) { collider.MarkStale(); }
    void Sync();
    void Step();

    /// Those whose bounds touch the region, oldest first. The next call reuses the list.
    std::span<Proxy* const> Near(const Region& region, LayerMask layers, Triggers triggers);
    /// Appends the outlines, at depth `z`, of the solid colliders in the region that are not on `mover` or below it.
    void Cut(double z, const Region& region, LayerMask layers, const Object& mover, std::vector<Edge>& edges);

    Dynamics dynamics;
    Interpolation interpolation;

private:
    // A level is a long, thin strip of a few hundred colliders. Keeping their x ranges in order of their left ends
    // beats keeping a tree balanced: few move in a step, and those not far.
    struct Slot {
        double minX, maxX;
        Proxy* proxy;
    };

    static void Place(Proxy& proxy);
    void Refresh(Proxy& proxy);
    void SortSlots();
    void FindTriggerEntries(Proxy& proxy);
    void TellTriggerEntries();

    std::vector<Slot> slots;
    double widest = 0;  ///< Of the slots, when they were last sorted.
    bool areSlotsSorted = true;
    std::vector<Proxy*> stale, moved, near, overlapping;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries;
    uint64_t lastSerial = 0;
};

}  // namespace Physics
