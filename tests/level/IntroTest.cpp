/*
 * Tests how a run opens: which intro segment the track picks for each way in, which events it
 * sends, and whether the hero ends up running. The fixture sets up input, menu music, a hero and a
 * listener that writes down four opening events. Each test spawns a track with an intro type,
 * gives it one frame to choose its segment, then lets time pass and compares the list, the hero's
 * state and his progress.
 */
#include <gmock/gmock.h>

#include "characters/hero/PlayerZabu.h"
#include "engine/audio/MusicPlayer.h"
#include "game/GameInput.h"
#include "game/audio/MusicManager.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

namespace {

/// Notes the run's opening events in the order they come.
struct IntroListener : Component {
    void OnGameStart(GameStartRunEvent&) { heard.push_back("GameStartRun"); }
    void OnIntroStart(LevelIntroStartEvent&) { heard.push_back("LevelIntroStart"); }
    void OnPlayerStart(PlayerStartRunEvent&) { heard.push_back("PlayerStartRun"); }
    void OnFinish(LevelIntroFinishEvent&) { heard.push_back("LevelIntroFinish"); }
    std::vector<std::string> heard;
};

}  // namespace

class Intro : public LevelFixture {
protected:
    // The members are initialised before this body runs, so the hero is already spawned when the
    // input and the music are set up.
    Intro() {
        Game::input = &input;
        // The menu's music, which the intro fades out.
        engine.Spawn<MusicManager>("use: audio/managers").Initialize();
        // The game intro's test relies on this track: it expects a position above 0 while waiting
        // and 0 once the intro has faded it.
        Game::music->Play(MusicManager::TrackId::Menu);
        listener = &Object::Create("Listener").AddComponent<IntroListener>();
        // Each registration keeps the listener's pointer, so the listener has to be created first.
        registrations = {GameStartRunEvent::Register<&IntroListener::OnGameStart>(listener),
                         LevelIntroStartEvent::Register<&IntroListener::OnIntroStart>(listener),
                         PlayerStartRunEvent::Register<&IntroListener::OnPlayerStart>(listener),
                         LevelIntroFinishEvent::Register<&IntroListener::OnFinish>(listener)};
    }
    // Runs before the inherited engine is torn down, so the handlers are gone before the listener
    // they point to.
    ~Intro() override {
        for (Tavrin::EventRegistration& registration : registrations) registration.Unregister();
    }

    LevelSegmentController& SpawnJungle(LevelIntroType type) { return SpawnTrack("jungle", type); }

    GameInput input;
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
    IntroListener* listener = nullptr;
    std::vector<Tavrin::EventRegistration> registrations;
};

TEST_F(Intro, TheGameIntroWaitsForPlayThenStartsTheRunAtItsCue) {
    Game::save->userSettings.tutorialCompleted = true;
    LevelSegmentController& level = SpawnJungle(LevelIntroType::GameIntro);
    engine.Frames(1);
    ASSERT_NE(level.activeLevelIntroSegment(), nullptr);
    EXPECT_EQ(level.activeLevelIntroSegment()->conditions.levelIntroType, LevelIntroType::GameIntro);
    EXPECT_EQ(hero.CurrentState(), ZabuState::Idle);
    EXPECT_NEAR(hero.position().x, -10000 + 8, 0.01) << "on the start mark";

    // The empty list after three seconds shows that time alone does not start the run.
    engine.Seconds(3);
    EXPECT_TRUE(listener->heard.empty()) << "it waits as long as no one presses play";
    EXPECT_GT(MusicPlayer::position(), 0) << "the menu's music plays";

    // Stands in for pressing play. Two frames bring only the first two events; the player's start
    // and the finish come later, within the next 1.5 seconds.
    Game::info->isRunStart = true;
    engine.Frames(2);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"GameStartRun", "LevelIntroStart"}));
    engine.Seconds(1.5f);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"GameStartRun", "LevelIntroStart", "PlayerStartRun", "LevelIntroFinish"}));
    EXPECT_NE(hero.CurrentState(), ZabuState::Idle);
    EXPECT_EQ(MusicPlayer::position(), 0) << "it fades the menu's music out";
}

