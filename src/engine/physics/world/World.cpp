/*
 * Keeps the colliders' shapes and bounds up to date, finds those near a region, and tells trigger
 * listeners when an overlap begins. A change is only noted at first: `MarkStale` queues the proxy,
 * and `Sync` later refits the queued ones and restores the x order of the slots that `Near`
 * searches. Each refit also queues the proxy as moved, so `Step` looks for new overlaps around
 * those alone. Entries are gathered in a list first and told once the search is over.
 */
#include "engine/physics/world/World.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"

namespace Physics {
namespace {

constexpr double kFastestRise = 1.5;  // Units in a step. Anything faster was put there rather than moved.

// Never freed at exit, when objects that outlive it may still switch their colliders off.
World* currentWorld = nullptr;

bool Has(const std::vector<Proxy*>& list, const Proxy* proxy) {
    return std::ranges::find(list, proxy) != list.end();
}

bool AreOneThing(const Collider& a, const Collider& b) {
    if (&a.object() == &b.object()) return true;
    // Two colliders without a body would both give null here, so the check on `body` keeps them
    // from passing as one thing.
    const RigidBody* body = a.GetComponentInParent<RigidBody>();
    return body && body == b.GetComponentInParent<RigidBody>();
}

void TellTriggerEntry(Collider& entered, Collider& other) {
    entered.object().ForEachComponent<TriggerListener>(
        [&](TriggerListener& listener) { listener.OnTriggerEnter(other); });
}

}  // namespace

AT_SHUTDOWN {
    delete std::exchange(currentWorld, nullptr);
}

World& World::Get() {
    if (!currentWorld) currentWorld = new World;
    return *currentWorld;
}

const Shape* World::CurrentShape(Proxy& proxy) {
    // A proxy in the world has a slot that must agree with its bounds, so it is refreshed through
    // `Sync`. One outside has no slot and is simply placed anew.
    if (proxy.isInWorld()) {
        Get().Sync();
    } else {
        Place(proxy);
    }
    return proxy.shape.get();
}

void World::Add(Proxy& proxy) {
    // `Remove` leaves the serial alone, so a collider that is switched off and on keeps its rank
    // in `Near`.
    if (proxy.serial == 0) proxy.serial = ++lastSerial;
    proxy.slot = static_cast<int>(slots.size());
    slots.push_back({0, 0, &proxy});
    areSlotsSorted = false;
    MarkStale(proxy);
}

void World::Remove(Proxy& proxy) {
    dynamics.Remove(proxy);
    for (Proxy* other : proxy.touching) std::erase(other->touching, &proxy);
    proxy.touching.clear();
    if (proxy.isStale) std::erase(stale, &proxy);
    if (proxy.hasMoved) std::erase(moved, &proxy);

    // The last slot fills the gap. When that is the proxy's own, it is assigned to itself, so
    // `slot` may become -1 only afterwards.
    slots[proxy.slot] = slots.back();
    slots[proxy.slot].proxy->slot = proxy.slot;
    slots.pop_back();
    areSlotsSorted = false;
    proxy.slot = -1;
    proxy.isStale = proxy.isPlaced = proxy.hasMoved = false;
}

void World::MarkStale(Proxy& proxy) {
    if (!std::exchange(proxy.isStale, true)) stale.push_back(&proxy);
}

void World::Sync() {
    for (Proxy* proxy : stale) Refresh(*proxy);
    stale.clear();
    if (!areSlotsSorted) SortSlots();
}

void World::SortSlots() {
    // By insertion, as the slots are nearly in order already.
    areSlotsSorted = true;
    widest = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot moving = slots[i];
        widest = std::max(widest, moving.maxX - moving.minX);
        size_t j = i;
        for (; j > 0 && slots[j - 1].minX > moving.minX; --j) {
            slots[j] = slots[j - 1];
            slots[j].proxy->slot = static_cast<int>(j);
        }
        slots[j] = moving;
        moving.proxy->slot = static_cast<int>(j);
    }
}

void World::Place(Proxy& proxy) {
    const Object& object = proxy.collider.object();
    const Vec3 scale = object.worldScale();
    const Quat turn = proxy.collider.Fit(proxy.shape, scale);
    // The old bounds stay in this case, so readers must check `shape` first, as `Near` does.
    if (!proxy.shape) return;

    const btTransform objectPose(ToBullet(object.rotation()), ToBullet(object.position()));
    proxy.shape->pose = objectPose * btTransform(ToBullet(turn), ToBullet(proxy.collider.center() * scale));
    proxy.bounds = proxy.shape->bounds();
}

