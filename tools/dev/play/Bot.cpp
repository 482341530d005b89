#include "dev/play/Bot.h"

#include <optional>

#include <algorithm>
#include <cctype>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PlayerBoar.h"
#include "characters/pets/PlayerKangaroo.h"
#include "characters/pets/PlayerPenguin.h"
#include "data/save/SaveDataSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Controls.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/entities/ObstaclePhysics.h"
#include "level/entities/ObstacleStatic.h"
#include "level/generation/LevelSegmentController.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPanel.h"
#include "ui/hud/UITutorials.h"
#include "worlds/treetops/TreetopsEntities.h"

namespace {

constexpr LayerMask kStandOn{Layer::Default, Layer::Ground, Layer::GroundTraversable};
constexpr int kFramesBetweenStarts = 90;
constexpr int kFramesToStall = 3 * 60;
constexpr float kProgress = 0.5f;   ///< That far past the farthest point, he is getting on.
constexpr float kFreshStart = 100;  ///< That far behind it, he has started a new world or a new run.
constexpr int kJumpFrames = 14;
constexpr float kLookAheadSeconds = 0.35f;
constexpr float kGapDepth = 12;         ///< Nothing to stand on within this below him: he is over a gap.
constexpr float kFallDepth = 15;        ///< Below where he last stood.
constexpr float kFallOutMargin = 1.5f;  ///< Above the height below which the world lets him fall out.
constexpr float kSameSpot = 20;         ///< Set back from this near where he was set back from last.
constexpr float kBounceRise = 0.2f;     ///< Units a step upward: quicker than any slope or step lifts him.
constexpr float kSwimLookAheadSeconds = 1;
constexpr float kSwimCruise = 7;  ///< The height a swimmer keeps to when nothing is in the way.
constexpr float kDiveAbove = 4;   ///< That far above a turtle that waits for him, a swimmer dives down to it.
constexpr int kFramesBetweenStrokes = 8;
constexpr int kGlideFrames = 70;  ///< A lesson asks for glides of more than 0.4 s.
constexpr int kFramesBetweenActs = 20;
constexpr float kHighEnough = 3;  ///< For the lesson that asks him to dive down from high up.
constexpr int kTapFrames = 3;     ///< A tap is let go this soon.
constexpr int kFramesBetweenTaps = 8;
// On the boar, in seconds of its run ahead of its snout: a gap is leapt at its edge, spikes a little before, a wall
// it cannot break as the hero leaps one.
constexpr float kBoarHalfLength = 1;
constexpr float kBoarGapSeconds = 0.08f, kBoarSpikeSeconds = 0.22f, kBoarWallSeconds = 0.35f;
constexpr float kBoarSpikeReach = 1.4f;  ///< How high above its feet spikes are looked for.
/// On the kangaroo: how far ahead its hop is followed, and from what height above the ground it drops for a rebound.
constexpr int kHopLookAheadSteps = 150;
constexpr float kWaterHeight = -1;  ///< A hop that comes down below this has missed the ground.
constexpr float kReboundHeight = 7;
constexpr int kFramesBetweenRebounds = 4 * 60;
constexpr float kPunchReach = 14;

PlayableCharacter* Hero() {
    PlayerZabu* player = Game::player.get();
    if (!player || !player->object().activeInHierarchy()) return nullptr;
    return player;
}

bool isSwimming() {
    const PlayerZabu* player = Game::player.get();
    return player && player->isSwimming();
}

/// On a mount, or flown somewhere by a transition.
bool isCarried() {
    const PlayerZabu* player = Game::player.get();
    return player && (player->isRiding() || player->isTransitioning());
}

/// In the treetops a fall out of the world takes him down to the jungle, and nothing there is stood on but bridges.
bool isAboveTheTreetops() {
    return Game::scene && Game::scene->currentSceneId == SceneId::Level_Treetops;
}

bool isRunning() {
    return Game::info && Game::info->isRunActive && Hero();
}

/// The pet that he rides, where it is one that the bot steers instead of him.
PlayableCharacter* SteeredMount() {
    const PlayerZabu* player = Game::player.get();
    if (!player || !player->isRidingPet()) return nullptr;
    PlayableCharacter* mount = player->attachedToPlayer.get();
    if (!mount || mount->isDead()) return nullptr;
    return dynamic_cast<PlayerBoar*>(mount) || dynamic_cast<PlayerPenguin*>(mount) ? mount : nullptr;
}

/// What the boar smashes by running into it: blocks, slabs, crates.
bool BoarBreaks(const Collider& collider) {
    const LevelEntity* entity = LevelEntity::Of(collider.object());
    if (dynamic_cast<const ObstaclePhysics*>(entity) || dynamic_cast<const ObstacleBoarBlock*>(entity)) return true;
    const auto* world = collider.object().GetComponent<WorldCollider>();
    return world && world->HasFlag(CollisionFlag::Destructable);
}

/// Whether a bed of the spikes that kill a boar lies on its way between `from` and `to`.
bool BoarSpikesBetween(Vec3 feet, float from, float to) {
    std::array<Collider*, 16> found{};
    const Vec3 center{(from + to) / 2, feet.y + kBoarSpikeReach / 2, feet.z};
    const Vec3 extents{std::max(0.05f, (to - from) / 2), kBoarSpikeReach / 2, 1};
    for (const Collider* collider : Physics::OverlapBox(center, extents, found, LayerMask{Layer::Default})) {
        const auto* world = collider->object().GetComponent<WorldCollider>();
        if (world && world->HasFlag(CollisionFlag::HazardBoar)) return true;
    }
    return false;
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

constexpr int kAimSteps = 300;      ///< A flight is followed this many steps ahead.
constexpr float kAimHeadroom = 25;  ///< How far above him something to land on is looked for.
constexpr float kHeroHalfWidth = 0.9f, kHeroHalfHeight = 1;
constexpr float kGoodMargin = 1.5f;     ///< This far inside the edges of what he lands on is as good as the middle.
constexpr int kDiveLeadSteps = 6;       ///< A dive is begun no later than this before he meets what he dives onto.
constexpr float kMostMovedInAStep = 1;  ///< More than that, and it was put somewhere else, as a pool does.

/// What he could come down on, or run into, in the treetops within reach ahead. `seen` holds where each was a frame
/// ago, and then where it is now: a balloon bobs and a hawk flies on, and where each goes is followed from how it
/// moved.
void FindPerches(Vec3 at, float reach, std::vector<Perch>& perches,
                 std::vector<std::pair<const Collider*, Vec3>>& seen) {
    const std::vector<std::pair<const Collider*, Vec3>> before = std::move(seen);
    seen.clear();
    perches.clear();
    std::array<Collider*, 256> found{};
    const float bottom = PlayableCharacter::fallbackDeathHeight;
    const Vec3 center{at.x + reach / 2, (at.y + kAimHeadroom + bottom) / 2, at.z};
    const Vec3 extents{reach / 2 + 2, (at.y + kAimHeadroom - bottom) / 2, 2};
    for (const Collider* solid : Physics::OverlapBox(center, extents, found, kStandOn, Triggers::Ignore)) {
        perches.push_back({solid->bounds(), true, true});
    }
    for (const Collider* collider : Physics::OverlapBox(center, extents, found, LayerMask{Layer::Default})) {
        if (!collider->isTrigger()) continue;
        const LevelEntity* entity = LevelEntity::Of(collider->object());
        if (dynamic_cast<const Treetops_Treetop*>(entity)) {
            perches.push_back({collider->bounds(), true, false, true});
        } else if (const auto* balloon = dynamic_cast<const Treetops_Balloon*>(entity)) {
            const bool isTop = collider == balloon->top();
            perches.push_back({collider->bounds(), isTop, false, isTop});
        } else if (const auto* hawk = dynamic_cast<const Treetops_Hawk*>(entity)) {
            using State = Treetops_Hawk::State;
            if (hawk->currentState() != State::Idle && hawk->currentState() != State::Triggered) continue;
            perches.push_back({collider->bounds(), collider == hawk->back(), false});
        } else if (const auto* fish = dynamic_cast<const Treetops_BalloonFish*>(entity)) {
            if (fish->currentState() != Treetops_BalloonFish::State::Idle) continue;
            perches.push_back({collider->bounds(), collider == fish->balloonTop(), false});
        } else {
            continue;
        }
        Perch& perch = perches.back();
        seen.emplace_back(collider, perch.box.center);
        const auto last = std::ranges::find(before, collider, &std::pair<const Collider*, Vec3>::first);
        if (last == before.end()) continue;
        const Vec3 moved = perch.box.center - last->second;
        if (Length(moved) < kMostMovedInAStep) perch.velocity = moved;
    }
}

/// How he comes down: holding on to glide from the top of his jump, letting go, or diving.
enum class Descent { Glide, Fall, Dive };

/// Where he meets what he comes down on: that far along it from its near edge as it is now, that many steps from now.
struct Touchdown {
    float along = 0;
    int steps = 0;
};

/// Follows him from where he is, coming down as said, to where he meets the top of the perch as it moves. None where
/// he never does, or where something that pushes him off is in the way first.
std::optional<Touchdown> ComeDownOnto(const ZabuRunner& hero, const Perch& perch, Descent descent,
                                      const std::vector<Perch>& perches) {
    const PlayerZabuConfig& tuning = hero.config();
    const bool isDiving = descent == Descent::Dive || hero.isJumpingDown();
    const float gravity = tuning.GetPhysicsConfig(isDiving ? ZabuState::JumpDown : ZabuState::Fall).gravity;
    Vec3 center = hero.positionCenter();
    Vec3 velocity = hero.velocity();
    const bool isDescending = hero.CurrentState() == ZabuState::Fall || hero.isGliding() || isDiving;
    float falling = isDescending ? float(hero.timeFalling) : 0;
    bool isRising = !isDescending && velocity.y > 0;
    if (isDiving) velocity.y = std::min(velocity.y, 0.0f);  // A dive ends the climb of a jump at once.
    for (int step = 1; step <= kAimSteps; ++step) {
        velocity.y += gravity;
        if (isRising) {
            isRising = velocity.y > 0;
        } else {
            if (descent == Descent::Glide && !isDiving) {
                velocity.y = std::max(velocity.y, tuning.GetGlideVelocityForUpgrade(hero.glideUpgrade(), falling));
            }
            falling += Time::kFixedStep;
        }
        const float lastBottom = center.y - kHeroHalfHeight;
        center += velocity;
        for (const Perch& other : perches) {
            // A dive drops him through a bridge.
            if (other.isPad && !(other.isOnTop && isDiving && &other != &perch)) continue;
            const Vec3 moved = other.velocity * float(step);
            const Vec3 low = other.box.min() + moved, high = other.box.max() + moved;
            if (center.x + kHeroHalfWidth < low.x || center.x - kHeroHalfWidth > high.x) continue;
            if (center.y + kHeroHalfHeight < low.y || center.y - kHeroHalfHeight > high.y) continue;
            return std::nullopt;
        }
        const Vec3 drift = perch.velocity * float(step);
        const float top = perch.box.max().y + drift.y;
        if (isRising || center.y - kHeroHalfHeight > top) continue;
        if (lastBottom < top) return std::nullopt;  // Already below it.
        return Touchdown{center.x - drift.x - perch.box.min().x, step};
    }
    return std::nullopt;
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
    rider.Watch(isRunning() ? hero : nullptr);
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
    if (const std::optional<RideInput> ride = rider.Steer(hero)) {
        Hold(ride->isHeld);
        if (ride->swipe) Input::Tap(*ride->swipe);
        return;
    }
    if (isSwimming()) return SteerSwimming(hero);
    if (const PlayerZabu* zabu = Game::player.get(); zabu && zabu->attachedToPlayer) {
        if (typeid(*zabu->attachedToPlayer) == typeid(PlayerKangaroo))
            return SteerKangaroo(static_cast<PlayerKangaroo&>(*zabu->attachedToPlayer));
    }
    if (FollowLesson(hero)) return;
    PlayableCharacter* mount = SteeredMount();
    if (auto* boar = dynamic_cast<PlayerBoar*>(mount)) return SteerBoar(*boar);
    SteerRunner(mount ? *mount : hero);
}

void PlayBot::SteerRunner(PlayableCharacter& runner) {
    const Vec3 at = runner.object().position();
    const float speed = std::max(runner.velocity().x * 60, 3.0f);
    const float ahead = speed * kLookAheadSeconds;
    const bool isGrounded = runner.controller().collidingWithGround();

    const auto groundBelow = [&](float x, float depth) {
        return Physics::Raycast(at + Vec3(x, 2, 0), kDown, depth, kStandOn, Triggers::Ignore).has_value();
    };
    const auto wall = Physics::Raycast(at + Vec3(0, 0.6f, 0), kRight, ahead, kStandOn, Triggers::Ignore);
    const bool isWallAhead = wall && wall->normal.x < -0.7f;
    const WorldCollider* wallFlags = wall ? WorldCollider::Of(wall->collider.get()) : nullptr;
    const bool isBreakableAhead = isWallAhead && wallFlags && wallFlags->HasFlag(CollisionFlag::Destructable);
    const bool isGapAhead = !groundBelow(ahead, 8);

    // Over the treetops, coming down with nothing solid below all the way to where the world ends: a glide gives
    // him the longest way to find a crown. In the first run's lessons, on foot, coming down over water that his jump
    // has not cleared: he holds on again, to glide to the far side as the lesson on gliding asks.
    const float toWorldsEnd = at.y + 2 - PlayableCharacter::fallbackDeathHeight;
    const bool isLearning = Game::save && !Game::save->userSettings.tutorialCompleted;
    const bool isOnFoot = &runner == Game::player.get() && !Game::player->isRidingPet();
    const float depth = isAboveTheTreetops() ? toWorldsEnd : isOnFoot && isLearning ? kGapDepth : 0;
    const bool isComingDownOverNothing =
        depth > 0 && !isGrounded && !isCarried() && runner.velocity().y < 0 &&
        !Physics::Raycast(at + Vec3(0, 2, 0), kDown, depth, kStandOn, Triggers::Ignore).has_value();

    if (isAboveTheTreetops() && isOnFoot && !isGrounded && !isCarried() && AimLanding(*Game::player)) return;

    const bool isOnFootAndReady = &runner == Game::player.get() && !Game::player->isRidingPet() && isDashReady();
    if (isSavingDash && isBreakableAhead && isOnFootAndReady) {
        Flick(Key::SwipeRight);
    } else if (isGrounded && (isWallAhead || isGapAhead)) {
        Hold(true);
        framesHeld = 0;
        isGlidingDown = false;
    } else if (isComingDownOverNothing && !isHolding) {
        Hold(true);
        isGlidingDown = true;
    } else if (isGlidingDown) {
        // Thrown up again, or holding on to a ledge: let go, to take whatever comes next.
        if (!isComingDownOverNothing) Hold(false);
    } else if (isGrounded && !isHolding && isOnFootAndReady && !isSavingDash) {
        // A full meter glows at him, and he dashes as the lessons taught him.
        Flick(Key::SwipeRight);
    } else if (isHolding) {
        // Keep gliding while there is nothing to land on.
        const bool isOverGap = !groundBelow(0, kGapDepth);
        const int frames = Lesson() == TutorialId::GameGlide ? kGlideFrames : kJumpFrames;
        if (++framesHeld >= frames && !isOverGap) Hold(false);
    }
}

bool PlayBot::AimLanding(const ZabuRunner& hero) {
    // A player looks at what lies ahead and picks the nearest thing he can come down on. He dives onto it where a dive
    // lands on it, for the high bounce; else he lets go to drop sooner while a glide would carry him past its middle,
    // and holds on to glide from there.
    const float reach = std::max(hero.velocity().x, 0.1f) * kAimSteps;
    FindPerches(hero.object().position(), reach, perches, perchesSeen);
    const float heroX = hero.positionCenter().x;
    const bool isRising = hero.isJumping() && hero.velocity().y > 0;
    const Perch* target = nullptr;
    float gliding = 0, aim = 0;
    bool shouldDive = false;
    for (const Perch& perch : perches) {
        if (!perch.isPad || (target && perch.box.min().x >= target->box.min().x)) continue;
        // What he has just been thrown up from is behind him.
        if (isRising && perch.box.min().x < heroX) continue;
        const float width = perch.box.size().x;
        const float margin = std::min(kGoodMargin, width / 4);
        if (perch.box.max().x - margin < heroX) continue;
        const std::optional<Touchdown> far = ComeDownOnto(hero, perch, Descent::Glide, perches);
        if (!far || far->along < margin) continue;
        const std::optional<Touchdown> near = ComeDownOnto(hero, perch, Descent::Fall, perches);
        // A dive bounces him higher off a crown or a balloon; it cannot be steered once begun, and would drop him
        // through a bridge.
        // A swipe comes into play a frame late: one just before he lands would end the bounce he is given.
        const std::optional<Touchdown> dive =
            perch.isDivedOnto ? ComeDownOnto(hero, perch, Descent::Dive, perches) : std::nullopt;
        const bool isDiveOnto =
            dive && dive->steps >= kDiveLeadSteps && dive->along >= margin && dive->along <= width - margin;
        if (near && near->along > width - margin && !isDiveOnto) continue;
        target = &perch;
        gliding = far->along;
        aim = std::max(width / 2, near ? near->along : 0);
        shouldDive = isDiveOnto && !hero.isJumpingDown();
    }
    if (!target) return false;
    isGlidingDown = false;
    if (shouldDive) {
        Flick(Key::SwipeDown);
    } else if (!hero.isJumpingDown()) {
        Hold(gliding <= aim);
    }
    return true;
}

void PlayBot::SteerBoar(PlayerBoar& boar) {
    ++framesSinceAct;
    if (isHolding && ++framesHeld >= kTapFrames) Hold(false);
    if (boar.CurrentState() == BoarState::Stun) return Tap();
    if (boar.isDashing()) return;
    const Vec3 at = boar.object().position();
    const float speed = std::max(boar.velocity().x * 60, 3.0f);
    const float snout = at.x + kBoarHalfLength;
    const bool isGrounded = boar.controller().collidingWithGround();
    const auto groundAt = [&](float x, float depth) {
        return Physics::Raycast({x, at.y + 2, at.z}, kDown, depth, kStandOn, Triggers::Ignore).has_value();
    };

    // Spikes under it already are past helping: it got there in a dash, and the dash's grace carries it over them.
    const bool isOverSpikes = BoarSpikesBetween(at, at.x - kBoarHalfLength, snout);
    if (!isOverSpikes && BoarSpikesBetween(at, snout, snout + speed * kBoarSpikeSeconds)) {
        if (boar.canDash()) return Flick(Key::SwipeRight);
        if (isGrounded) return Tap();
    }
    if (isGrounded) {
        const float reach = speed * kBoarWallSeconds;
        const auto wall =
            Physics::Raycast(at + Vec3(0, 0.6f, 0), kRight, kBoarHalfLength + reach, kStandOn, Triggers::Ignore);
        const bool isWallAhead = wall && wall->normal.x < -0.7f && wall->collider && !BoarBreaks(*wall->collider);
        if (isWallAhead || !groundAt(snout + speed * kBoarGapSeconds, 8)) Tap();
    } else if (boar.jumpCount < boar.jumpCountMax && boar.velocity().y < 0 && !groundAt(snout, 12)) {
        Tap();  // Falling short of the far side: the upgraded boar jumps again in the air.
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

void PlayBot::Tap() {
    if (framesSinceAct < kFramesBetweenTaps) return;
    Hold(true);
    framesHeld = framesSinceAct = 0;
}

namespace {

/// Where a hop that goes on as it is comes down: on the ground, or, when there is none to meet, in the water.
struct Landing {
    bool isOnGround = false;
    float x = 0;
};

Landing FollowHop(Vec3 at, Vec3 velocity, float gravity, float lowestVelocity) {
    for (int step = 0; step < kHopLookAheadSteps; ++step) {
        const Vec3 next = at + velocity;
        if (velocity.y < 0) {
            const float drop = std::max(at.y - next.y, 0.0f) + 0.6f;
            if (Physics::Raycast(at + Vec3(0, 0.5f, 0), kDown, drop, kStandOn, Triggers::Ignore)) return {true, at.x};
        }
        if (next.y < kWaterHeight) return {false, next.x};
        at = next;
        velocity.y = std::max(velocity.y + gravity, lowestVelocity);
    }
    return {true, at.x};  // Still in the air that far ahead: high enough.
}

/// Something to punch above it and a little ahead: a crate, a clock or a balloon of its ride.
bool isFlyerAbove(const PlayerKangaroo& kangaroo) {
    const Vec3 from = kangaroo.positionCenter();
    for (const Vec3& direction : {Normalized(Vec3(0.6f, 1, 0)), Normalized(Vec3(1.2f, 1, 0))}) {
        const std::optional<CastHit> hit =
            Physics::Raycast(from, direction, kPunchReach, kRaycastLayers, Triggers::Hit);
        if (hit && hit->collider && LevelEntity::Of(hit->collider->object())) return true;
    }
    return false;
}

}  // namespace

void PlayBot::SteerKangaroo(PlayerKangaroo& kangaroo) {
    // It hops by itself. A player watches where each hop comes down: over water he holds on to flutter across, or
    // punches upward when the meter allows; high over the ground he drops for a rebound now and then, and he punches
    // the crates and clocks that hang in its way.
    ++framesSinceRebound;
    const RunControllerK2D& motor = kangaroo.controller();
    const PlayerKangarooConfig& tuning = kangaroo.config();
    const RunControllerConfig* hop = tuning.GetPhysicsConfig(KangarooState::Jump);
    const bool isFluttering = kangaroo.CurrentState() == KangarooState::Flutter;
    Vec3 velocity = motor.velocity();
    const bool isFalling = velocity.y < 0;
    // While it flutters: where it would come down if let go now.
    if (isFluttering) velocity.y = std::min(velocity.y, 0.0f);
    const Landing landing =
        FollowHop(kangaroo.position(), velocity, hop ? hop->gravity : -0.025f, tuning.maximumFallVelocity);
    const bool isOverGround =
        Physics::Raycast(kangaroo.position() + Vec3(0, 0.5f, 0), kDown, 12, kStandOn, Triggers::Ignore).has_value();

    if (kangaroo.canPunch() && (isFlyerAbove(kangaroo) || (!landing.isOnGround && isFalling && !isFluttering))) {
        Flick(Key::SwipeRight);
    } else if (!landing.isOnGround) {
        // Held from before the top of the hop, so that the flutter starts as it turns down.
        Hold(true);
    } else if (isHolding) {
        Hold(false);
    } else if (isFalling && isOverGround && motor.distanceToGround() >= kReboundHeight &&
               framesSinceRebound >= kFramesBetweenRebounds) {
        Flick(Key::SwipeDown);
        framesSinceRebound = 0;
    }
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
    bool rise = isStuck ? tryUp : blockedHere ? !blockedAbove : !blockedAbove && center.y < kSwimCruise;
    // A turtle waiting ahead is worth going down (or up) to: what blocks the way there is the turtle itself.
    if (const std::optional<float> turtle = PetRider::WaitingTurtleHeight(hero); turtle && !isStuck) {
        rise = center.y + hero.velocity().y * 15 < *turtle;  // A stroke carries him on up for a while.
        // Far above it, he dives.
        ++framesSinceAct;
        if (center.y > *turtle + kDiveAbove) Flick(Key::SwipeDown);
    }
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
        framesSinceBounce = kLongAgo;
    }
    // Stalled: no half metre gained on the farthest point reached for a while.
    if (at.x > farthest + kProgress) {
        farthest = at.x;
        framesStalled = 0;
    } else {
        ++framesStalled;
    }
    if (isInvulnerable && !hero.isInvulnerable()) hero.SetInvulnerable(true, -1, false);
    // On a pet or in a flight something else carries him: his own motor stands still, and what it last said of the
    // ground is stale. The ride or the flight sets him down far from where he stood before, and a pet that dies throws
    // him onto safe ground itself, so nothing recorded before counts afterwards.
    if (isCarried()) {
        groundRecorded = 0;
        framesSinceBounce = kLongAgo;
        framesStalled = 0;
        return;
    }
    // Only where he was getting on counts as safe, or a stalled hero would be set back where he stalled.
    const bool isGettingOn = framesStalled < kFramesToStall / 6;
    const bool isGrounded = hero.controller().collidingWithGround();
    ++framesSinceStood;
    ++framesSinceBounce;
    if (isGettingOn && (isGrounded || (isSwimming() && !hero.isDead()))) {
        groundRecord[groundRecorded++ % groundRecord.size()] = at;
        framesSinceStood = 0;
    }
    // Where nothing is stood on, as on the treetops' crowns, what threw him up is as safe as ground.
    const float rise = hero.velocity().y;
    if (isAboveTheTreetops() && isGettingOn && !isGrounded && lastRise < 0 && rise > kBounceRise) {
        bounceSpot = at;
        framesSinceBounce = 0;
    }
    lastRise = rise;
    const bool hasBounced = framesSinceBounce < framesSinceStood;
    if (!isInvulnerable || (groundRecorded == 0 && !hasBounced)) return;
    const Vec3 safe =
        hasBounced
            ? bounceSpot
            : groundRecord[groundRecorded >= int(groundRecord.size()) ? groundRecorded % groundRecord.size() : 0];
    // Caught before he falls out of the world, which from the treetops would take him down to the jungle; there the
    // track climbs past thirty and glides down again, so only that is a fall. A swimmer may dive deep.
    const bool hasFallen =
        !isSwimming() && (isAboveTheTreetops() ? at.y < PlayableCharacter::fallbackDeathHeight + kFallOutMargin
                                               : at.y < safe.y - kFallDepth);
    if (!hasFallen && framesStalled < kFramesToStall) return;

    ++deaths;
    // Set back to where he fell or stalled before, he would only do the same again: this time he is put down where
    // the game itself lands him after a fall, on the next safe ground ahead.
    const bool isAgain = std::abs(at.x - lastSetBackFrom) < kSameSpot;
    lastSetBackFrom = at.x;
    std::optional<Vec3> past;
    if (isAgain && Game::level) past = Game::level->NextSafeLandPosition();
    hero.controller().ResetVelocity();
    // Set down in a dive, he would drop on through the bridge he is put on.
    if (auto* runner = dynamic_cast<ZabuRunner*>(&hero); runner && runner->isJumpingDown()) {
        runner->ForceState(ZabuState::Fall);
    }
    hero.controller().MoveTo(past.value_or(safe) + Vec3(0, 0.5f, 0));
    if (past) {
        groundRecorded = 0;
        framesSinceBounce = kLongAgo;
        framesStalled = 0;
        farthest = past->x;
        return;
    }
    // What threw him up may be gone, as a popped balloon is: it is not tried twice.
    if (hasBounced) framesSinceBounce = kLongAgo;
    framesStalled = 0;
    farthest = safe.x;
}

void PlayBot::SetUnhurt(bool isUnhurt) {
    if (isInvulnerable == isUnhurt) return;
    isInvulnerable = isUnhurt;
    if (PlayableCharacter* hero = Hero(); hero && !isUnhurt) hero->SetInvulnerable(false, -1, false);
}

void PlayBot::Hold(bool isHeld) {
    if (isHeld == isHolding) return;
    isHolding = isHeld;
    if (!isHeld) isGlidingDown = false;
    Input::SetKey(Key::Hold, isHeld);
}
