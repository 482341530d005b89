#include <functional>

#include "characters/hero/PlayerZabu.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "worlds/underwater/UnderwaterCrocodile.h"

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
