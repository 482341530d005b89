#include "dev/play/Bot.h"

#include <algorithm>
#include <cctype>

#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Controls.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPanel.h"
#include "ui/hud/UITutorials.h"

namespace {

constexpr LayerMask kStandOn{Layer::Default, Layer::Ground, Layer::GroundTraversable};
constexpr int kFramesBetweenStarts = 90;
constexpr int kFramesToStall = 3 * 60;
constexpr float kProgress = 0.5f;   ///< That far past the farthest point, he is getting on.
constexpr float kFreshStart = 100;  ///< That far behind it, he has started a new world or a new run.
constexpr int kJumpFrames = 14;
constexpr float kLookAheadSeconds = 0.35f;
constexpr float kFallDepth = 15;    ///< Below where he last stood.
constexpr int kFramesOfGrace = 60;  ///< After a rescue, before the next.
constexpr float kSwimLookAheadSeconds = 1;
constexpr float kSwimCruise = 7;  ///< The height a swimmer keeps to when nothing is in the way.
constexpr int kFramesBetweenStrokes = 8;
constexpr int kGlideFrames = 70;  ///< A lesson asks for glides of more than 0.4 s.
constexpr int kFramesBetweenActs = 20;
constexpr float kHighEnough = 3;  ///< For the lesson that asks him to dive down from high up.

PlayableCharacter* Hero() {
    PlayerZabu* player = Game::player.get();
    if (!player || !player->object().activeInHierarchy()) return nullptr;
    return player;
}

bool isSwimming() {
    const PlayerZabu* player = Game::player.get();
    return player && player->isSwimming();
}

bool isRunning() {
    return Game::info && Game::info->isRunActive && Hero();
}

/// The words of a name such as "ButtonPlay", "BTN_Start" or "continue-run", in lower case.
std::vector<std::string> WordsOf(std::string_view name) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = name[i];
        const bool startsWord = std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
        if (!std::isalnum(c) || startsWord) words.emplace_back();
        if (std::isalnum(c)) words.back() += static_cast<char>(std::tolower(c));
    }
    std::erase(words, "");
    return words;
}

/// How readily a careless player taps a control of that name: 0 for one that carries the run on, up to 2 for one that
/// starts it over; none for one that does neither.
std::optional<int> StartingRank(std::string_view name) {
    constexpr std::string_view kWordsOfStarting[][4] = {
        {"revive", "resume"}, {"continue", "play", "start", "run"}, {"again", "restart"}};
    std::optional<int> best;
    for (const std::string& word : WordsOf(name)) {
        for (int rank = 0; rank < int(std::size(kWordsOfStarting)); ++rank) {
            if (std::ranges::find(kWordsOfStarting[rank], word) != std::end(kWordsOfStarting[rank]))
                best = std::min(best.value_or(rank), rank);
        }
    }
    return best;
}

/// A control on the screen that looks as if it starts or resumes a run, by its name or by the action that it sends.
/// One that carries a run on comes before one that starts it over.
Control* FindStartControl() {
    Control* found = nullptr;
    int foundRank = 0;
    for (Control* control : Scene::FindComponents<Control>()) {
        if (!Hands::CanPress(*control)) continue;
        const UIButton* button = control->GetComponent<UIButton>();
        std::optional<int> rank = StartingRank(control->object().name());
        if (const auto byAction = button ? StartingRank(EnumName(button->inputAction)) : std::nullopt)
            rank = std::min(rank.value_or(*byAction), *byAction);
        if (rank && (!found || *rank < foundRank)) {
            found = control;
            foundRank = *rank;
        }
    }
    return found;
}

/// A control that answers the question on the screen, such as the age asked at the first start.
Control* FindAnswerControl() {
    for (Control* control : Scene::FindComponents<Control>()) {
        const UIButton* button = control->GetComponent<UIButton>();
        if (Hands::CanPress(*control) && button && button->inputAction == InputAction::Generic_Submit) return control;
    }
    return nullptr;
}

/// Once the lessons are over, a full meter is there to be used.
bool isDashReady() {
    return Game::save && Game::save->userSettings.tutorialCompleted && Game::info && Game::info->canDash();
}

