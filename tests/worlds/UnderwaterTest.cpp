/*
 * Steps the Underwater world through a test engine and checks how the hero enters it, what the
 * crocodile, creatures and turtle do to him, and what the camera shows. One fixture lays a bare
 * track, another the whole world, a third open water without a track, and the turtle's fixture
 * adds a mount to that open water. Tests either steer through a GameInput and step the engine, or
 * call a creature's touch methods directly, and then read states and positions. The fixtures share
 * state through the Game globals. Sixty steps make a second, and in open water the hero starts at
 * x = -10000, so -9990 is ten units ahead.
 */
#include <functional>
#include <set>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PlayerTurtle.h"
#include "data/GameDataId.h"
#include "data/GameDataTransaction.h"
#include "engine/audio/Sounds.h"
#include "engine/base/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/GameInput.h"
#include "game/ReviveManager.h"
#include "game/audio/AudioHelper.h"
#include "game/camera/LevelCamera.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "ui/BootScreens.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITutorials.h"
#include "worlds/underwater/UnderwaterClingers.h"
#include "worlds/underwater/UnderwaterCreatures.h"
#include "worlds/underwater/UnderwaterCrocodile.h"
#include "worlds/underwater/UnderwaterProps.h"

namespace {

// Keeps the intro events in the order they arrive, so comparing the whole list catches a missing
// event, a repeated one and a wrong order alike.
struct UnderwaterIntroHeard : Component {
    void OnStart(LevelIntroStartEvent&) { heard.push_back("LevelIntroStart"); }
    void OnFinish(LevelIntroFinishEvent&) { heard.push_back("LevelIntroFinish"); }
    std::vector<std::string> heard;
};

/// Something the crocodile cannot eat up, as a banana is: a bite leaves it where it was.
struct Inedible : LevelEntity {
    // Counts calls rather than deaths: a second bite on something already killed still adds one,
    // which is what the jaws test needs to measure.
    void Kill(PlayableCharacter* player) override {
        LevelEntity::Kill(player);
        ++bites;
    }
    int bites = 0;
};

}  // namespace

/// The Underwater world's track with the swimming hero in it.
class Underwater : public LevelFixture {
protected:
    // The members are built before this body runs, so the hero is already spawned when the input
    // is handed over.
    Underwater() { Game::input = &input; }

    LevelSegmentController& SpawnLevel(LevelIntroType type) { return SpawnTrack("underwater", type); }

    GameInput input;
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero-underwater");
};

TEST_F(Underwater, TheSubmarineSetsHimSwimmingAndAnyOtherEntryStartsAtOnce) {
    UnderwaterIntroHeard& listener = Object::Create("Listener").AddComponent<UnderwaterIntroHeard>();
    // Each registration carries the listener's address, so the handles are kept to be undone at
    // the end of the test.
    std::vector<Tavrin::EventRegistration> registrations = {
        LevelIntroStartEvent::Register<&UnderwaterIntroHeard::OnStart>(&listener),
        LevelIntroFinishEvent::Register<&UnderwaterIntroHeard::OnFinish>(&listener)};

    LevelSegmentController& level = SpawnLevel(LevelIntroType::Submarine_Underwater);
    engine.Frames(1);
    ASSERT_NE(level.activeLevelIntroSegment(), nullptr);
    EXPECT_EQ(level.activeLevelIntroSegment()->conditions.levelIntroType, LevelIntroType::Submarine_Underwater);
    // One step in, the intro still holds him in a transition; the swim state is expected only
    // after the further 2.5 seconds.
    EXPECT_EQ(hero.CurrentState(), ZabuState::TransitionDefault);
    engine.Seconds(2.5f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"LevelIntroStart", "LevelIntroFinish"}));
    EXPECT_FALSE(engine.log.Contains("director not found"));
    EXPECT_EQ(hero.CurrentState(), ZabuState::Swim);
    const float start = hero.position().x;
    engine.Seconds(1);
    EXPECT_GT(hero.position().x - start, 8) << "he swims on";
    EXPECT_GT(hero.position().y, 0.4f) << "above the sea floor";
    // The first track is destroyed and a step is run before the next is laid, so the second half
    // looks at one level alone.
    level.object().Destroy();
    engine.Frames(1);

    // The Beach's submarine is not a way in; nor is a debug start.
    listener.heard.clear();
    // With no intro type both events must arrive within a single step, where the submarine's were
    // given 2.5 seconds.
    SpawnLevel(LevelIntroType::None);
    engine.Frames(1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"LevelIntroStart", "LevelIntroFinish"}));
    // Undone while the listener they point at still exists.
    for (Tavrin::EventRegistration& registration : registrations) registration.Unregister();
}

/// The whole world as the scene holds it: the hero, his cameras, the crocodile and the track.
class UnderwaterWorld : public LevelFixture {
protected:
    UnderwaterWorld() {
        SpawnWorld("underwater", SceneId::Level_Underwater, LevelIntroType::Submarine_Underwater, input);
    }

