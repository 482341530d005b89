#include "characters/hero/PlayerZabu.h"
#include "foundation/events/RunEvents.h"
#include "game/GameInput.h"
#include "level/LevelFixture.h"

/// The hero on one of the Jungle's segments, laid alone at the start of the track.
class JungleSegment : public LevelFixture {
protected:
    JungleSegment() {
        Game::input = &input;
        engine.Spawn("{use: level/pools, LevelObjectPooler: {flower: {levelObject: worlds/jungle/entities/flower}}}");
    }
    ~JungleSegment() override {
        Game::input = nullptr;
        Game::player = nullptr;
    }

    void Lay(std::string_view segment) {
        if (laid) laid->Destroy();
        engine.Frames(1);
        laid = &engine.Spawn(Format("{{use: worlds/jungle/segments/{0}, at: [-10000, 0]}}", segment));
        hero.Initialize();
        hero.runController->Teleport({-10000 + 2, 0, 0});
        hero.ChangeState(ZabuState::Run);
        engine.Frames(2);
    }

    /// A finger down for that many steps, which is a full jump that lets go before he would glide.
    void Press(int steps = 18) {
        input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down);
        input.Set(GameInput::Flag::Up, false);
        liftIn = steps;
    }

    /// Runs until he is past x (from the segment's start), or until he dies; false if he did.
    bool RunPast(float x, const std::function<void()>& eachStep = {}) {
        for (int step = 0; step < 60 * 20; ++step) {
            if (liftIn > 0 && --liftIn == 0) {
                input.Set(GameInput::Flag::Down, false);
                input.Set(GameInput::Flag::Up | GameInput::Flag::Released);
            }
            if (eachStep) eachStep();
            engine.Frames(1);
            input.ClearAtEndOfFrame();
            if (hero.isDead() || hero.position().y < -6) return false;
            if (hero.position().x > -10000 + x) return true;
        }
        return false;
    }

    Object* laid = nullptr;
    int liftIn = 0;
    GameInput input{.flags = GameInput::Flag::Up};
    PlayerZabu& hero = engine.Spawn<PlayerZabu>("use: characters/zabu/hero");
};

TEST_F(JungleSegment, VinesCarryTheHeroOverTheRiver) {
    for (const float speed : {1.0f, 1.7f})
        for (const auto& [segment, jumpAt, end, vines] :
             {std::tuple{"p31-vine-river", 14.5f, 40.0f, 1}, std::tuple{"p32-vine-pair", 11.5f, 50.0f, 2}}) {
            SCOPED_TRACE(Format("{0} at {1}", segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            Lay(segment);
            int swings = 0;
            bool jumped = false, wasSwinging = false;
            EXPECT_TRUE(RunPast(end,
                                [&] {
                                    if (!jumped && hero.position().x + 10000 > jumpAt) {
                                        Press();
                                        jumped = true;
                                    }
                                    if (hero.isSwinging() && !wasSwinging) ++swings;
                                    wasSwinging = hero.isSwinging();
                                    // At the top of the forward swing he lets go, and holds on to glide.
                                    if (hero.isSwinging() && hero.velocity().y < 0.01f && hero.velocity().x > 0)
                                        Press(40);
                                }))
                << "he reaches the far bank, at " << hero.position().x + 10000 << ", " << hero.position().y;
            EXPECT_EQ(swings, vines);
        }
}

// The presses that take a mortal hero through each plain segment at the slowest and the fastest speed it can come at,
// and where he leaves the ground; a segment with ground all the way needs none.
TEST_F(JungleSegment, TheGapsCanBeClearedByJumpingWhereTheBananasSay) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> presses;  ///< Where, and for how many steps: 18 is a full jump, more glides.
        float end;
        float speed = 1;
    };
    const Case cases[] = {
        {"p02-first-gap", {{13.5f, 18}}, 38},
        {"p05-twin-gaps", {{9.5f, 18}, {23, 18}}, 43},
        {"p12-islands", {{7.5f, 18}, {20.5f, 18}, {33.5f, 18}}, 53},
        {"p13-stepping-stone", {{15, 18}, {26, 18}}, 53},
        {"p08-high-road", {{14, 18}, {28.5f, 18}}, 53},
        {"p15-zigzag", {{8.5f, 18}, {17.5f, 18}, {26, 18}, {35.5f, 18}, {44, 18}}, 58},
        {"p26-rock-landing", {{14, 18}, {22, 18}}, 48},
        {"p16-long-leap", {{6, 45}, {16, 45}}, 53, 1.15f},
        {"p25-bee-ledges", {{11, 18}, {22, 18}, {36, 18}}, 53},
        {"p01-stroll", {}, 38},
        {"p06-crate-wall", {{11, 18}}, 38},
        {"p07-flower-lift", {}, 48},
        {"p30-crate-ledges", {}, 43},
        {"p03-ledge", {}, 43},
        {"p04-steps-up", {}, 48},
        {"p09-stairs", {}, 48},
        {"p18-bush-patch", {}, 38},
        {"p20-lianas", {}, 43},
        {"p33-spring-step", {}, 48},
        {"p10-hill", {{24.5f, 18}}, 53},
        {"p11-crate-brink", {{15.5f, 18}, {21, 18}}, 43},
        {"p17-bee-line", {{17.5f, 18}}, 43},
        {"p19-rock-hop", {{11.5f, 18}, {26.5f, 18}}, 43},
        {"p24-croc-river", {{12, 18}, {24.5f, 18}}, 48},
        {"p21-piranha-gap", {{14.5f, 18}}, 43},
        {"p27-piranha-islands", {{8.5f, 18}, {23.5f, 18}, {38.5f, 18}}, 58},
        {"p29-gauntlet", {{19.5f, 18}, {32.5f, 18}}, 53},
    };
    Lay("p08-high-road");
    EXPECT_FALSE(RunPast(53)) << "a gap that no one jumps is a gap";

    // From the start of a run to the fastest of champion mode.
    for (const float fastest : {0.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, fastest > 0 ? fastest : c.speed));
            Game::info->globalSpeedModifierOverride = fastest > 0 ? fastest : c.speed;
            Lay(c.segment);
            size_t next = 0;
            EXPECT_TRUE(RunPast(c.end,
                                [&] {
                                    if (next < c.presses.size() && hero.position().x + 10000 > c.presses[next].first) {
                                        Press(c.presses[next++].second);
                                    }
                                }))
                << "died at " << hero.position().x + 10000 << ", " << hero.position().y;
            engine.Frames(1);
        }
}