/// The first run's lesson whose prompt is shown.
TutorialId Lesson() {
    return UI::tutorials && UI::tutorials->isVisible ? UI::tutorials->activeTutorial() : TutorialId::None;
}

}  // namespace

std::string PlayBot::DescribeScreen() {
    const UIPanel* panel = UI::menu ? UI::menu->activePanel() : nullptr;
    const PlayableCharacter* hero = Hero();
    std::string text =
        Format("screen {0}, {1}{2}{3}{4}{5}{6}in {7}; controls:", panel ? panel->typeName() : "none",
               Application::wantsToQuit() ? "quitting, " : "", Game::isPaused() ? "paused, " : "",
               Game::isRestarting ? "restarting, " : "", Game::scene && Game::scene->isLoading() ? "loading, " : "",
               isRunning() ? "running, " : "", hero && hero->isDead() ? "dead, " : "",
               Game::scene ? EnumName(Game::scene->currentSceneId) : "no world");
    for (Control* control : Scene::FindComponents<Control>()) {
        if (!Hands::CanPress(*control)) continue;
        const UIButton* button = control->GetComponent<UIButton>();
        text += Format(" {0}{1}", control->object().name(),
                       button ? Format(" ({0})", EnumName(button->inputAction)) : std::string());
    }
    return text;
}

void PlayBot::Drive(Hands& hands) {
    Watch();
    PlayableCharacter* hero = Hero();
    if (!isRunning() || hero->isDead()) {
        Hold(false);
        StartRun(hands);
        return;
    }
    framesIdle = 0;
    Steer(*hero);
}

void PlayBot::Watch() {
    PlayableCharacter* hero = Hero();
    const bool isDead = hero && hero->isDead();
    if (isDead && !wasDead) ++deaths;
    wasDead = isDead;
    if (hero && isRunning() && !isDead) Rescue(*hero);
}

void PlayBot::StartRun(Hands& hands) {
    ++framesIdle;
    if (hands.isBusy() || framesIdle % kFramesBetweenStarts != 0) return;
    if (Control* start = FindStartControl()) {
        hands.Press(*start);
    } else if (Control* answer = FindAnswerControl()) {
        hands.Press(*answer);
    } else {
        hands.Tap({0.5f, 0.4f});
    }
}

void PlayBot::Steer(PlayableCharacter& hero) {
    if (isSwimming()) return SteerSwimming(hero);
    if (FollowLesson(hero)) return;
    const Vec3 at = hero.object().position();
    const float speed = std::max(hero.velocity().x * 60, 3.0f);
    const float ahead = speed * kLookAheadSeconds;
    const bool isGrounded = hero.controller().collidingWithGround();

    const auto groundBelow = [&](float x, float depth) {
        return Physics::Raycast(at + Vec3(x, 2, 0), kDown, depth, kStandOn, Triggers::Ignore).has_value();
    };
    const auto wall = Physics::Raycast(at + Vec3(0, 0.6f, 0), kRight, ahead, kStandOn, Triggers::Ignore);
    const bool isWallAhead = wall && wall->normal.x < -0.7f;
    const bool isGapAhead = !groundBelow(ahead, 8);

    if (isGrounded && (isWallAhead || isGapAhead)) {
        Hold(true);
        framesHeld = 0;
    } else if (isGrounded && !isHolding && isDashReady()) {
        // A full meter glows at him, and he dashes as the lessons taught him.
        Flick(Key::SwipeRight);
    } else if (isHolding) {
        // Keep gliding while there is nothing to land on.
        const bool isOverGap = !groundBelow(0, 12);
        const int frames = Lesson() == TutorialId::GameGlide ? kGlideFrames : kJumpFrames;
        if (++framesHeld >= frames && !isOverGap) Hold(false);
    }
}