    /// Steps until `done` holds, for at most that long; false if it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The time limit becomes whole steps, so 30 seconds gives 1800. The condition is tested
        // after each step and not before the first: one that already holds still costs a step, and
        // a limit of zero returns false without asking.
        for (int step = 0; step < static_cast<int>(seconds * 60); ++step) {
            engine.Frames(1);
            if (done()) return true;
        }
        return false;
    }

    GameInput input;
};

TEST_F(UnderwaterWorld, TheCrocodileCatchesAStumblingHeroWithALungeAndLetsGoAtTheRevive) {
    PlayerZabu& hero = *Game::player;
    Underwater_Crocodile& croc = *Game::movingHazardCrocodile;
    ASSERT_EQ(croc.state(), Underwater_Crocodile::State::Move) << "it sets off when the intro hands over";
    EXPECT_LT(croc.position().x, hero.position().x - 30) << "out of sight behind him";

    // Swimming freely he keeps ahead of it; slowed right down he does not.
    engine.Seconds(3);
    EXPECT_FALSE(hero.isDead());
    // At a fifth of his speed the gap of more than 30 units has to close within the half minute
    // allowed below.
    hero.MoveSpeedMultiplier(0.2f, 60);
    int lunges = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The highest count seen is kept, so a counter that has dropped back by the moment of
            // the grab still shows that there was a lunge.
            lunges = std::max(lunges, croc.attackCount());
            return croc.isZabuGrabbed();
        },
        30));
    EXPECT_GE(lunges, 1) << "it lunges before it bites";
    engine.Frames(2);
    EXPECT_TRUE(hero.isDead());
    EXPECT_EQ(hero.CurrentState(), ZabuState::DeadCrocodile);
    // Fatal on failure, because the target is dereferenced a few lines on.
    ASSERT_NE(hero.attachedToTarget.get(), nullptr);
    engine.Seconds(1);
    EXPECT_LT(Length(hero.position() - hero.attachedToTarget->position()), 0.01f) << "held in its jaws";
    EXPECT_TRUE(croc.isZabuGrabbed()) << "it holds him until a revive";

    // The revive is played by hand, with the event for its listeners first and the swim state
    // second; no offer panel takes part. UnderwaterRevive below goes through the panel instead.
    PlayerRevivedEvent{}.CallEvent();
    hero.ChangeState(ZabuState::Swim);
    engine.Frames(3);
    EXPECT_EQ(croc.state(), Underwater_Crocodile::State::Move);
    EXPECT_EQ(hero.attachedToTarget.get(), nullptr) << "the revive frees him";
    EXPECT_FALSE(hero.isDead());
}

TEST_F(UnderwaterWorld, WhatStaysInTheCrocodilesJawsIsBittenOnceNotEveryOtherStep) {
    PlayerZabu& hero = *Game::player;
    Underwater_Crocodile& croc = *Game::movingHazardCrocodile;
    hero.SetInvulnerable(true, 60, false);
    hero.MoveSpeedMultiplier(0.2f, 60);
    // Being on screen is the starting point for the count below; without it the object would be
    // placed in a mouth that is not yet in the picture.
    ASSERT_TRUE(RunUntil([&] { return croc.isInView(); }, 30)) << "it catches up with a slow hero";

    Object& thing = engine.Spawn("{layer: Pickup, SphereCollider: {radius: 0.5, isTrigger: true}}");
    Inedible& inedible = thing.AddComponent<Inedible>();
    int inView = 0;
    for (int step = 0; step < 60; ++step) {
        // Put back at the crocodile's centre before every step, so the contact lasts while the
        // crocodile moves on. Over 60 steps, a bite every other step would give about 30, against
        // the two allowed.
        thing.SetPosition(croc.positionCenter());
        engine.Frames(1);
        // Guards against an empty pass: few bites mean something only if the crocodile was in view
        // for more than half of the 60 steps.
        inView += croc.isInView() ? 1 : 0;
    }
    ASSERT_GT(inView, 30) << "it stayed on screen";
    EXPECT_GE(inedible.bites, 1);
    EXPECT_LE(inedible.bites, 2) << "once by each of its two checks at most";
}

