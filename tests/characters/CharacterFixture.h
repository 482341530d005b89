#pragma once

#include <string>
#include <vector>

#include "characters/PlayableCharacter.h"
#include "characters/controller/RunControllerK2D.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "support/TestEngine.h"

namespace characters_test {

/// What happened to whom, in order: "enter Crate", "update Crate", "hit Rock".
using Journal = std::vector<std::string>;

/// A runner on the real controller and motor, with no states of its own: the test steers it.
class Runner : public PlayableCharacter {
public:
    RunControllerK2D& controller() const override { return *run; }
    bool isDead() const override { return dead; }
    bool isTransitioning() const override { return transitioning; }
    bool isControlling() const override { return true; }
    bool isGliding() const override { return gliding; }

    void Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) override {
        kills.push_back(collisionFlags);
        dead = true;
    }

    /// Contact polling on its own, without the rest of the fixed step.
    void Poll() { CheckCollisions(); }
    /// The whole of the base's fixed step, as a subclass calls it.
    void Step() { PlayableCharacter::FixedUpdate(); }

    void SetConfig(std::shared_ptr<PlayableCharacterConfig> record) {
        _config = Asset<InteractableCharacterConfig>(record);
    }

    Ref<RunControllerK2D> run;
    Journal* journal = nullptr;
    std::function<void()> onHit;  ///< Runs inside each hit.
    std::vector<CollisionFlag> kills;
    bool dead = false;
    bool transitioning = false;
    bool gliding = false;
    bool stepsItself = false;  ///< Lets the engine run its fixed step.

protected:
    void FixedUpdate() override {
        if (stepsItself) PlayableCharacter::FixedUpdate();
    }
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override {
        Note("enter " + levelEntity.name());
        PlayableCharacter::OnLevelEntityEnter(levelEntity, collider);
    }
    void OnLevelEntityUpdate(LevelEntity& levelEntity) override {
        Note("update " + levelEntity.name());
        PlayableCharacter::OnLevelEntityUpdate(levelEntity);
    }
    void OnLevelEntityExit(LevelEntity& levelEntity) override {
        Note("exit " + levelEntity.name());
        PlayableCharacter::OnLevelEntityExit(levelEntity);
    }
    void OnHit(WorldCollider& worldCollider) override {
        Note("hit " + worldCollider.name());
        if (onHit) onHit();
    }
    void OnHit(PlayableCharacter& playableCharacter) override { Note("hit character " + playableCharacter.name()); }

private:
    void Note(std::string line) {
        if (journal) journal->push_back(std::move(line));
    }
};

/// An entity that writes down what characters do to it.
class NotedEntity : public LevelEntity {
public:
    void OnPlayerPassed(PlayableCharacter& /*player*/) override { Note("passed " + name()); }
    void OnLevelEntityEnter(LevelEntity& levelEntity) override { Note(name() + " met " + levelEntity.name()); }

    Journal* journal = nullptr;

private:
    void Note(std::string line) {
        if (journal) journal->push_back(std::move(line));
    }
};

/// The engine, a track where tracks start, and a runner standing on nothing yet.
class CharacterTest : public testing::Test {
protected:
    static constexpr float kStart = -10000;

    static Vec3 At(float x, float y) { return {kStart + x, y, 0}; }

    CharacterTest() {
        auto record = std::make_shared<PlayableCharacterConfig>();
        record->colliderRadius = 1;
        record->pickupColliderRadius = 1;
        record->clampHeightTopBottom = {100, -100};
        runnerObject.SetPosition(At(0, 0));
        runner.SetConfig(record);
        runner.run = &runnerObject.AddComponent<RunControllerK2D>();
        runner.run->config = &physics;
        runner.journal = &journal;
        runner.run->Reset();
    }

    Object& Add(std::string_view yaml) { return engine.Spawn(yaml, &track); }

    /// Ground whose top runs from one point to another.
    Object& AddSlab(Vec2 from, Vec2 to, CollisionFlag flags = CollisionFlag::Ground, Layer layer = Layer::Ground) {
        Object& slab = Object::Create("Slab", &track);
        slab.SetLayer(layer);
        slab.SetLocalPose(Vec3(from, 0), Euler(0, 0, SignedAngle(Vec2(1, 0), to - from)), {1, 1, 1});
        auto& box = slab.AddComponent<BoxCollider>();
        box.SetSize({Distance(from, to), 2, 4});
        box.SetCenter({Distance(from, to) / 2, -1, 0});
        AddWorldCollider(slab, flags);
        return slab;
    }

    /// Sets a field that only content could otherwise set.
    template <class T>
    static void SetField(Authored& authored, std::string_view name, T value) {
        *authored.fields().Find(name)->As<T>() = std::move(value);
    }

    static WorldCollider& AddWorldCollider(Object& object, CollisionFlag flags) {
        auto& worldCollider = object.AddComponent<WorldCollider>();
        *worldCollider.fields().Find("_collisionFlags")->As<CollisionFlag>() = flags;
        return worldCollider;
    }

    /// An entity with a box of the given size, at a point of the track.
    NotedEntity& AddEntity(std::string name, Vec2 at, Vec3 size = {1, 1, 1}) {
        Object& object = Object::Create(std::move(name), &track);
        object.SetLocalPosition(Vec3(at, 0));
        object.AddComponent<BoxCollider>().SetSize(size);
        auto& entity = object.AddComponent<NotedEntity>();
        entity.journal = &journal;
        return entity;
    }

    /// Puts the runner there and lets it settle onto the ground.
    void LandAt(float x, float y) {
        runner.run->MoveTo(At(x, y + 0.05f));
        runner.run->SetVelocity({0, -0.1f, 0});
        runner.run->UpdatePhysics(Time::kFixedStep, 1);
        ASSERT_TRUE(runner.run->collidingWithGround()) << "at " << x;
    }

    float x() const { return runner.position().x - kStart; }
    float y() const { return runner.position().y; }

    /// Takes what the journal holds, leaving it empty.
    Journal Read() { return std::exchange(journal, {}); }

    TestEngine engine;
    Object& track = engine.Spawn("at: [-10000, 0]");
    Journal journal;
    RunControllerConfig physics;
    Object& runnerObject = Object::Create("Runner");
    Runner& runner = runnerObject.AddComponent<Runner>();
};

}  // namespace characters_test
