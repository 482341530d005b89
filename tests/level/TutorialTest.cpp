#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "level/intro/LevelTutorial.h"
#include "services/RemoteConfigManager.h"

class Tutorial : public LevelFixture {
protected:
    Tutorial() {
        Game::input = &input;
        Game::save->userSettings.tutorialCompleted = false;
    }
    ~Tutorial() override {
        Game::input = nullptr;
        Game::player = nullptr;
    }

    /// Moves the hero, and so the view, on to x.
    void MoveHeroTo(float x) {
        while (hero.position().x < x) {
            hero.runController->Teleport(hero.position() + Vec3(std::min(2.0f, x - hero.position().x), 0, 0));
            engine.Frames(1);
        }
    }

    void Act(PlayerZabuAction action) { PlayerZabuActionEvent{.action = action, .player = &hero}.CallEvent(); }
    void Reach(TutorialId id) { PlayerTutorialEvent{.tutorialId = id}.CallEvent(); }

    GameInput input;
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
    LevelSegmentController& level = engine.Spawn<LevelSegmentController>("{use: worlds/jungle/level, at: [-10000, 0]}");
    LevelTutorialController& tutorial = *level.GetComponent<LevelTutorialController>();
};

TEST_F(Tutorial, AFirstRunLaysEachStepUntilItIsDoneAndShowsItForASecond) {
    engine.Frames(1);
    PlayerStartRunEvent{}.CallEvent();
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::Start);
    EXPECT_FALSE(hero.isDashingEnabled);

    MoveHeroTo(-9965);  // The step's segment comes into view, but he has not reached its trigger.
    ASSERT_EQ(level.segmentsActive().size(), 2u);
    for (const LevelSegment* segment : level.segmentsActive()) {
        if (!segment->conditions.intro()) {
            EXPECT_EQ(segment->name(), "tutorial-jump");
        }
    }

    Act(PlayerZabuAction::Jump);  // Before the step begins: it does not count.
    Reach(TutorialId::GameJump);
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::GameJump);
    for (int i = 0; i < 3; ++i) {
        engine.Frames(2);
        Act(PlayerZabuAction::Jump);
        Reach(TutorialId::GameJump);  // Another copy of the same trigger changes nothing.
    }
    engine.Frames(30);
    EXPECT_EQ(tutorial.requestSegment, TutorialId::GameJump) << "the prompt stays up for a whole second";
    engine.Frames(40);
    EXPECT_EQ(tutorial.requestSegment, TutorialId::GameJumpPlatform);

    MoveHeroTo(-9700);
    EXPECT_EQ(level.lastPlacedsegment()->name(), "tutorial-jump-platform");
}

// A glide counts once he has been in it for over 0.4 s, the time before the lesson began included; a shorter one does
// not count at all.
TEST_F(Tutorial, AGlideCountsOnceHeHasBeenGlidingForOverFourTenthsOfASecond) {
    engine.Frames(1);
    PlayerStartRunEvent{}.CallEvent();
    hero.runController->Teleport(hero.position() + Vec3(0, 60, 0));
    const auto endGlide = [&] {
        hero.ForceState(ZabuState::Fall);
        engine.Frames(1);
    };
    const auto glide = [&](float seconds) {
        hero.ForceState(ZabuState::Glide);
        engine.Seconds(seconds);
        endGlide();
    };

    tutorial.RequestLevelSegment(TutorialId::GameGlide);  // The lessons before it are behind him.
    hero.ForceState(ZabuState::Glide);
    engine.Seconds(0.3f);
    Reach(TutorialId::GameGlide);  // He glides into the lesson.
    engine.Seconds(0.15f);
    endGlide();
    glide(0.35f);
    glide(0.5f);
    engine.Seconds(0.3f);
    EXPECT_EQ(tutorial.requestSegment, TutorialId::GameGlide) << "two glides so far: the 0.35 s one is too short";
    glide(0.5f);
    engine.Frames(2);
    EXPECT_EQ(tutorial.requestSegment, TutorialId::GameDashFillMeter);
}

