#pragma once

#include <string>
#include <vector>

#include "foundation/events/GameEvents.h"
#include "game/Manager.h"

/// Hands out reused copies of any template, found by the template's name: decorations of platforms, the effects of
/// entities and odd objects. A decoration that has scrolled far behind the camera counts as free even while active.
class ObjectPooler : public Manager {
public:
    /// How far behind the camera a decoration must be to be taken again.
    static constexpr float kDecoBehindCamera = 50;

    void Initialize() override;

    Object& InstanceObject(const Object& original, Vec3 position, Quat rotation);
    Object& InstanceDeco(const Object& original, Vec3 position, Quat rotation);
    Object& InstanceParticle(const Object& original, Vec3 position, Quat rotation);

    static bool CheckDecoPosition(const Object& object);
    /// Deactivates every instance that still exists.
    void OnReset();

    /// Instances made so far, destroyed ones included, for tests.
    size_t count() const { return miscList.size() + decoList.size() + particlesList.size(); }

private:
    void OnGameRestart(const GameRestartEvent&) { OnReset(); }
    void OnGame(const SceneActivatedEvent&) { OnReset(); }
    HANDLES(Manager, OnGameRestart, OnGame)

    static void ResetObjects(const std::vector<Ref<Object>>& list);
    Object& InstanceOBJ(std::vector<Ref<Object>>& list, std::vector<std::string>& names, const Object& original,
                        Vec3 position, Quat rotation, bool checkPosition);

    std::vector<Ref<Object>> miscList, decoList, particlesList;
    std::vector<std::string> miscNames, decoNames, particlesNames;
    Ref<Object> miscRoot, decoRoot, particlesRoot;
    Tavrin::BulkEventRegistration eventRegistration;
};
