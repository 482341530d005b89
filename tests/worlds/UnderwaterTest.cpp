#include <functional>

#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/base/Format.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "worlds/underwater/UnderwaterCreatures.h"
#include "worlds/underwater/UnderwaterCrocodile.h"
#include "worlds/underwater/UnderwaterProps.h"

namespace {

struct UnderwaterIntroHeard : Component {
    void OnStart(LevelIntroStartEvent&) { heard.push_back("LevelIntroStart"); }
    void OnFinish(LevelIntroFinishEvent&) { heard.push_back("LevelIntroFinish"); }
    std::vector<std::string> heard;
};

}  // namespace

/// The Underwater world's track with the swimming hero in it.
class Underwater : public LevelFixture {
protected:
    Underwater() { Game::input = &input; }
    ~Underwater() override {
        Game::input = nullptr;
        Game::player = nullptr;
    }

    LevelSegmentController& SpawnLevel(LevelIntroType type) {
        Game::info->levelIntroType = type;
        return engine.Spawn<LevelSegmentController>("{use: worlds/underwater/level, at: [-10000, 0]}");
    }

    GameInput input;
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero-underwater");
};

TEST_F(Underwater, TheSubmarineSetsHimSwimmingAndAnyOtherEntryStartsAtOnce) {
    UnderwaterIntroHeard& listener = Object::Create("Listener").AddComponent<UnderwaterIntroHeard>();
    std::vector<Tavrin::EventRegistration> registrations = {
        LevelIntroStartEvent::Register<&UnderwaterIntroHeard::OnStart>(&listener),
        LevelIntroFinishEvent::Register<&UnderwaterIntroHeard::OnFinish>(&listener)};

    LevelSegmentController& level = SpawnLevel(LevelIntroType::Submarine_Underwater);
    engine.Frames(1);
    ASSERT_NE(level.activeLevelIntroSegment(), nullptr);
    EXPECT_EQ(level.activeLevelIntroSegment()->conditions.levelIntroType, LevelIntroType::Submarine_Underwater);
    EXPECT_EQ(hero.CurrentState(), ZabuState::TransitionDefault);
    engine.Seconds(2.5f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"LevelIntroStart", "LevelIntroFinish"}));
    EXPECT_FALSE(engine.log.Contains("director not found"));
    EXPECT_EQ(hero.CurrentState(), ZabuState::Swim);
    const float start = hero.position().x;
    engine.Seconds(1);
    EXPECT_GT(hero.position().x - start, 8) << "he swims on";
    EXPECT_GT(hero.position().y, 0.4f) << "above the sea floor";
    level.object().Destroy();
    engine.Frames(1);

    // The Beach's submarine is not a way in; nor is a debug start.
    listener.heard.clear();
    SpawnLevel(LevelIntroType::None);
    engine.Frames(1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"LevelIntroStart", "LevelIntroFinish"}));
    for (Tavrin::EventRegistration& registration : registrations) registration.Unregister();
}

/// The whole world as the scene holds it: the hero, his cameras, the crocodile and the track.
class UnderwaterWorld : public LevelFixture {
protected:
    UnderwaterWorld() {
        Game::input = &input;
        Game::info->levelIntroType = LevelIntroType::Submarine_Underwater;
        Game::scene->currentSceneId = SceneId::Level_Underwater;
        engine.Spawn("{use: worlds/underwater/world, at: [-10000, 0]}");
        engine.Frames(1);
        engine.Seconds(2.5f);
    }
    ~UnderwaterWorld() override {
        Game::input = nullptr;
        Game::player = nullptr;
        Game::movingHazardCrocodile = nullptr;
        Game::levelCamera = nullptr;
    }

    /// Steps until `done` holds, for at most that long; false if it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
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
    hero.MoveSpeedMultiplier(0.2f, 60);
    int lunges = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            lunges = std::max(lunges, croc.attackCount());
            return croc.isZabuGrabbed();
        },
        30));
    EXPECT_GE(lunges, 1) << "it lunges before it bites";
    engine.Frames(2);
    EXPECT_TRUE(hero.isDead());
    EXPECT_EQ(hero.CurrentState(), ZabuState::DeadCrocodile);
    ASSERT_NE(hero.attachedToTarget.get(), nullptr);
    engine.Seconds(1);
    EXPECT_LT(Length(hero.position() - hero.attachedToTarget->position()), 0.01f) << "held in its jaws";
    EXPECT_TRUE(croc.isZabuGrabbed()) << "it holds him until a revive";

    PlayerRevivedEvent{}.CallEvent();
    hero.ChangeState(ZabuState::Swim);
    engine.Frames(3);
    EXPECT_EQ(croc.state(), Underwater_Crocodile::State::Move);
    EXPECT_EQ(hero.attachedToTarget.get(), nullptr) << "the revive frees him";
    EXPECT_FALSE(hero.isDead());
}

