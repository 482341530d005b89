/*
 * Plays a list of touches through one segment and tells how far the hero got. A World holds one
 * engine with its folder, managers and track: Build fills it, then Run lays lead-in, segment and
 * run-out in a row and steps frames until he clears the course, fails or stalls. A World serves
 * one Run and is then dropped; the first is made in the constructor, so that a missing segment
 * shows at once. The pointers in Game are shared by all worlds, so one must be gone before the
 * next is made. The last two functions list what there is to clear.
 */
#include "dev/solve/Course.h"

#include <cctype>
#include <cstdlib>

#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Hands.h"
#include "engine/content/Content.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/Manager.h"
#include "game/scenery/BackgroundRepeater.h"
#include "level/entities/MovingHazard.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "level/intro/LevelTutorial.h"

namespace {

using Flag = LevelSegmentCondition::Flag;

// The same for each try, so that a replay meets the same chances as the search did.
constexpr uint64_t kSeed = 1;
constexpr float kStartInLeadIn = 2;  ///< Where he is set down, from the start of what comes before the segment.
constexpr float kRunOut = 6;         ///< How far past the segment's end he must get, still going.
constexpr int kStepsToStall = 2 * 60;
constexpr float kSlowestUnitsPerStep = 0.05f;  ///< Slower than this over the whole course is a stall too.

constexpr Flag kRideFlags = Flag::PetRideBoar | Flag::PetRideToucan | Flag::PetRideTurtle | Flag::PetRideSnake |
                            Flag::PetRidePenguin | Flag::PetRideKangaroo;
/// Flags that a segment may carry and still be laid as an ordinary one.
constexpr Flag kOptionalFlags = Flag::RequireDash | Flag::SafeToLand | Flag::GoldenBanana;

std::optional<CourseKind> KindOf(const LevelSegmentCondition& conditions) {
    // RequireDash with GoldenBanana leaves None, so it is plain. SafeToLand is masked out too but
    // then asked for separately: on its own it makes no course, while beside Bonus it is let
    // through.
    const Flag flags = conditions.flags & ~kOptionalFlags;
    if (flags == Flag::None && !conditions.Has(Flag::SafeToLand)) return CourseKind::Plain;
    if (flags == Flag::Bonus) return CourseKind::Bonus;
    // One ride flag or several, and nothing else beside the optional ones.
    if (HasAny(flags, kRideFlags) && (flags & ~kRideFlags) == Flag::None) return CourseKind::Ride;
    return std::nullopt;
}

bool Serves(const LevelSegment& segment, float speed) {
    // Both ends of the range belong to it.
    return segment.conditions.speedRange.x <= speed && speed <= segment.conditions.speedRange.y;
}

/// The first template of exactly these flags that serves the speed; any of them when none does.
LevelSegment* FindSpecial(const LevelSegmentController& level, Flag flags, float speed) {
    LevelSegment* any = nullptr;
    for (const Ref<LevelSegment>& segment : level.segmentsAll()) {
        if (!segment || (segment->conditions.flags & ~Flag::SafeToLand) != flags) continue;
        if (Serves(*segment, speed)) return segment.get();
        if (!any) any = segment.get();
    }
    return any;
}

/// Keeps the track to the course: no pick of the level's own while it runs.
class PickHolder : public Component {
public:
    void OnPick(LevelPickNextSegmentEvent& event) { event.isCancelled = true; }

    // Held by the component, so that it lives as long as the holder does.
    Tavrin::EventRegistration registration;
};

/// Above every listener of the game, so that none of them lays a segment of its own.
constexpr auto kAboveAll = static_cast<Tavrin::EventPriority>(static_cast<int>(Tavrin::EventPriority::VeryHigh) + 1);

/// The chaser is left out, as whether a segment can be cleared does not hang on how close it has come; and so are
/// the layers of scenery behind the track, which only look.
bool IsLeftOut(const Object& object) {
    return object.GetComponentInChildren<MovingHazard>(Search::IncludeInactive) ||
           object.GetComponentInChildren<BackgroundRepeater>(Search::IncludeInactive);
}

// The save system is not among these, as Build makes it before them.
constexpr std::string_view kManagers = R"(
name: Managers
children:
  - {name: Scenes, SceneManager: {}}
  - {name: Run, GameInfo: {}, GameInputManager: {}}
  - {name: Pools, ObjectPooler: {}}
  - {use: audio/managers}
  - name: Progress
    ObjectivesManager: {}
    PerksManager: {}
    MissionsManager: {missionConfig: missions/config}
    StatsManager: {missionConfig: missions/config}
  - name: Metagame
    EventMissionsManager: {missionConfig: missions/config}
    ChampionMissionsManager: {}
    PlaylistManager: {}
    ShopManager: {shopConfig: shop/config}
)";

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // Taken as unsigned char, because std::tolower is undefined for negative values.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

