#include <gmock/gmock.h>

#include <random>

#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "dev/play/Hands.h"
#include "engine/base/Format.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "support/TestEngine.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIHud.h"
#include "ui/hud/UITutorials.h"

namespace {

using enum TutorialId;

constexpr LayerMask kStandOn{Layer::Default, Layer::Ground, Layer::GroundTraversable};
constexpr float kStep = 1.0f / 60;

/// Counts the run's starts and the hero's deaths.
struct RunWatch : Referent {
    void OnStart(const PlayerStartRunEvent&) { ++starts; }
    void OnAction(const PlayerZabuActionEvent& event) {
        if (event.action != PlayerZabuAction::Died || event.player != Game::player.get()) return;
        if (++deaths == 1) diedAt = Game::player->position();
    }
    Tavrin::EventRegistration startRegistration = PlayerStartRunEvent::Register<&RunWatch::OnStart>(this);
    Tavrin::EventRegistration actionRegistration = PlayerZabuActionEvent::Register<&RunWatch::OnAction>(this);
    int starts = 0, deaths = 0;
    Vec3 diedAt;
};

/// A first-timer at the keys. He does what the prompt on the screen says once he has read it, a human reaction time
/// after it comes up, and again each time he has landed and taken it in; he holds Space to glide until he is down.
/// Between prompts he uses only what he has been taught: a jump at a wall, and at a gap a jump, held once he has been
/// taught to glide.
class Newcomer {
public:
    explicit Newcomer(uint64_t seed) : random(seed) {}

    void Play() {
        now += kStep;
        PlayerZabu* hero = Game::player.get();
        if (!hero) return;
        const bool isGrounded = hero->controller().collidingWithGround();
        const TutorialId prompt =
            UI::tutorials && UI::tutorials->isVisible ? UI::tutorials->activeTutorial() : TutorialId::None;
        if (prompt != shownPrompt) {
            shownPrompt = prompt;
            ReadyAfterReaction();
            if (prompt != None) taught.insert(prompt);
        }
        if (isGrounded && !wasGrounded) {
            if (isHolding) Hold(false);
            ReadyAfterReaction();
        }
        wasGrounded = isGrounded;
        if (isHolding && holdUntilLanding == false && now >= letGoAt) Hold(false);
        if (diveAt && now >= *diveAt) {
            Input::Tap(Key::SwipeDown);
            diveAt.reset();
        }
        if (FollowPrompt(prompt, *hero, isGrounded)) return;
        Reflexes(*hero, isGrounded);
    }

private:
    void ReadyAfterReaction() {
        std::uniform_real_distribution<float> extra(0, 0.1f);
        readyAt = now + 0.3f + extra(random);
    }
    bool isReady() const { return now >= readyAt; }

    void Hold(bool isHeld) {
        Input::SetKey(Key::Hold, isHeld);
        isHolding = isHeld;
    }
    void Tap(float seconds) {
        Hold(true);
        holdUntilLanding = false;
        letGoAt = now + seconds;
        readyAt = kInfinity;
    }
    void HoldToLand() {
        Hold(true);
        holdUntilLanding = true;
        readyAt = kInfinity;
    }
    void Flick(Key key) {
        Input::Tap(key);
        readyAt = now + 0.6f;
    }

    bool FollowPrompt(TutorialId prompt, PlayerZabu& hero, bool isGrounded) {
        if (!isReady()) return prompt != None;
        switch (prompt) {
            case GameJump:
            case GameJumpPlatform:
                if (isGrounded) Tap(0.1f);
                return true;
            case GameJumpDown:
                if (isGrounded) Flick(Key::SwipeDown);
                return true;
            case GameJumpHigh:
                if (isGrounded) {
                    Tap(0.15f);
                    diveAt = now + 0.3f;
                }
                return true;
            case GameGlide:
                if (isGrounded) HoldToLand();
                return true;
            case GameDash:
            case GameDashThroughObjects: Flick(Key::SwipeRight); return true;
            default: return false;
        }
        (void)hero;
    }