void World::Refresh(Proxy& proxy) {
    const Region before = proxy.bounds;
    Place(proxy);
    proxy.isStale = false;
    Slot& slot = slots[proxy.slot];
    if (slot.minX != proxy.bounds.min.x() || slot.maxX != proxy.bounds.max.x()) areSlotsSorted = false;
    slot = {proxy.bounds.min.x(), proxy.bounds.max.x(), &proxy};
    dynamics.Refresh(proxy, before);

    // The top going from 2 to 2.5 is a rise of 0.5. From 2 to 4 exceeds `kFastestRise` and counts
    // as 0, as do sinking and a first placement, which has no earlier bounds to compare.
    const double rise = std::exchange(proxy.isPlaced, true) ? proxy.bounds.max.y() - before.max.y() : 0;
    proxy.rise = rise > 0 && rise <= kFastestRise ? rise : 0;
    proxy.riseStep = Time::stepCount();
    if (!std::exchange(proxy.hasMoved, true)) moved.push_back(&proxy);
}

void World::Step() {
    Sync();
    dynamics.Step(Time::kFixedStep);
    // Nothing may be left stale here: `Near` syncs too, and a refresh inside the loop below would
    // append to `moved` while it is being walked.
    Sync();

    for (Proxy* proxy : moved) FindTriggerEntries(*proxy);
    // Emptied before the listeners run, so that colliders they move can queue for the next step.
    moved.clear();
    TellTriggerEntries();
    dynamics.TellContacts();
}

std::span<Proxy* const> World::Near(const Region& region, LayerMask layers, Triggers triggers) {
    Sync();
    near.clear();
    const double minX = region.min.x() - kTouch, maxX = region.max.x() + kTouch;
    // No slot that begins further left than the widest one is long can reach the region.
    const auto first = std::ranges::lower_bound(slots, minX - widest, {}, &Slot::minX);
    for (auto slot = first; slot != slots.end() && slot->minX <= maxX; ++slot) {
        if (slot->maxX < minX) continue;
        Proxy& proxy = *slot->proxy;
        if (!proxy.shape || !proxy.bounds.Touches(region) || !layers.Contains(proxy.collider.layer())) continue;
        if (triggers == Triggers::Hit || !proxy.collider.isTrigger()) near.push_back(&proxy);
    }
    std::ranges::sort(near, {}, &Proxy::serial);
    return near;
}

void World::Cut(double z, const Region& region, LayerMask layers, const Object& mover, std::vector<Edge>& edges) {
    for (Proxy* proxy : Near(region, layers, Triggers::Ignore)) {
        if (proxy->collider.object().IsWithin(mover)) continue;
        // Edges already in the list belong to earlier colliders or the caller, so only those from
        // here on are labelled.
        const size_t first = edges.size();
        proxy->shape->Cut(z, region, edges);
        for (Edge& edge : std::span(edges).subspan(first)) {
            edge.collider = &proxy->collider;
            // A collider that stops is no longer refreshed and keeps its last `rise`. One stored
            // in step 7 counts in steps 7 and 8, and is 0 from step 9.
            edge.recentRise = Time::stepCount() - proxy->riseStep <= 1 ? proxy->rise : 0;
        }
    }
}

void World::FindTriggerEntries(Proxy& proxy) {
    proxy.hasMoved = false;
    overlapping.clear();
    for (Proxy* other : proxy.shape ? Near(proxy.bounds, kAllLayers, Triggers::Hit) : std::span<Proxy* const>()) {
        if (other == &proxy || !(proxy.collider.isTrigger() || other->collider.isTrigger())) continue;
        if (!proxy.shape->Overlaps(*other->shape)) continue;
        if (!Has(proxy.touching, other)) {
            if (AreOneThing(proxy.collider, other->collider)) continue;
            // Entered on the other side at once, so that if `other` has moved too, its own search
            // finds the pair known and doesn't report it twice.
            other->touching.push_back(&proxy);
            entries.emplace_back(&proxy.collider, &other->collider);
        }
        overlapping.push_back(other);
    }
    // Pairs that have parted are forgotten on both sides, so touching again counts as a new entry.
    for (Proxy* other : proxy.touching) {
        if (!Has(overlapping, other)) std::erase(other->touching, &proxy);
    }
    proxy.touching = overlapping;
}

void World::TellTriggerEntries() {
    for (const auto& [a, b] : entries) {
        // An earlier notice may have switched one off. Once a pair is begun, though, both hear.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        TellTriggerEntry(*a, *b);
        TellTriggerEntry(*b, *a);
    }
    entries.clear();
}

}  // namespace Physics