TEST_F(UnderwaterWorld, TheCameraKeepsHimInSightBelowTheHudFromTheSurfaceToTheSeaFloor) {
    PlayerZabu& hero = *Game::player;
    hero.SetInvulnerable(true);
    const Camera& camera = *Game::levelCamera->camera();
    const auto& figure = *hero.object().FindDescendant("Figure")->GetComponent<Renderer>();
    // The top row of the run's screen (bananas, distance, dash meter, pause) is 106 of 720 points tall.
    constexpr float kBelowTheHud = 1 - 106.0f / 720;
    // Both extremes start at the opposite end of the viewport, so the first look replaces them.
    // They carry over from the climb to the dives: highest is judged after the climb, lowest after
    // both. Viewport height runs from 0 at the bottom to 1 at the top, which puts the HUD's limit
    // at 1 - 106/720, about 0.853.
    float highest = 0;
    float lowest = 1;
    const auto look = [&] {
        const Bounds body = figure.bounds();
        // Both side edges of the bounds are projected, at the depth of their centre, so the result
        // does not rest on one corner if the view is tilted.
        for (const float x : {body.min().x, body.max().x}) {
            highest = std::max(highest, camera.WorldToViewport({x, body.max().y, body.center.z}).y);
            lowest = std::min(lowest, camera.WorldToViewport({x, body.min().y, body.center.z}).y);
        }
    };

    // Stroke after stroke up to the surface, and along it.
    for (int stroke = 0; stroke < 60; ++stroke) {
        // One press every six steps, 60 times over, makes six seconds of strokes. The flags are
        // cleared after the step, so the step sees the press before it goes.
        input.Set(GameInput::Flag::Pressed);
        for (int frame = 0; frame < 6; ++frame) {
            engine.Frames(1);
            input.ClearAtEndOfFrame();
            look();
        }
    }
    EXPECT_GT(hero.position().y, 15.5f) << "at the surface";
    EXPECT_LT(highest, kBelowTheHud) << "his head, at the surface";

    for (int dive = 0; dive < 3; ++dive) {
        // Each swipe is followed by 100 steps, so the three dives get five seconds to reach the
        // floor.
        input.Set(GameInput::Flag::SwipeDown);
        for (int frame = 0; frame < 100; ++frame) {
            engine.Frames(1);
            input.ClearAtEndOfFrame();
            look();
        }
    }
    EXPECT_LT(hero.position().y, 1) << "at the sea floor";
    EXPECT_GT(lowest, 0.05f) << "his feet, and the floor under them";
}

/// One of the world's creatures in open water, with the swimming hero beside it and no track.
class UnderwaterCreature : public LevelFixture {
protected:
    // The hero is initialized before he is moved and set swimming, and two steps run before his
    // invulnerability is taken away. That comes last so that nothing in the set-up can leave him
    // protected when a test makes its first touch.
    UnderwaterCreature() {
        Game::input = &input;
        Game::scene->currentSceneId = SceneId::Level_Underwater;
        hero.Initialize();
        hero.runController->Teleport({-10000, 6, 0});
        hero.ChangeState(ZabuState::Swim);
        engine.Frames(2);
        hero.SetInvulnerable(false, 0, false);
    }
    // Runs even when a test stops at a failed assertion, so a time scale of 0 does not outlast the
    // pause test. The input pointer must go too, since it points at a member that is destroyed
    // right after this body.
    ~UnderwaterCreature() override {
        Time::SetScale(1);
        Game::input = nullptr;
        Game::player = nullptr;
    }

    // The doubled braces come out as single ones in the spawned text. Place("eel", {-9950, 6, 0})
    // thus asks for worlds/underwater/entities/eel at x -9950, height 6, on the track's centre
    // line.
    template <class T>
    T& Place(std::string_view entity, Vec3 at) {
        return engine.Spawn<T>(
            Format("{{use: worlds/underwater/entities/{0}, at: [{1}, {2}, {3}]}}", entity, at.x, at.y, at.z));
    }

    // Counts by the interface, so piranhas and jellyfish are added together.
    int Clinging() const { return hero.playerAttach->GetAttachedCount<IPlayerAttachable>(); }

    GameInput input;
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero-underwater");
};

TEST_F(UnderwaterCreature, PiranhasTakeFreeSlotsAndAJellyfishTakesTheHeadFromOne) {
    // One piranha is made for each listed position, yet one fewer is expected to hold on: with
    // five positions, four would cling and the fifth would die.
    const size_t slots = hero.playerAttach->attachmentPositions.size();
    std::vector<Underwater_Fish*> fish;
    for (size_t i = 0; i < slots; ++i) fish.push_back(&Place<Underwater_Fish>("piranha", {-9990, 6, 0}));
    engine.Frames(1);
    for (Underwater_Fish* each : fish) {
        each->OnPlayerEnter(hero);
        // Lifted after every touch, so that protection gained from one catch cannot turn the next
        // piranha away.
        hero.SetInvulnerable(false, 0, false);
    }
    // Every slot takes one, the head included; the last finds none free and dies of it.
    EXPECT_EQ(Clinging(), static_cast<int>(slots) - 1);
    EXPECT_EQ(fish.back()->state(), Underwater_Fish::State::Died);
    EXPECT_EQ(fish.front()->state(), Underwater_Fish::State::CaughtPlayer);

    PlayerAttach::AttachmentInfo* head = hero.playerAttach->GetAttachPosition(PlayerAttach::PositionFlag::Head);
    ASSERT_NE(head, nullptr);
    // Taken before the jellyfish arrives, since afterwards the slot names the newcomer. The cast
    // gives null if something other than a piranha holds the head, and the check on its death is
    // then skipped.
    auto* onHead = dynamic_cast<Underwater_Fish*>(head->attachedLevelEntity.get());
    auto& jelly = Place<Underwater_Jellyfish>("jellyfish", {-9990, 6, 0});
    engine.Frames(1);
    jelly.OnPlayerEnter(hero);
    EXPECT_EQ(jelly.state(), Underwater_Jellyfish::State::CaughtPlayer);
    // The jellyfish is converted to the slot's own interface type first, so that the two addresses
    // compared are of the same base part.
    EXPECT_EQ(head->attachedLevelEntity.get(), static_cast<IPlayerAttachable*>(&jelly));
    if (onHead) {
        EXPECT_EQ(onHead->state(), Underwater_Fish::State::Died) << "pushed off the head, it dies";
    }

    auto& second = Place<Underwater_Jellyfish>("jellyfish", {-9990, 6, 0});
    engine.Frames(1);
    // With him vulnerable again, the second jellyfish's death is down to the occupied head and not
    // to invulnerability.
    hero.SetInvulnerable(false, 0, false);
    second.OnPlayerEnter(hero);
    EXPECT_EQ(second.state(), Underwater_Jellyfish::State::Died) << "the head is a jellyfish's already";

    // Clinging piranhas let go in time; the jellyfish dies on his head.
    engine.Seconds(3);
    EXPECT_EQ(Clinging(), 0);
    EXPECT_EQ(jelly.state(), Underwater_Jellyfish::State::Died);
}