    void Reflexes(PlayerZabu& hero, bool isGrounded) {
        if (!isGrounded || isHolding) return;
        const Vec3 at = hero.object().position();
        const float ahead = 12 * 0.3f;
        const bool isGapAhead =
            !Physics::Raycast(at + Vec3(ahead, 2, 0), Vec3(0, -1, 0), 12, kStandOn, Triggers::Ignore).has_value();
        const auto wall = Physics::Raycast(at + Vec3(0, 0.6f, 0), Vec3(1, 0, 0), ahead, kStandOn, Triggers::Ignore);
        const bool isWallAhead = wall && wall->normal.x < -0.7f;
        if (isGapAhead && taught.contains(GameGlide)) return HoldToLand();
        if (isGapAhead || isWallAhead) Tap(0.1f);
    }

    std::mt19937_64 random;
    float now = 0, readyAt = 0, letGoAt = 0;
    std::optional<float> diveAt;
    bool isHolding = false, holdUntilLanding = false, wasGrounded = false;
    TutorialId shownPrompt = None;
    std::set<TutorialId> taught;
};

/// The whole first run's lessons, from the menu to the last prompt, for one seed. True when he got through them in
/// his first run without a death.
struct Outcome {
    bool passed = false;
    std::string story;
};

Outcome PlayLessons(uint64_t seed) {
    TestEngine engine{seed};
    engine.Spawn("use: boot");
    if (!engine.RunUntil([] { return Game::isInitialized; }, 60)) return {false, "no boot"};
    PlayBot bot{false};
    Hands hands;
    RunWatch watch;
    if (!engine.RunUntil(
            [&] {
                bot.Drive(hands);
                hands.Advance();
                return watch.starts == 1;
            },
            60)) {
        return {false, "no run started"};
    }
    bot.LetGo();
    Newcomer newcomer(seed);
    std::vector<std::string> prompts;
    TutorialId last = None;
    bool isAgainBeforeBar = false;
    const bool completed = engine.RunUntil(
        [&] {
            newcomer.Play();
            const TutorialId lesson =
                UI::tutorials && UI::tutorials->isVisible ? UI::tutorials->activeTutorial() : TutorialId::None;
            if (lesson != None && lesson != last && Game::player) {
                const UIHudElement* bar = UI::hud ? UI::hud->GetHudElement(HudLayoutFlag::Dash) : nullptr;
                const bool barShows = UI::hud && UI::hud->isVisible && bar && bar->isVisibleAsked;
                prompts.push_back(
                    Format("{0} at {1:0}{2}", EnumName(lesson), Game::player->position().x, barShows ? " (bar)" : ""));
                // "Fill the power bar once more" speaks of a bar he has seen.
                if (lesson == GameDashFillMeterAgain && !barShows) isAgainBeforeBar = true;
            }
            if (lesson != None) last = lesson;
            return Game::save->userSettings.tutorialCompleted || watch.deaths > 0;
        },
        5 * 60);
    Outcome outcome;
    outcome.passed = completed && watch.deaths == 0 && watch.starts == 1 && !isAgainBeforeBar;
    outcome.story = Format("seed {0}: {1}; prompts {2}", seed, outcome.passed ? "passed" : "failed",
                           testing::PrintToString(prompts));
    if (watch.deaths > 0) outcome.story += Format("; died at {0:0.0}, {1:0.0}", watch.diedAt.x, watch.diedAt.y);
    return outcome;
}

// A first-timer who does what each prompt says when it comes up, with a human's reaction time, gets through every
// lesson of the first run at his first try, in nine seeds of ten at least.
TEST(Newcomer, FollowingEachPromptPassesEveryLessonAtTheFirstTry) {
    int passed = 0;
    std::string stories;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        const Outcome outcome = PlayLessons(seed);
        passed += outcome.passed;
        stories += outcome.story + "\n";
    }
    EXPECT_GE(passed, 9) << stories;
    std::cout << stories;
}

}  // namespace
