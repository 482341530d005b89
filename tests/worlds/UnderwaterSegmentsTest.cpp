#include "engine/base/Format.h"
#include "engine/physics/Physics.h"
#include "level/SegmentRun.h"

/// A mortal hero swims one of the Underwater world's plain segments alone, as a careful player would: he keeps to the
/// open water nearest mid-water a little way ahead, and strokes up toward it when he has sunk below it.
class UnderwaterSegment : public SegmentRun {
protected:
    UnderwaterSegment()
        : SegmentRun("underwater",
                     "{use: level/pools, LevelObjectPooler: {pufferfish: {levelObject: "
                     "worlds/underwater/entities/pufferfish}}}",
                     "characters/zabu/hero-underwater") {
        Game::scene->currentSceneId = SceneId::Level_Underwater;
    }

    static bool isOpen(float x, float y, float ahead) {
        constexpr LayerMask solid{Layer::Default, Layer::Ground};
        for (const float dy : {-1.1f, -0.5f, 0.0f, 0.8f, 1.6f}) {
            if (Physics::Raycast({x - 1, y + dy, 0}, kRight, ahead + 1, solid, Triggers::Ignore)) return false;
        }
        return true;
    }

    /// False if he dies before he is past `end`.
    bool SwimThrough(std::string_view segment, float end) {
        LaySegment(segment);
        StartAt(1, 6, ZabuState::Swim);
        bool cleared = false;
        int sinceStroke = 0;
        for (int step = 0; step < 60 * 20 && !cleared; ++step) {
            const Vec3 at = hero.positionCenter();
            const float ahead = std::max(hero.velocity().x * 60, 6.0f) * kLookAhead;
            float target = kCruise;
            for (float offset = 0; offset < 9; offset += 0.5f) {
                if (kCruise + offset < 16 && isOpen(at.x, kCruise + offset, ahead)) {
                    target = kCruise + offset;
                    break;
                }
                if (kCruise - offset > 1.2f && isOpen(at.x, kCruise - offset, ahead)) {
                    target = kCruise - offset;
                    break;
                }
            }
            input.flags = GameInput::Flag::Up;
            if (target > at.y + kStrokeRise && hero.velocity().y < 0 && ++sinceStroke > 4) {
                input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down);
                sinceStroke = 0;
            }
            engine.Frames(1);
            if (hero.isDead()) break;
            cleared = hero.position().x > -10000 + end;
        }
        ClearSegments();
        return cleared;
    }

    static constexpr float kCruise = 8;
    static constexpr float kLookAhead = 0.5f;
    static constexpr float kStrokeRise = 1.5f;  ///< He strokes only once he has sunk this far below where he aims.
};

// The segments that this swimmer gets through unhurt at the start of a run and at its fastest. The rest (the
// tighter columns, the rockfalls) ask for timing that his simple rule does not have.
TEST_F(UnderwaterSegment, ACarefulSwimmerClearsTheOpenerSegmentsAtTheSlowestAndFastestSpeeds) {
    const std::pair<const char*, float> segments[] = {
        {"p01-drift", 40},         {"p02-reef-hump", 40},     {"p05-rock-garden", 50},      {"p06-gate", 40},
        {"p10-rock-field", 50},    {"p11-channel", 50},       {"p21-first-rocks", 45},      {"p22-piranha-pair", 45},
        {"p23-jelly-column", 40},  {"p24-puffer-school", 50}, {"p25-current", 55},          {"p26-eel-hole", 50},
        {"p27-squid-circles", 55}, {"p28-shipwreck", 60},     {"p30-clinger-gauntlet", 55}, {"p31-eel-and-pillars", 50},
        {"p32-squid-forward", 50},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const auto& [segment, end] : segments) {
            SCOPED_TRACE(Format("{0} at {1}", segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            EXPECT_TRUE(SwimThrough(segment, end))
                << "died at " << hero.position().x + 10000 << ", " << hero.position().y;
        }
}