TEST_F(UnderwaterCreature, DeadCreaturesHangStillWhileTheGameIsPaused) {
    auto& jelly = Place<Underwater_Jellyfish>("jellyfish", {-9980, 8, 0});
    auto& puffer = Place<Underwater_Pufferfish>("pufferfish", {-9975, 8, 0});
    engine.Frames(1);
    jelly.Kill(nullptr);
    puffer.Kill(nullptr);
    // Half a second of movement first, so that the pause has something to stop.
    engine.Seconds(0.5f);
    const Vec3 jellyAt = jelly.position(), pufferAt = puffer.position();
    // The engine goes on stepping for a full second at scale 0. Positions are compared exactly, so
    // even a tiny drift per step that ignored the time scale would show.
    Time::SetScale(0);
    engine.Seconds(1);
    EXPECT_EQ(jelly.position(), jellyAt);
    EXPECT_EQ(puffer.position(), pufferAt);
    Time::SetScale(1);
    engine.Seconds(0.5f);
    EXPECT_NE(puffer.position(), pufferAt) << "and tumble on afterwards";
    EXPECT_GE(puffer.position().y, 0.5f);
}

TEST_F(UnderwaterCreature, APufferfishSlowsTheHeroAndAnInvulnerableHeroKnocksItAway) {
    // Fifteen units from where the hero was placed, which is close enough to trigger it in the
    // first step.
    auto& puffer = Place<Underwater_Pufferfish>("pufferfish", {-9985, 6, 0});
    engine.Frames(1);
    EXPECT_EQ(puffer.state(), Underwater_Pufferfish::State::Triggered) << "within range it puffs up";
    puffer.OnPlayerEnter(hero);
    EXPECT_EQ(puffer.state(), Underwater_Pufferfish::State::Triggered) << "a hit leaves it swimming";
    hero.SetInvulnerable(true, -1, true);
    puffer.OnPlayerEnter(hero);
    EXPECT_EQ(puffer.state(), Underwater_Pufferfish::State::Died);
}

// A pufferfish knocked away hisses through its own sound, which the next placing silences.
TEST_F(UnderwaterCreature, AKnockedPufferfishHissesUntilItIsPlacedAgain) {
    auto& puffer = Place<Underwater_Pufferfish>("pufferfish", {-9985, 6, 0});
    engine.Frames(1);
    // Killed by the hero, not by null as in the pause test, because here the fish has to count as
    // knocked away.
    puffer.Kill(&hero);
    engine.Frames(1);
    EXPECT_EQ(Sounds::CountPlaying("Underwater_Pufferfish_Deflate"), 1);
    puffer.OnReset();
    engine.Frames(1);
    EXPECT_EQ(Sounds::CountPlaying("Underwater_Pufferfish_Deflate"), 0);
}

// Each placing dresses a pufferfish in one of its looks, so that a shoal of them are not all alike.
TEST_F(UnderwaterCreature, EachPlacingGivesAPufferfishOneOfItsLooks) {
    auto& puffer = Place<Underwater_Pufferfish>("pufferfish", {-9985, 6, 0});
    const auto* fish = puffer.object().Find("Visuals/Fish")->GetComponent<MeshRenderer>();
    std::set<const Texture*> looks;
    for (int i = 0; i < 24; ++i) {
        // The set holds each texture once, so its size is the number of different looks met.
        // Twenty-four placings for four looks leave plenty of room for repeats.
        puffer.OnReset();
        ASSERT_TRUE(fish->values.mainTex);
        looks.insert(fish->values.mainTex.get());
    }
    EXPECT_EQ(looks.size(), 4u);
}