struct SegmentCourse::World {
    /// Made before the engine and removed after it.
    struct Folder {
        Folder() {
            path = std::filesystem::temp_directory_path() / "zorvi-solve-XXXXXX";
            // mkdtemp writes over the six X's in place, so afterwards path names the folder that
            // was really made.
            if (!mkdtemp(path.data())) Abort("cannot make the folder {0}", path);
        }
        ~Folder() {
            // Removing may fail, and a destructor must not throw, so the error is taken and
            // dropped.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };

    World() : engine({.dataFolder = folder.path, .seed = kSeed}) {}
    ~World() {
        // This body runs before the engine member is destroyed. The pointers outlive the world, so
        // left alone they would point at objects that went with it.
        Game::info = nullptr;
        Game::save = nullptr;
        Game::scene = nullptr;
        Game::config = nullptr;
        Game::level = nullptr;
        Game::player = nullptr;
        Game::input = nullptr;
        Game::objectives = nullptr;
        Game::eventMissions = nullptr;
    }

    bool Build(std::string_view worldName, std::string_view segmentName);
    /// Lays a copy of the template there as the level lays its own, and returns its end. The level's own placement
    /// would recycle what the camera does not yet see while the course is still being laid.
    Vec3 Lay(LevelSegment& template_, Vec3 position);
    CourseOutcome Run(float speed, std::span<const CourseTouch> touches);

    // The order of the folder and the engine matters: members are made from the top down and
    // destroyed from the bottom up, so the engine has its folder for its whole life.
    Folder folder;
    Engine engine;
    PlayerZabu* hero = nullptr;
    LevelSegmentController* level = nullptr;
    LevelSegment* segment = nullptr;  ///< The template.
    CourseKind kind = CourseKind::Plain;
    Hands hands;
};

bool SegmentCourse::World::Build(std::string_view worldName, std::string_view segmentName) {
    Screen::SetSize({1280, 720});
    // The managers that the run's state, its pickups, sounds and progress need, as the game's boot makes them.
    Object& saves = Object::Create("Saves");
    // The save system and the config are in place before any manager is initialized.
    Game::save = &saves.AddComponent<SaveDataSystem>();
    Game::save->Initialize();
    Game::config = Content::Load<GameConfig>("game/config");
    Object& managers = Content::Build(Node::Parse(kManagers, "solve"));
    for (Manager* manager : managers.GetComponentsInChildren<Manager>()) manager->Initialize();
    auto& holder = managers.AddComponent<PickHolder>();
    // Registered before the world is built, so that even the first pick of the level is held.
    holder.registration = LevelPickNextSegmentEvent::Register<&PickHolder::OnPick>(&holder, kAboveAll);

    const std::string address = Format("worlds/{0}/world", worldName);
    if (!Content::Exists(address)) {
        Log::Error("there is no world \"{0}\" ({1})", worldName, address);
        return false;
    }
    Object& world = Content::Build(Node::Parse(Format("{{use: {0}}}", address), "solve"));
    // Goes over a copy of the list, so that switching a child off cannot disturb the loop.
    for (Object* child : std::vector(world.children().begin(), world.children().end())) {
        if (IsLeftOut(*child)) child->SetActive(false);
    }
    level = world.GetComponentInChildren<LevelSegmentController>(Search::IncludeInactive);
    hero = world.GetComponentInChildren<PlayerZabu>(Search::IncludeInactive);
    if (!level || !hero) {
        Log::Error("{0}: a world needs a hero and a LevelSegmentController", address);
        return false;
    }
    if (auto* tutorial = level->GetComponent<LevelTutorialController>()) tutorial->SetEnabled(false);

    for (const Ref<LevelSegment>& candidate : level->segmentsAll()) {
        // This stays the level's own template; Lay puts a clone of it on the track. If two share
        // the name, the last one is taken.
        if (candidate && candidate->name() == segmentName) segment = candidate.get();
    }
    if (!segment) {
        Log::Error("{0} has no segment \"{1}\"", address, segmentName);
        return false;
    }
    const std::optional<CourseKind> found = KindOf(segment->conditions);
    if (!found) {
        Log::Error("\"{0}\" is neither a plain, a bonus nor a ride segment", segmentName);
        return false;
    }
    kind = *found;
    engine.Frame();  // The level starts.
    return true;
}

Vec3 SegmentCourse::World::Lay(LevelSegment& template_, Vec3 position) {
    Object& made = template_.object().Clone(position, Quat(1, 0, 0, 0), nullptr);
    made.SetName(template_.name());
    LevelSegment& copy = *made.GetComponent<LevelSegment>();
    // The copy did not come through the level's own placement, so it is given its controller here,
    // before it is switched on.
    copy.controller = level;
    copy.SetActive(true);
    copy.OnReset();
    copy.PrepareSpawn();
    // Brings physics up to date with the colliders just laid, before the next segment or the hero
    // is placed.
    Physics::Sync();
    // The end of one segment is where the next begins, so calls can be nested.
    return copy.GetEndPos();
}

CourseOutcome SegmentCourse::World::Run(float speed, std::span<const CourseTouch> touches) {
    CourseOutcome outcome;
    GameInfo& info = *Game::info;
    info.levelIntroType = LevelIntroType::None;
    info.isRunActive = true;
    info.globalSpeedModifierOverride = speed;
    // One dash to spend where the segment requires it, and none elsewhere, so a way through an
    // ordinary segment does not rest on a dash.
    info.dashMeter = segment->conditions.Has(Flag::RequireDash) ? 1 : 0;
    // The speed and the other settings of the run are in place before the level is initialized.
    level->Initialize();

    const bool isRide = kind == CourseKind::Ride;
    LevelSegment* before = FindSpecial(*level, isRide ? Flag::PetMount : Flag::Padding, speed);
    LevelSegment* after = FindSpecial(*level, isRide ? Flag::PetFinish : Flag::Padding, speed);
    if (!isRide && !before) before = after = FindSpecial(*level, Flag::SafeToLand, speed);
    if (!before || !after) {
        Log::Error("{0}: the world has no {1} segment to lay around the course", level->object().path(),
                   isRide ? "PetMount or PetFinish" : "Padding or SafeToLand");
        outcome.end = "no course";
        return outcome;
    }
    const Vec3 leadIn = level->placementPosition();
    const Vec3 start = Lay(*before, leadIn);
    // The inner call comes first: the segment is laid at start, and the end it returns is where
    // the last one goes.
    Lay(*after, Lay(*segment, start));
    const float length = segment->endPos;
    const float end = length + kRunOut;

    // Places are counted from the segment's start, so he begins below zero: with a lead-in 20
    // long, at -18.
    hero->runController->Teleport(leadIn + Vec3(kStartInLeadIn, 0, 0));
    hero->ChangeState(level->isUnderwater() ? ZabuState::Swim : ZabuState::Run);

    // With a lead-in of 20 and a segment of 40, end is 46 and the way is 46 + 20 = 66 units, which
    // at 0.05 a step allows about 1320 steps.
    const int maxSteps = static_cast<int>((end + start.x - leadIn.x) / kSlowestUnitsPerStep);
    size_t next = 0;
    int sinceProgress = 0;
    bool hasMounted = false;
    // Filling in outcome.end is also what ends the loop below.
    const auto stop = [&](std::string_view what) {
        const Vec3 at = hero->position() - start;
        outcome.end = Format("{0} at {1:0.0}, {2:0.0}", what, at.x, at.y);
    };
    for (int step = 0; step < maxSteps && outcome.end.empty(); ++step) {
        // One touch a step at most, in the order given, so the touches must be sorted by place.
        // One whose place is already behind him comes as soon as its turn does.
        if (next < touches.size() && hero->position().x - start.x >= touches[next].at) {
            const CourseTouch& touch = touches[next++];
            // Ends a hold that is still down, so a new touch cuts the one before it short.
            hands.Lift();
            switch (touch.kind) {
                case CourseTouch::Kind::Hold: hands.Hold({0.5f, 0.5f}, std::max(1, touch.steps)); break;
                case CourseTouch::Kind::SwipeDown: hands.Swipe({0, -1}); break;
                case CourseTouch::Kind::SwipeRight: hands.Swipe({1, 0}); break;
            }
        }
        // The hands move before the frame, so that a touch counts in the very step in which he
        // reaches its place.
        hands.Advance();
        engine.Frame();

        const Vec3 at = hero->position() - start;
        outcome.steps.push_back({at.x, hero->controller().collidingWithGround()});
        // The farthest place starts at minus infinity, so the first step counts as progress. Gains
        // of 0.01 or less do not reset the count, so trembling against a wall still becomes a
        // stall.
        if (at.x > outcome.reached + 0.01f) {
            outcome.reached = at.x;
            sinceProgress = 0;
        }
        hasMounted |= hero->isRidingPet();
        const PlayableCharacter* mount = hero->attachedToPlayer.get();
        // The order of these cases decides: a death counts even in a step that takes him past the
        // end.
        if (hero->isDead() || hero->isHitFatally()) {
            stop("died");
        } else if (isRide && hasMounted && at.x < length && (!hero->isRidingPet() || !mount || mount->isDead())) {
            // Asked only up to the segment's end. Beyond it lies the PetFinish segment, where
            // being off the mount is no failure.
            stop("thrown off");
        } else if (isRide && !hasMounted && at.x >= 0) {
            // The lead-in is where he mounts, so at the segment's start he must have done so.
            stop("never mounted, and is");
        } else if (++sinceProgress >= kStepsToStall) {
            // The count goes up in the condition itself: 120 steps in a row without a gain end the
            // try.
            stop("stalled");
        } else if (at.x >= end) {
            outcome.isCleared = true;
            outcome.end = "cleared";
        }
    }
    // The loop used up maxSteps while he kept gaining a little, so he was too slow over the whole
    // course.
    if (outcome.end.empty()) stop("ran out of time");
    return outcome;
}

namespace {

/// A world whose content is broken is an error, not the end of the program.
template <class World>
bool BuildSafely(World& world, std::string_view worldName, std::string_view segmentName) {
    // A template because SegmentCourse::World is private: a function outside the class may not
    // name it, but can have it deduced.
    try {
        return world.Build(worldName, segmentName);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
        return false;
    }
}

}  // namespace

SegmentCourse::SegmentCourse(std::string_view worldName, std::string_view segmentName)
    : worldName(worldName), segmentName(segmentName), world(std::make_unique<World>()) {
    // This world is kept for the first Run, so the check costs no extra building.
    isBuilt = BuildSafely(*world, worldName, segmentName);
    if (isBuilt) {
        // Copied out, because the world is gone after a Run while these can still be asked for.
        _kind = world->kind;
        _needsDash = world->segment->conditions.Has(Flag::RequireDash);
    }
}

// Defined here because unique_ptr needs the whole of World to delete it, and the header only
// declares it.
SegmentCourse::~SegmentCourse() = default;

CourseOutcome SegmentCourse::Run(float speed, std::span<const CourseTouch> touches) {
    if (!isBuilt) return {.end = "no course"};
    // True from the second try on, as each Run drops its world at the end.
    if (!world) {
        world = std::make_unique<World>();
        if (!BuildSafely(*world, worldName, segmentName)) return {.end = "no course"};
    }
    CourseOutcome outcome = world->Run(speed, touches);
    world.reset();  // The next try starts from nothing, as a replay does.
    return outcome;
}

std::vector<SegmentToClear> SegmentsToClear(std::string_view world) {
    std::vector<SegmentToClear> segments;
    const std::string address = Format("worlds/{0}/level", world);
    // Read from the prototype, so that listing segments does not take a built world.
    const Object* level = Content::Exists(address) ? Content::Prototype(address) : nullptr;
    if (!level) {
        Log::Error("there is no track for the world \"{0}\" ({1})", world, address);
        return segments;
    }
    // A run goes from the slowest speed its game modes start at to the fastest they reach.
    const GameConfig& config = *Content::Load<GameConfig>("game/config");
    // Starting from the far ends lets the first key set both. Without any keys, from would be
    // above to for each segment, and the list would stay empty.
    float slowest = kInfinity, fastest = -kInfinity;
    for (const Curve* curve : {&config.globalSpeedIncreaseDefault, &config.globalSpeedIncreaseChampion,
                               &config.globalSpeedIncreaseDailyEvent}) {
        for (const Curve::Key& key : curve->keys()) {
            slowest = std::min(slowest, key.value);
            fastest = std::max(fastest, key.value);
        }
    }
    for (const Object* child : level->children()) {
        const LevelSegment* segment = child->GetComponent<LevelSegment>();
        if (!segment) continue;
        const std::optional<CourseKind> kind = KindOf(segment->conditions);
        if (!kind) continue;
        const Vec2 range = segment->conditions.speedRange;
        // If runs go from 8 to 20, a segment for 10 to 30 is met from 10 to 20. One for 22 to 30
        // gives 22 and 20, and is skipped.
        const float from = std::max(slowest, range.x), to = std::min(fastest, range.y);
        if (from > to) continue;  // No run comes at it.
        segments.push_back({std::string(child->name()), *kind, from, to});
    }
    return segments;
}

std::vector<std::string> WorldsWithContent() {
    std::vector<std::string> worlds;
    for (int i = 0; i < kWorldCount; ++i) {
        std::string name = LowerCase(EnumName(SceneId(i)));
        // The first six characters are cut without a look, so each of these scene names has to
        // begin with "level_" in some case: "Level_Jungle" gives "jungle".
        name.erase(0, std::string_view("level_").size());
        if (Content::Exists(Format("worlds/{0}/world", name))) worlds.push_back(name);
    }
    return worlds;
}
