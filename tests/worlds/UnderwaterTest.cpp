#include "characters/hero/PlayerZabu.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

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