TEST_F(UnderwaterCreature, TheEelsWarningFishSwimsAheadOfTheHeroAndADashKillsTheEel) {
    auto& eel = Place<Underwater_Eel>("eel", {-9950, 6, 0});
    engine.Frames(1);
    EXPECT_EQ(eel.alert(), Underwater_Eel::State::Idle);
    // The eel lies 50 units from the hero's start, but its warning is measured from the hero: 28
    // ahead of him is about x = -9972, well short of the eel itself.
    const Object& warning = *eel.object().Find("Warning");
    EXPECT_NEAR(warning.position().x - hero.position().x, 28, 0.5f) << "it keeps ahead of the hero";
    // Puts him 19.5 units short of the eel. The alert and the attack are separate states, so both
    // are read after the same two steps.
    hero.runController->Teleport({-9950 - 19.5f, 6, 0});
    engine.Frames(2);
    // With the default distances the warning and the lunge start together.
    EXPECT_EQ(eel.alert(), Underwater_Eel::State::Warn);
    EXPECT_EQ(eel.attack(), Underwater_Eel::State::Attack);
    hero.SetInvulnerable(true, -1, true);
    ASSERT_TRUE(hero.isInvulnerable());
    // The touch begins while he is merely swimming and the dash starts inside it. The eel
    // therefore has to notice the dash in OnPlayerUpdate, the call for a contact that goes on.
    eel.OnPlayerEnter(hero);
    hero.ChangeState(ZabuState::SwimDash);
    engine.Frames(2);
    eel.OnPlayerUpdate(hero);
    EXPECT_TRUE(eel.isDead());
}

TEST_F(UnderwaterCreature, AChestPaysEachTouchButNotAGhost) {
    auto& chest = Place<Underwater_TreasureChest>("chest", {-9990, 0, 0});
    engine.Frames(1);
    Game::info->dashMeter = 1;  // Already full: filling it would sound a chime, and there is no sound here.
    // Payment is measured as a difference, so bananas held beforehand do not matter. Two touches
    // bring 40, which is 20 each if they pay alike, and the ghost's touch must leave the sum at
    // 40.
    const int before = Game::info->bananasCollected;
    chest.OnPlayerEnter(hero);
    chest.OnPlayerEnter(hero);
    EXPECT_EQ(Game::info->bananasCollected - before, 40);
    auto& ghost = engine.Spawn<PlayerZabuGhost>("use: characters/ghosts/runner");
    engine.Frames(1);
    chest.OnPlayerEnter(ghost);
    EXPECT_EQ(Game::info->bananasCollected - before, 40);
}

TEST_F(UnderwaterCreature, ACurrentSweepsTheHeroAlongAtItsHeightAndShowsItsBananas) {
    // Three units above the hero's height of 6, so ending within one unit of 9 shows that he was
    // lifted.
    auto& current = Place<Underwater_Boost>("current", {-9999, 9, 0});
    engine.Frames(1);
    current.OnPlayerEnter(hero);
    engine.Frames(2);
    EXPECT_EQ(hero.CurrentState(), ZabuState::SwimBoost);
    engine.Seconds(1);
    EXPECT_NEAR(hero.position().y, 9, 1) << "carried at the current's height";
    // Velocity is per step: 0.25 a step is 15 units a second.
    EXPECT_GT(hero.velocity().x, 0.25f) << "faster than he swims";
}

/// The turtle waiting in open water ahead of the swimming hero.
class UnderwaterTurtle : public UnderwaterCreature {
protected:
    // The run's speed is pinned at 1, slow enough for the ride's 1.25 multiplier to be applied.
    // The base constructor has already set the hero swimming at height 6 when the turtle is
    // spawned, about four units ahead and four below him.
    UnderwaterTurtle() { Game::info->globalSpeedModifierOverride = 1; }

    void Mount() {
        // Nothing is pressed: he has 300 steps, or five seconds, to meet the turtle by himself. A
        // failed ASSERT here returns from Mount alone, and the calling test carries on.
        for (int step = 0; step < 300 && hero.CurrentState() != ZabuState::RideTurtle; ++step) engine.Frames(1);
        ASSERT_EQ(hero.CurrentState(), ZabuState::RideTurtle);
        engine.Frames(1);
    }

    PlayerTurtle& turtle = engine.Spawn<PlayerTurtle>("{use: characters/turtle/turtle, at: [-9996, 2]}");
};

TEST_F(UnderwaterTurtle, ItBoostsOffWithTheHeroInTowThenRisesWhileTheFingerIsDownAndSinksWithout) {
    EXPECT_TRUE(turtle.isIdle());
    Mount();
    EXPECT_EQ(turtle.CurrentState(), TurtleState::Boost);
    EXPECT_TRUE(turtle.isInvulnerable()) << "the boost cannot be hurt";
    ASSERT_TRUE(turtle.runController->hasConfigModifier()) << "a slow run is made up to 1.25 for the ride";
    EXPECT_FLOAT_EQ(*turtle.runController->configModifier->moveSpeedMultiply, 1.25f);

    const float x = turtle.position().x;
    // The limit of 600 steps keeps a boost that does not end from hanging the test; the state
    // check after the loop then reports it.
    for (int step = 0; step < 600 && turtle.CurrentState() == TurtleState::Boost; ++step) engine.Frames(1);
    EXPECT_EQ(turtle.CurrentState(), TurtleState::Swim);
    EXPECT_GE(turtle.position().x - x, 35) << "the boost's whole distance";
    EXPECT_LT(Length(hero.position() - turtle.attachPosition()), 0.5f) << "he is towed at the tow point";
    EXPECT_NEAR(Length(turtle.position() - turtle.attachPosition()), 3, 0.3f) << "three units behind it";

    const float low = turtle.position().y;
    // A press and a hold are separate flags. Pressed lasts one step and is taken back by hand,
    // while Down stays set for the 30 steps of the climb; clearing Down alone then starts the
    // sinking.
    input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down);
    engine.Frames(1);
    input.Set(GameInput::Flag::Pressed, false);
    engine.Frames(30);
    EXPECT_GT(turtle.position().y, low + 2) << "up while the finger is down";
    input.Set(GameInput::Flag::Down, false);
    const float high = turtle.position().y;
    engine.Frames(60);
    EXPECT_LT(turtle.position().y, high - 2) << "and down once it is lifted";
}