bool PlayBot::FollowLesson(PlayableCharacter& hero) {
    using Id = TutorialId;
    const Id lesson = Lesson();
    const bool isGrounded = hero.controller().collidingWithGround();
    ++framesSinceAct;
    switch (lesson) {
        case Id::GameJump:
        case Id::GameJumpPlatform: Jump(isGrounded, kJumpFrames); return true;
        case Id::GameJumpDown:
            if (isGrounded) Flick(Key::SwipeDown);
            return true;
        case Id::GameJumpHigh:
            if (!isGrounded && !isHolding && hero.object().position().y > kHighEnough) {
                Flick(Key::SwipeDown);
            } else {
                Jump(isGrounded, kJumpFrames);
            }
            return true;
        case Id::GameDash:
        case Id::GameDashThroughObjects: Flick(Key::SwipeRight); return true;
        default: return false;  // He glides over the gaps, the meter fills and the last words go by as he runs.
    }
}

void PlayBot::Jump(bool isGrounded, int frames) {
    if (isHolding) {
        if (++framesHeld >= frames) Hold(false);
    } else if (isGrounded && framesSinceAct >= kFramesBetweenActs) {
        Hold(true);
        framesHeld = framesSinceAct = 0;
    }
}

void PlayBot::Flick(Key key) {
    if (framesSinceAct < kFramesBetweenActs) return;
    Hold(false);
    Input::Tap(key);
    framesSinceAct = 0;
}

void PlayBot::SteerSwimming(PlayableCharacter& hero) {
    // Each tap is a stroke up, and he sinks between them: keep him in the open water ahead, near mid-water.
    if (isHolding) return Hold(false);
    const Vec3 center = hero.positionCenter();
    const float ahead = std::max(hero.velocity().x * 60, 3.0f) * kSwimLookAheadSeconds;
    const auto blockedAt = [&](float dy) {
        return Physics::Raycast(center + Vec3(0, dy, 0), kRight, ahead, kStandOn, Triggers::Ignore).has_value();
    };
    const bool blockedHere = blockedAt(0) || blockedAt(-1.2f) || blockedAt(1.2f);
    const bool blockedAbove = blockedAt(2.5f) || blockedAt(4.5f);
    // Held up for a while: try the other way round what is ahead, up for a second, then down for one.
    const bool isStuck = framesStalled > kFramesToStall / 3;
    const bool tryUp = (framesStalled / 60) % 2 == 1;
    const bool rise = isStuck ? tryUp : blockedHere ? !blockedAbove : !blockedAbove && center.y < kSwimCruise;
    if (rise && ++framesSinceStroke >= kFramesBetweenStrokes) {
        Hold(true);
        framesSinceStroke = 0;
    }
}

void PlayBot::Rescue(PlayableCharacter& hero) {
    const Vec3 at = hero.object().position();
    // Every world's track begins at the same place: after a trip or a restart, where he got to before and where he
    // stood are of another track, and setting him back there would put him far ahead of this one, where none comes.
    if (at.x < farthest - kFreshStart) {
        farthest = at.x;
        framesStalled = 0;
        groundRecorded = 0;
    }
    // Stalled: no half metre gained on the farthest point reached for a while.
    if (at.x > farthest + kProgress) {
        farthest = at.x;
        framesStalled = 0;
    } else {
        ++framesStalled;
    }
    // Only where he was getting on counts as safe, or a stalled hero would be set back where he stalled.
    const bool isGettingOn = framesStalled < kFramesToStall / 6;
    if (isGettingOn && (hero.controller().collidingWithGround() || (isSwimming() && !hero.isDead()))) {
        groundRecord[groundRecorded++ % groundRecord.size()] = at;
    }
    if (!isInvulnerable) return;
    if (!hero.isInvulnerable()) hero.SetInvulnerable(true, -1, false);
    if (groundRecorded == 0) return;
    const Vec3 safe =
        groundRecord[groundRecorded >= int(groundRecord.size()) ? groundRecorded % groundRecord.size() : 0];
    const bool hasFallen = !isSwimming() && at.y < safe.y - kFallDepth;  // A swimmer may dive that deep.
    if (!hasFallen && framesStalled < kFramesToStall) return;

    ++deaths;
    hero.controller().ResetVelocity();
    hero.controller().MoveTo(safe + Vec3(0, 0.5f, 0));
    framesStalled = framesSinceRescue = 0;
    farthest = safe.x;
}

void PlayBot::Hold(bool isHeld) {
    if (isHeld == isHolding) return;
    isHolding = isHeld;
    Input::SetKey(Key::Hold, isHeld);
}