// Where a boulder or a log meets the hero depends on when it starts to roll, so these look for a jump that works.
TEST_F(JungleSegment, TheRollersCanBeJumpedAtSomeMoment) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> before;  ///< Fixed presses ahead of the roller.
        float from, to, end;
    };
    const Case cases[] = {
        {"p22-boulder-slope", {}, 26, 50, 58},
        {"p23-log-roll", {}, 20, 46, 53},
        {"p28-boulder-gap", {{17, 18}}, 26, 52, 58},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            bool cleared = false;
            for (float at = c.from; at <= c.to && !cleared; at += 0.5f) {
                Lay(c.segment);
                std::vector<std::pair<float, int>> presses = c.before;
                presses.emplace_back(at, 18);
                size_t next = 0;
                cleared = RunPast(c.end, [&] {
                    if (next < presses.size() && hero.position().x + 10000 > presses[next].first) {
                        Press(presses[next++].second);
                    }
                });
            }
            EXPECT_TRUE(cleared);
        }
}

// A mission's chest pays its clue to a hero who reaches it: on the rise he runs over, or on the ledge he jumps to.
TEST_F(JungleSegment, TheMissionChestsPayTheirClueToTheHeroWhoReachesThem) {
    struct Recorder : Referent {
        void OnProgress(ObjectiveProgressEvent& event) { events.push_back(event.objectiveEvent); }
        std::vector<ObjectiveEvent> events;
        Tavrin::EventRegistration registration = ObjectiveProgressEvent::Register<&Recorder::OnProgress>(this);
    } reports;
    for (const auto& [segment, jumpAt, clue] :
         {std::tuple{"mission-treasure-map", -1.0f, ObjectiveEvent::Pickup_TreasureMapChest},
          std::tuple{"mission-north-pole-ticket", 20.0f, ObjectiveEvent::Pickup_UniqueTreasureChest}}) {
        SCOPED_TRACE(segment);
        Lay(segment);
        reports.events.clear();
        bool pressed = jumpAt < 0;
        EXPECT_TRUE(RunPast(45, [&] {
            if (!pressed && hero.position().x + 10000 > jumpAt) Press(), pressed = true;
        }));
        EXPECT_EQ(std::ranges::count(reports.events, clue), 1);
    }
}