TEST_F(UnderwaterTurtle, APathTakesItAlongAChosenWayThatEndsLevelOnTheTrack) {
    Mount();
    // Laid 12 units ahead of wherever the ride has got to, so the turtle comes to it from behind.
    auto& path = Place<Underwater_TurtlePath>("turtle-path", {turtle.position().x + 12, 0, 0});
    engine.Frames(1);
    for (int step = 0; step < 300 && !turtle.isFollowingPath(); ++step) engine.Frames(1);
    ASSERT_TRUE(turtle.isFollowingPath());
    // Read once the turtle is following, when the index names the path drawn for this ride.
    const int taken = Underwater_TurtlePath::lastPathIndex;
    float farthestFromTrack = 0;
    for (int step = 0; step < 600 && turtle.isFollowingPath(); ++step) {
        engine.Frames(1);
        farthestFromTrack = std::max(farthestFromTrack, std::abs(turtle.position().z));
    }
    EXPECT_EQ(turtle.CurrentState(), TurtleState::Swim);
    EXPECT_NEAR(turtle.position().z, 0, 0.1f) << "back on the track at the end";
    // The draw is random, so the wide swing of more than 8 units is asked of index 1 alone.
    // Whichever path is taken must still end within 0.1 of the track.
    if (taken == 1) {
        EXPECT_GT(farthestFromTrack, 8) << "the way round behind the reef";
    }
    path.OnReset();
}

TEST(UnderwaterTurtlePath, ADrawAvoidsTheLastPathWhenThereIsAnother) {
    // The arguments are the number of paths and the index used last. With one path, 0 may repeat
    // because there is no other; with two and 1 used last, 0 is the sole answer; with three and 2
    // used last, 0 or 1 will do. Fifty rounds give a random slip many chances to appear.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Underwater_TurtlePath::GetRandomIndex(1, 0), 0);
        EXPECT_NE(Underwater_TurtlePath::GetRandomIndex(2, 1), 1);
        const int three = Underwater_TurtlePath::GetRandomIndex(3, 2);
        EXPECT_TRUE(three == 0 || three == 1);
    }
}

TEST_F(UnderwaterTurtle, ItsShellLookIsStoredRerolledToAnotherAndColoursReplaceTheShell) {
    PlayerTurtleVisuals& look = *turtle.visuals;
    // Initialize takes the look from this saved id: -1 shows nothing and 0 the mohawk, so the id
    // is set before each call.
    Game::save->userSettings.turtleVisualId = -1;
    turtle.Initialize();
    EXPECT_EQ(look.shown(), PlayerTurtleVisuals::Effects::None) << "nothing until the first shell";
    // The shell's first material is held here to tell a replacement from a return to the original.
    const Asset<Material> own = look.renderer->material;

    Game::save->userSettings.turtleVisualId = 0;
    turtle.Initialize();
    EXPECT_EQ(look.shown(), PlayerTurtleVisuals::Effects::Mohawk);
    for (int i = 0; i < 30; ++i) {
        // Each reroll is compared with the one just before it. Older looks may come back, but not
        // twice running.
        const int before = Game::save->userSettings.turtleVisualId;
        look.RandomizeVisualEffect();
        EXPECT_NE(Game::save->userSettings.turtleVisualId, before);
    }
    // Effects are flags and can be worn together: the spikes switch on an object while the red
    // shell swaps the material.
    look.SetEffect(PlayerTurtleVisuals::Effects::Spikes | PlayerTurtleVisuals::Effects::RedShell);
    EXPECT_NE(look.renderer->material.get(), own.get()) << "the red shell's material";
    EXPECT_TRUE(look.GetUpgradeWithEffect(PlayerTurtleVisuals::Effects::Spikes)->upgradeObject->activeSelf());
    // Setting an effect replaces the whole set rather than adding to it, so a bow alone must hide
    // the spikes and undo the red material.
    look.SetEffect(PlayerTurtleVisuals::Effects::Bow);
    EXPECT_EQ(look.renderer->material.get(), own.get()) << "back to its own";
    EXPECT_FALSE(look.GetUpgradeWithEffect(PlayerTurtleVisuals::Effects::Spikes)->upgradeObject->activeSelf());
}