TEST_F(Intro, EveryWayIntoTheJungleHasItsOwnIntroThatHandsOver) {
    for (const LevelIntroType type : {LevelIntroType::FallFromSky, LevelIntroType::Rocket, LevelIntroType::WarpGate,
                                      LevelIntroType::JumpOutOfWater}) {
        // One listener and one hero serve the whole loop, so the events of the previous way in
        // must be dropped.
        listener->heard.clear();
        LevelSegmentController& level = SpawnJungle(type);
        engine.Frames(1);
        ASSERT_NE(level.activeLevelIntroSegment(), nullptr) << EnumName(type);
        EXPECT_EQ(level.activeLevelIntroSegment()->conditions.levelIntroType, type);
        EXPECT_EQ(hero.CurrentState(), ZabuState::TransitionDefault) << EnumName(type);
        engine.Seconds(1.5f);
        // The whole list is compared, so a GameStartRun or PlayerStartRun here would fail the
        // test. Those two belong to the game intro, where play is pressed.
        EXPECT_EQ(listener->heard, (std::vector<std::string>{"LevelIntroStart", "LevelIntroFinish"})) << EnumName(type);
        EXPECT_FALSE(engine.log.Contains("director not found")) << EnumName(type);
        // The old track goes, and a frame passes, before the next one is spawned at the same
        // start.
        level.object().Destroy();
        engine.Frames(1);
    }
}

TEST_F(Intro, AfterTheCueTheHeroRunsOnTheJunglesGround) {
    Game::save->userSettings.tutorialCompleted = true;
    LevelSegmentController& level = SpawnJungle(LevelIntroType::GameIntro);
    engine.Frames(1);
    Game::info->isRunStart = true;
    engine.Seconds(1.5f);
    // Measured only after the intro's 1.5 seconds, so the distance is all running: more than 15
    // units in 2 seconds is over 7.5 a second.
    const float start = hero.position().x;
    engine.Seconds(2);
    EXPECT_GT(hero.position().x - start, 15) << "he runs";
    EXPECT_NEAR(hero.position().y, 0, 0.05) << "on the clearing's ground";
    EXPECT_TRUE(hero.runController->collidingWithGround());
    EXPECT_FALSE(hero.isDead());
    EXPECT_GE(level.segmentsActive().size(), 2u) << "the track is laid ahead of him";
}

TEST_F(Intro, EveryWayOntoTheBeachHasItsIntroAndLeavesHimRunningOnTheSand) {
    // The sea and the crab pool are spawned once, outside the loop, and serve all three tracks.
    engine.Spawn("{at: [-10000, -1.6], use: level/water, Beach_WaterHeightController: {}}");
    engine.Spawn("{use: level/pools, LevelObjectPooler: {crab: {levelObject: worlds/beach/entities/crab}}}");
    // None is tested like the others: it too must yield an intro segment, one whose own type is
    // None.
    for (const LevelIntroType type :
         {LevelIntroType::Submarine_Beach, LevelIntroType::WarpGate, LevelIntroType::None}) {
        SCOPED_TRACE(EnumName(type));
        listener->heard.clear();
        auto& level = SpawnTrack("beach", type);
        engine.Frames(1);
        ASSERT_NE(level.activeLevelIntroSegment(), nullptr);
        EXPECT_EQ(level.activeLevelIntroSegment()->conditions.levelIntroType, type);
        engine.Seconds(2.5f);
        // Asks only that the finish was heard, whatever other events came with it, unlike the
        // jungle's test, which fixes the whole list.
        EXPECT_THAT(listener->heard, testing::Contains("LevelIntroFinish"));
        EXPECT_FALSE(engine.log.Contains("director not found"));
        // Taken after the intro's 2.5 seconds, so the next second has to bring more than 6 units
        // by running alone.
        const float start = hero.position().x;
        engine.Seconds(1);
        EXPECT_GT(hero.position().x - start, 6) << "he runs";
        EXPECT_FALSE(hero.isDead());
        level.object().Destroy();
        engine.Frames(1);
    }
}