// The repeat question waits for the player's next day, on his own clock: nine hours ahead of UTC, a stop in the
// morning by UTC is yesterday once his night is over, though by UTC it is still the same day.
TEST_F(Tutorial, TheRepeatQuestionComesOnThePlayersOwnNextDay) {
    ASSERT_TRUE(Files::Write(Application::dataFolder() / "RemoteConfig.yaml", "askRepeatTutorial: 1\n"));
    engine.Spawn("PlatformServicesUpdater: {}");
    engine.Spawn<RemoteConfigManager>("RemoteConfigManager: {}").Initialize();
    engine.Frames(2);
    Game::save->userSettings.lastTimeStopTutorial = DateTime::Utc(2026, 3, 5, 10, 0);
    ManualClock clock(DateTime::Utc(2026, 3, 5, 14, 0), "JST-9");
    EXPECT_FALSE(level.shouldAskRepeatTutorial()) << "11 at night, the same day";
    clock.Set(DateTime::Utc(2026, 3, 5, 20, 0));
    EXPECT_TRUE(level.shouldAskRepeatTutorial()) << "5 in the morning of his next day, and still the 5th by UTC";
}

TEST_F(Tutorial, ACompletedTutorialOrAChampionRunHasNone) {
    Game::SetGameMode(GameMode::Champion);
    engine.Frames(1);
    PlayerStartRunEvent{}.CallEvent();
    EXPECT_TRUE(Game::save->userSettings.tutorialCompleted);
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::None);
    Game::SetGameMode(GameMode::Adventure);

    MoveHeroTo(-9800);
    for (const LevelSegment* segment : level.segmentsActive())
        EXPECT_FALSE(segment->conditions.Has(LevelSegmentCondition::Flag::Tutorial));
}

TEST_F(Tutorial, SwitchingItOffInTheSettingsStopsItAndStartsTheRun) {
    engine.Frames(1);
    PlayerStartRunEvent{}.CallEvent();
    Reach(TutorialId::GameJump);
    int finishes = 0;
    struct Counter : Component {
        void OnFinish(LevelIntroFinishEvent&) { ++*count; }
        int* count = nullptr;
    };
    Counter& counter = Object::Create("Counter").AddComponent<Counter>();
    counter.count = &finishes;
    Tavrin::EventRegistration registration = LevelIntroFinishEvent::Register<&Counter::OnFinish>(&counter);

    Game::save->userSettings.tutorialCompleted = true;
    engine.Seconds(0.6f);
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::None);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(hero.isDashingEnabled);
    EXPECT_TRUE(hero.isTrackingDistance);
    EXPECT_FALSE(Game::save->userSettings.lastTimeStopTutorial.isNever());
    registration.Unregister();
}

// A lesson begins only at the trigger of the one asked for. A death after the dash lesson restarts the game, and the
// next run teaches from the jump again: the track laid before it holds no later lesson, and a later lesson's trigger
// starts nothing, so "Fill the power bar once more!" never comes before the bar has been shown.
TEST_F(Tutorial, ARunAfterADeathTeachesFromTheJumpAndNoLaterLessonComesFirst) {
    engine.Frames(1);
    PlayerStartRunEvent{}.CallEvent();
    Reach(TutorialId::GameDash);
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::Start) << "the dash was not asked for";
    Reach(TutorialId::GameJump);
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::GameJump);

    // On to where the dash has just been taught and the next lesson is laid.
    tutorial.RequestLevelSegment(TutorialId::GameDashFillMeterAgain);
    MoveHeroTo(-9800);
    ASSERT_EQ(level.lastPlacedsegment()->name(), "tutorial-dash-fill-again");

    // He dies, and the game restarts: the menu's track is laid before the next run starts.
    level.Initialize();
    MoveHeroTo(hero.position().x + 60);
    for (const LevelSegment* segment : level.segmentsActive()) {
        EXPECT_FALSE(segment->conditions.Has(LevelSegmentCondition::Flag::Tutorial)) << segment->name();
    }
    PlayerStartRunEvent{}.CallEvent();
    Reach(TutorialId::GameDashFillMeterAgain);
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::Start);
    Reach(TutorialId::GameJump);
    EXPECT_EQ(tutorial.activeTutorial, TutorialId::GameJump);
}