// A player who has never ridden it gets on the turtle that waits in its segment, wherever it is in its bob as he comes,
// whether he lets the hero swim along the sea floor or gives him a stroke up as he nears it.
TEST_F(UnderwaterCreature, TheTurtleWaitingInItsSegmentIsMetByAHeroOnTheFloorOrOneStrokeAbove) {
    struct Approach {
        const char* name;
        float strokeBefore;  ///< Units short of the turtle where the finger taps once; 0 for none.
    };
    for (const Approach& approach : {Approach{"along the sea floor", 0}, Approach{"with a stroke up close to it", 2},
                                     Approach{"with a stroke up as it comes into reach", 4}}) {
        // He sets off from farther back each time, and so meets the bobbing turtle at another height.
        for (float farther = 0; farther < 40; farther += 4) {
            LevelSegment& segment =
                engine.Spawn<LevelSegment>("{use: worlds/underwater/segments/pet-mount, at: [-10000, 0]}");
            // He can start up to 72 units short of the turtle (36 plus the largest step back, 36),
            // so 60 units of floor are laid up to the segment's start at -10000.
            Object& before = engine.Spawn("{use: worlds/underwater/segments/parts/floor, length: 60, at: [-10060, 0]}");
            segment.OnReset();
            PlayerTurtle& turtle = *segment.GetComponentInChildren<PlayerTurtle>();
            hero.Initialize();
            hero.runController->Teleport({turtle.position().x - 36 - farther, 0, 0});
            hero.ChangeState(ZabuState::Swim);
            // Counting a stroke of 0 as already made keeps the finger up for the whole approach.
            bool stroked = approach.strokeBefore == 0;
            for (int step = 0; step < 600 && hero.CurrentState() != ZabuState::RideTurtle; ++step) {
                // True for a single step: stroked is set right after it, and the next pass through
                // the loop lifts the finger again.
                const bool tap = !stroked && hero.position().x >= turtle.position().x - approach.strokeBefore;
                input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down, tap);
                stroked = stroked || tap;
                engine.Frames(1);
            }
            input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down, false);
            EXPECT_EQ(hero.CurrentState(), ZabuState::RideTurtle)
                << approach.name << ", from " << farther << " farther";
            if (hero.CurrentState() == ZabuState::RideTurtle) {
                // The turtle belongs to the segment destroyed below, so the hero is let go first
                // and the next of the 30 approaches starts with him unattached.
                turtle.DetachPlayer(hero, PlayableCharacter::DetachType::Reset, false);
            }
            segment.object().Destroy();
            before.Destroy();
            engine.Frames(1);
        }
    }
}

TEST_F(UnderwaterTurtle, EveryDismountEndsItDead) {
    Mount();
    // The jump dismount is called directly and stands for the others here; the ride ended by a
    // hazard is covered further down.
    turtle.DetachPlayer(hero, PlayableCharacter::DetachType::Jump, true);
    engine.Frames(2);
    EXPECT_TRUE(turtle.isDead());
    EXPECT_EQ(turtle.attachedPlayer.get(), nullptr);
}

TEST_F(UnderwaterCreature, ASquidInksTheHeroAndJetsAwayButAnInvulnerableHeroOnlyBrushesIt) {
    // Two squids, so that the brush with the first cannot colour what the second does.
    auto& calm = Place<Underwater_Squid>("squid", {-9985, 6, 0});
    auto& inky = Place<Underwater_Squid>("squid", {-9980, 6, 0});
    engine.Frames(1);
    hero.SetInvulnerable(true, -1, true);
    calm.OnPlayerEnter(hero);
    EXPECT_EQ(calm.state(), Underwater_Squid::State::Idle);

    hero.SetInvulnerable(false, 0, false);
    inky.OnPlayerEnter(hero);
    EXPECT_EQ(inky.state(), Underwater_Squid::State::Flee);
    // Measured along x: fleeing has to carry it more than five units forward in one second.
    const Vec3 at = inky.position();
    engine.Seconds(1);
    EXPECT_GT(inky.position().x, at.x + 5) << "it jets away, mantle first";
}

// What the jellyfish's sting and the squid's ink sound like is their effects' to say: given other sounds, those are
// heard, and nothing else.
TEST_F(UnderwaterCreature, AStingAndAnInkSoundThroughTheirEffectsAlone) {
    // Most creature tests run without sound; this one needs the audio managers in place before
    // anything is touched.
    engine.Spawn<AudioHelper>("use: audio/managers").Initialize();
    // Each effect gets a splash in place of its usual sound. If the creature also played a sound
    // of its own, one of the two zero counts below would fail.
    auto& jelly = engine.Spawn<Underwater_Jellyfish>(
        "{use: worlds/underwater/entities/jellyfish, at: [-9990, 6, 0], with: {Sting: {FXRef: {SFX: "
        "Level_Splash_Small}}}}");
    auto& squid = engine.Spawn<Underwater_Squid>(
        "{use: worlds/underwater/entities/squid, at: [-9980, 6, 0], with: {Ink: {FXRef: {SFX: Level_Splash_Large}}}}");
    engine.Frames(1);
    jelly.OnPlayerEnter(hero);
    ASSERT_EQ(jelly.state(), Underwater_Jellyfish::State::CaughtPlayer);
    hero.SetInvulnerable(false, 0, false);
    squid.OnPlayerEnter(hero);
    ASSERT_EQ(squid.state(), Underwater_Squid::State::Flee);
    EXPECT_EQ(Sounds::CountPlaying("Level_Splash_Small"), 1);
    EXPECT_EQ(Sounds::CountPlaying("Level_Splash_Large"), 1);
    EXPECT_EQ(Sounds::CountPlaying("Underwater_Jellyfish_Sting"), 0);
    EXPECT_EQ(Sounds::CountPlaying("Underwater_Squid_Ink"), 0);
    // The fixture's destructor resets the input and the player but not this pointer, so it is
    // cleared here.
    Game::audio = nullptr;
}