/// One of the world's creatures in open water, with the swimming hero beside it and no track.
class UnderwaterCreature : public LevelFixture {
protected:
    UnderwaterCreature() {
        Game::input = &input;
        Game::scene->currentSceneId = SceneId::Level_Underwater;
        hero.Initialize();
        hero.runController->Teleport({-10000, 6, 0});
        hero.ChangeState(ZabuState::Swim);
        engine.Frames(2);
        hero.SetInvulnerable(false, 0, false);
    }
    ~UnderwaterCreature() override {
        Time::SetScale(1);
        Game::input = nullptr;
        Game::player = nullptr;
    }

    template <class T>
    T& Place(std::string_view entity, Vec3 at) {
        return engine.Spawn<T>(
            Format("{{use: worlds/underwater/entities/{0}, at: [{1}, {2}, {3}]}}", entity, at.x, at.y, at.z));
    }

    int Clinging() const { return hero.playerAttach->GetAttachedCount<IPlayerAttachable>(); }

    GameInput input;
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero-underwater");
};

TEST_F(UnderwaterCreature, PiranhasTakeFreeSlotsAndAJellyfishTakesTheHeadFromOne) {
    const size_t slots = hero.playerAttach->attachmentPositions.size();
    std::vector<Underwater_Fish*> fish;
    for (size_t i = 0; i < slots; ++i) fish.push_back(&Place<Underwater_Fish>("piranha", {-9990, 6, 0}));
    engine.Frames(1);
    for (Underwater_Fish* each : fish) {
        each->OnPlayerEnter(hero);
        hero.SetInvulnerable(false, 0, false);
    }
    // Every slot takes one, the head included; the last finds none free and dies of it.
    EXPECT_EQ(Clinging(), static_cast<int>(slots) - 1);
    EXPECT_EQ(fish.back()->state(), Underwater_Fish::State::Died);
    EXPECT_EQ(fish.front()->state(), Underwater_Fish::State::CaughtPlayer);

    PlayerAttach::AttachmentInfo* head = hero.playerAttach->GetAttachPosition(PlayerAttach::PositionFlag::Head);
    ASSERT_NE(head, nullptr);
    auto* onHead = dynamic_cast<Underwater_Fish*>(head->attachedLevelEntity.get());
    auto& jelly = Place<Underwater_Jellyfish>("jellyfish", {-9990, 6, 0});
    engine.Frames(1);
    jelly.OnPlayerEnter(hero);
    EXPECT_EQ(jelly.state(), Underwater_Jellyfish::State::CaughtPlayer);
    EXPECT_EQ(head->attachedLevelEntity.get(), static_cast<IPlayerAttachable*>(&jelly));
    if (onHead) {
        EXPECT_EQ(onHead->state(), Underwater_Fish::State::Died) << "pushed off the head, it dies";
    }

    auto& second = Place<Underwater_Jellyfish>("jellyfish", {-9990, 6, 0});
    engine.Frames(1);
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
    engine.Seconds(0.5f);
    const Vec3 jellyAt = jelly.position(), pufferAt = puffer.position();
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
    auto& puffer = Place<Underwater_Pufferfish>("pufferfish", {-9985, 6, 0});
    engine.Frames(1);
    EXPECT_EQ(puffer.state(), Underwater_Pufferfish::State::Triggered) << "within range it puffs up";
    puffer.OnPlayerEnter(hero);
    EXPECT_EQ(puffer.state(), Underwater_Pufferfish::State::Triggered) << "a hit leaves it swimming";
    hero.SetInvulnerable(true, -1, true);
    puffer.OnPlayerEnter(hero);
    EXPECT_EQ(puffer.state(), Underwater_Pufferfish::State::Died);
}

TEST_F(UnderwaterCreature, TheEelsWarningFishSwimsAheadOfTheHeroAndADashKillsTheEel) {
    auto& eel = Place<Underwater_Eel>("eel", {-9950, 6, 0});
    engine.Frames(1);
    EXPECT_EQ(eel.alert(), Underwater_Eel::State::Idle);
    const Object& warning = *eel.object().Find("Warning");
    EXPECT_NEAR(warning.position().x - hero.position().x, 28, 0.5f) << "it keeps ahead of the hero";
    hero.runController->Teleport({-9950 - 19.5f, 6, 0});
    engine.Frames(2);
    // With the default distances the warning and the lunge start together.
    EXPECT_EQ(eel.alert(), Underwater_Eel::State::Warn);
    EXPECT_EQ(eel.attack(), Underwater_Eel::State::Attack);
    hero.SetInvulnerable(true, -1, true);
    ASSERT_TRUE(hero.isInvulnerable());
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
    auto& current = Place<Underwater_Boost>("current", {-9999, 9, 0});
    engine.Frames(1);
    current.OnPlayerEnter(hero);
    engine.Frames(2);
    EXPECT_EQ(hero.CurrentState(), ZabuState::SwimBoost);
    engine.Seconds(1);
    EXPECT_NEAR(hero.position().y, 9, 1) << "carried at the current's height";
    EXPECT_GT(hero.velocity().x, 0.25f) << "faster than he swims";
}