TEST_F(UnderwaterTurtle, AFreeHitFromItsUpgradeSavesItOnceThenAHazardEndsTheRide) {
    Mount();
    // The boost is invulnerable, so a hit during it would prove nothing about the free hit; it is
    // waited out, with a second more to spare.
    for (int step = 0; step < 600 && turtle.CurrentState() == TurtleState::Boost; ++step) engine.Frames(1);
    engine.Seconds(1);
    ASSERT_FALSE(turtle.isInvulnerable());
    auto& rock = engine.Spawn<WorldCollider>("{BoxCollider: {size: [1, 1, 1]}, WorldCollider: [Hazard]}");
    // One free hit is granted. The first OnHit uses it up and brings a short grace, the second
    // that follows lets the grace run out, and the next OnHit finds none left.
    turtle.freeHit.Initialize(1, PetRideType::Turtle);
    turtle.OnHit(rock);
    engine.Frames(1);
    EXPECT_FALSE(turtle.isDead()) << "the free hit";
    EXPECT_TRUE(turtle.isInvulnerable()) << "and a moment's grace";
    engine.Seconds(1);
    turtle.OnHit(rock);
    engine.Frames(2);
    EXPECT_TRUE(turtle.isDead());
    EXPECT_EQ(turtle.attachedPlayer.get(), nullptr) << "the hero is thrown off";
}

// Stunned by a rock, he lies still while the offer shows, and the crocodile swims up to him. A revive taken then is a
// heart spent on a chance to swim off: it drops back to the edge of the picture and chases him anew, rather than
// closing its jaws on him as he sets off.
TEST(UnderwaterRevive, TheCrocodileThatSwamUpDuringTheOfferDropsBackWhenHeIsRevived) {
    TestEngine engine;
    ASSERT_TRUE(BootScreens(engine));
    Game::save->userSettings.tutorialCompleted = true;
    engine.Seconds(3);
    Game::info->isRunStart = true;
    engine.Seconds(3);
    ASSERT_TRUE(Game::TransitionToScene(SceneId::Level_Underwater, LevelIntroType::WarpGate));
    ASSERT_TRUE(engine.RunUntil(
        [] {
            return Game::scene->currentSceneId == SceneId::Level_Underwater && !Game::scene->isLoading() &&
                   Game::player && Game::player->isPlaying() && !Game::player->isTransitioning();
        },
        20));
    // The difference is added, so he holds two hearts whatever the save had: from 0 it adds 2,
    // from 5 it takes away 3.
    Game::save->AddTransaction(GameDataTransaction(GameDataId::kHeart, 2 - Game::save->GetDataById("Heart")));
    PlayerZabu& hero = *Game::player;
    Underwater_Crocodile& croc = *Game::movingHazardCrocodile;
    engine.Seconds(2);

    hero.Kill(CollisionFlag::Hazard, nullptr, nullptr);
    UIPanel* offer = UI::GetPanel(typeid(UIRevive*));
    // The panel must be both visible and settled before it is given an action.
    ASSERT_TRUE(engine.RunUntil([offer] { return offer->isSettled() && offer->isVisible; }, 5));
    // Establishes the danger first: the crocodile has to be within 5 units, or the gap of more
    // than 20 after the revive would not show that it dropped back.
    ASSERT_TRUE(engine.RunUntil([&] { return hero.position().x - croc.position().x < 5; }, 3))
        << "it swims up to him during the offer";
    offer->OnInputAction(InputAction::InGame_Revive);
    ASSERT_TRUE(engine.RunUntil([] { return !Game::revive->isReviving(); }, 5));
    engine.Frames(2);
    ASSERT_FALSE(hero.isDead());
    EXPECT_GT(hero.position().x - croc.position().x, 20) << "it dropped back";

    // Left to himself he may well swim into a rock; what matters here is that the jaws do not close on him.
    int step = 0;
    // Watches for up to four seconds and stops early if he dies of something else. The counter
    // outlives the loop because the failure message reports it.
    for (; step < 4 * 60 && !hero.isDead(); ++step) engine.Frames(1);
    EXPECT_FALSE(croc.isZabuGrabbed()) << "caught again " << step << " steps after the revive";
    EXPECT_NE(hero.CurrentState(), ZabuState::DeadCrocodile);
    EXPECT_EQ(croc.state(), Underwater_Crocodile::State::Move) << "and the chase goes on";
}
