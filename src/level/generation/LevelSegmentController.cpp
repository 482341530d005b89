/*
 * Lays the track one segment at a time as its end comes into view, and takes back copies that have
 * left it. Each fixed step refreshes the view box, lets listeners of the pick event cancel or act,
 * then asks the selectors in order until one decides; the choice goes to PlaceSegment. The special
 * placements for revives, pet rides and the warp gate also end there, so they share the placement
 * point, the active list and the stock of reusable copies. Initialize must have run before the
 * first step, since it resets this state and lays the intro.
 */
#include "level/generation/LevelSegmentController.h"

#include <map>
#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/camera/LevelCamera.h"
#include "level/entities/LevelPlatform.h"
#include "metagame/events/PlaylistManager.h"
#include "services/RemoteConfigManager.h"

REGISTER(LevelSegmentController);

namespace {

using Flag = LevelSegmentCondition::Flag;

/// How often a player may be asked to repeat the tutorial; 0, before the remote settings are there too, asks never.
int AskRepeatTutorialLimit() {
    return RemoteConfigManager::instance ? RemoteConfigManager::instance->askRepeatTutorial() : 0;
}

/// Where a ray from inside the picture leaves it through a side, if it does.
std::optional<Vec3> Leave(const Plane& plane, Vec3 origin, Vec3 direction) {
    // The plane holds the points where the dot product with its normal, plus its distance, is 0.
    // For normal (1, 0, 0) and distance 10, a ray from the origin along -x gives -(0 + 10) / -1,
    // so t is 10 and it leaves at x = -10. A ray almost parallel to the plane has no usable t.
    const float denominator = Dot(direction, plane.normal);
    if (std::abs(denominator) < 1e-6f) return std::nullopt;
    const float t = -(Dot(origin, plane.normal) + plane.distance) / denominator;
    // Written as a negation so that a NaN is turned away along with planes behind the origin.
    if (!(t > 0)) return std::nullopt;
    return origin + direction * t;
}

int32_t SignedFlags(const LevelSegment* segment) {
    return segment ? static_cast<int32_t>(segment->conditions.flags) : 0;
}

}  // namespace

void LevelSegmentController::Check(const LoadContext& context) {
    std::vector<const LevelSegment*> segments;
    for (const Object* child : object().children()) {
        if (const auto* segment = child->GetComponent<LevelSegment>()) segments.push_back(segment);
    }
    const auto fail = [&](std::string_view problem) { Log::Error("{0}: {1}", context.node.where(), problem); };

    std::map<int, const LevelSegment*> byId;
    for (const LevelSegment* segment : segments) {
        // An id already present keeps its first segment, so the message can name both. Ids must
        // differ because PlaceSegment finds a reusable copy by id alone, and a shared one could
        // bring back the wrong segment.
        const auto [found, isNew] = byId.emplace(segment->segmentId, segment);
        if (!isNew) {
            fail(Format("segments \"{0}\" and \"{1}\" share the id {2}", found->second->name(), segment->name(),
                        segment->segmentId));
        }
    }

    const auto has = [&](auto&& isWanted) { return std::ranges::any_of(segments, isWanted); };
    const auto flagsAre = [](Flag flags) {
        return [flags](const LevelSegment* segment) { return segment->conditions.flags == flags; };
    };
    if (!has([](const LevelSegment* segment) { return segment->conditions.intro(); }))
        fail("there is no Intro segment");
    // Match serves a SafeToLand request only with a segment that has this flag and no other, so
    // one that is also Padding would not count here.
    if (!has(flagsAre(Flag::SafeToLand))) fail("no segment is flagged exactly SafeToLand, for a revive to land on");
    if (!has(flagsAre(Flag::Padding))) fail("there is no Padding segment");

    // A run's speed goes from 1 at the start up to 1.7 at its fastest.
    constexpr float kSlowest = 1, kFastest = 1.7f;
    int plainCount = 0;
    std::array<bool, 6> intensities{};
    bool slowestServed = false;
    for (const LevelSegment* segment : segments) {
        const LevelSegmentCondition& conditions = segment->conditions;
        // A dash requirement still counts as plain, but SafeToLand makes a segment special and
        // puts it under the speed rule below.
        const bool isPlain = (conditions.flags & ~Flag::RequireDash) == Flag::None;
        if (isPlain && conditions.intensity >= 1 && conditions.intensity <= 5) {
            ++plainCount;
            intensities[conditions.intensity] = true;
            slowestServed |= conditions.speedRange.x <= kSlowest;
        } else if (!isPlain && !conditions.Has(Flag::Tutorial) && !conditions.unique() &&
                   (conditions.speedRange.x > kSlowest || conditions.speedRange.y < kFastest)) {
            fail(Format("\"{0}\" is special but serves only speeds {1} to {2}", segment->name(),
                        conditions.speedRange.x, conditions.speedRange.y));
        }
    }
    if (plainCount < 20)
        fail(Format("there are {0} plain segments of intensity 1 to 5, and a world needs 20", plainCount));
    for (int intensity = 1; intensity <= 5; ++intensity) {
        if (!intensities[intensity]) fail(Format("no plain segment has intensity {0}", intensity));
    }
    if (!slowestServed) fail("no plain segment serves the speed of a run's start, 1");

    if (_config) {
        bool rampSeen = false;
        for (const LevelConfig::PlacementConfig& entry : _config->placementConfigList) {
            const bool rare = entry.hasPetMount || entry.hasTeleport;
            // For entries in the order pet mount, ramp, teleport, the ramp sets rampSeen and the
            // teleport after it is reported.
            if (rare && rampSeen)
                fail(Format("\"{0}\" must come before the intensity ramps, or it never fires", entry.name));
            rampSeen |= !rare;
        }
    }
}

void LevelSegmentController::OnCreate() {
    Game::level = this;
    eventRegistration = Tavrin::EventSystem::Register(this);
    // A list given by content is kept as it is; the children are gathered only when it is empty.
    if (_segmentsAll.empty()) {
        for (Object* child : object().children()) {
            if (auto* segment = child->GetComponent<LevelSegment>()) _segmentsAll.emplace_back(segment);
        }
    }
    // The loop walks a copy of the child list, so switching children off cannot disturb it.
    // Templates stay off, and the copies made from them are what runs on the track.
    for (Object* child : std::vector(object().children().begin(), object().children().end())) child->SetActive(false);

    selectorDefault = std::make_unique<LevelSegmentSelectorRandomWeighted>(*this);
    selectorDebugForce = std::make_unique<LevelSegmentSelectorDebugForce>(*this);
    selectorUniqueMission = std::make_unique<LevelSegmentSelectorUniqueMission>(*this);
    selectorPadding = std::make_unique<LevelSegmentSelectorPadding>(*this);
    selectorBonusJungleTotem = std::make_unique<LevelSegmentSelectorBonusJungleTotem>(*this);
    selectorHistory = std::make_unique<LevelSegmentSelectorHistory>(*this);
    selectorPetRide = std::make_unique<LevelSegmentSelectorPetRide>(*this);
    selectorTeleport = std::make_unique<LevelSegmentSelectorTeleport>(*this);
}

void LevelSegmentController::Start() {
    if (!Game::info) {
        Log::Error("{0}: the track is laid only in a booted game, which has the run's state", object().path());
        // FixedUpdate reads Game::info without a check, so the component is switched off here.
        return SetEnabled(false);
    }
    Initialize();
}

void LevelSegmentController::OnDestroy() {
    eventRegistration.Unregister();
    // Another controller may have registered itself by now, and its entry must be left alone.
    if (Game::level.get() == this) Game::level = nullptr;
}

void LevelSegmentController::Initialize() {
    if (!_player) _player = Game::player.get();
    _placementPosition = kStartPosition;
    _timeLevelStart.Reset();
    if (Game::missions && Game::eventMissions) sceneInfo().RefreshInfo();

    // Entities go back to their pools before the copies are switched off. The copies themselves
    // stay in _segmentsDuplicates, so a restart reuses them.
    for (LevelSegment* segment : _segmentsActive) {
        segment->PrepareDespawn();
        segment->SetActive(false);
    }
    _segmentsActive.clear();
    // The looks that the ledges grow are read with the world, not when one is first grown far into a run.
    for (const Ref<LevelSegment>& segment : _segmentsAll) {
        if (!segment) continue;
        segment->object().ForEachComponentInChildren<LevelPlatform>([](LevelPlatform& ledge) { ledge.ReadProps(); },
                                                                    Search::IncludeInactive);
    }

    if (_player) _player->Initialize();

    _currentConditions.ResetToDefault();
    _config->ResetToDefault();
    _config->RefreshLastPlacement({.distanceTotalInUnits = static_cast<float>(Game::info->distanceTraveledRealTotal)});

    LevelSegmentCondition intro;
    intro.flags = Flag::Intro;
    intro.levelIntroType = Game::info->levelIntroType;
    LevelSegment* introSegment = nullptr;
    // The request keeps the default speed of 1, so an intro must suit that speed. When none
    // matches, the track stays empty and the first pick starts at kStartPosition.
    if (selectorDefault->TrySelectLevelSegment(intro, introSegment)) PlaceSegment(introSegment);

    selectorUniqueMission->Initialize();
    selectorTeleport->Initialize();
    LevelInitializedEvent{}.CallEvent();
}

void LevelSegmentController::FixedUpdate() {
    UpdateViewBounds();
    if (!IsInView(_placementPosition)) return;

    // The event object is reused, so a cancellation from an earlier step must be cleared before it
    // is raised again.
    pickNextSegmentEvent.isCancelled = false;
    pickNextSegmentEvent.CallEvent();
    // A listener may have laid a segment itself and so moved the placement point. Without the
    // second view test, another would be laid on top of that choice in the same step.
    if (pickNextSegmentEvent.isCancelled || !IsInView(_placementPosition)) return;

    LevelSegment* segment = nullptr;
    const auto decides = [&](LevelSegmentSelector& selector) {
        return selector.TrySelectLevelSegment(_currentConditions, segment);
    };
    // The first selector to return true decides and the rest are not asked. When one of these four
    // decides, neither _placementInfo nor the current conditions are updated, so both keep the
    // values of the last ordinary pick.
    if (!decides(*selectorPadding) && !decides(*selectorUniqueMission) && !decides(*selectorBonusJungleTotem) &&
        !decides(*selectorDebugForce)) {
        const GameInfo& info = *Game::info;
        // A mount needs the last segment's flags to be at most PetMount, 65536. A plain segment
        // (0), a SafeToLand one (4) or a bare mount passes; a mount with Padding (65568) or a ride
        // flag such as PetRideBoar (8388608) does not. An empty track counts as 0.
        _placementInfo = {
            .distanceTotalInUnits = static_cast<float>(info.distanceTraveledRealTotal),
            .distanceInLevelInUnits = static_cast<float>(info.distanceTraveledRealCurrentLevel),
            .globalSpeed = info.globalSpeedModifier(),
            .canPlaceTeleport = selectorTeleport->canPlace(),
            .canPlacePetMount = selectorPetRide->canPlace() &&
                                SignedFlags(lastPlacedsegment()) <= static_cast<int32_t>(Flag::PetMount) &&
                                !isPetFinishPlaced(),
            .canDash = _player && _player->canDash(),
        };
        _config->UpdateConditions(_currentConditions, _placementInfo);
        if (!decides(*selectorPetRide) && !decides(*selectorTeleport) && !decides(*selectorHistory)) {
            segment = PickLastResort();
        }
    }
    // A null segment still clears away what is out of view and leaves the placement point where it
    // was, so the next step tries again.
    PlaceSegment(segment);
}

LevelSegment* LevelSegmentController::PickLastResort() const {
    // The default request asks for no flags, speed 1 and intensity 0 to 10. It therefore finds
    // plain or SafeToLand segments, whatever the run's present speed, and their weights are not
    // consulted here.
    const LevelSegmentCondition request;
    std::vector<LevelSegment*> candidates;
    for (const Ref<LevelSegment>& segment : _segmentsAll) {
        if (segment && segment->conditions.Match(request)) candidates.push_back(segment.get());
    }
    // With one candidate there is nothing to avoid, and with none the result is null.
    if (candidates.size() < 2) return Tavrin::ListExtensions::GetFirstOrDefault(candidates);
    // Ids are compared, not pointers, because the active list holds copies while the candidates
    // are templates.
    return Tavrin::ListExtensions::DrawAvoiding(candidates, [this](const LevelSegment* drawn) {
        return std::ranges::any_of(_segmentsActive,
                                   [&](const LevelSegment* active) { return active->segmentId == drawn->segmentId; });
    });
}

void LevelSegmentController::UpdateViewBounds() {
    // Without a hero, as in a preview of the track, the view is around the controller.
    const Vec3 center = _player ? _player->position() : position();
    viewBounds = {center, kViewHalfExtents};
    if (!Game::info->isRunActive || !Game::levelCamera || !Game::levelCamera->camera()) return;

    const Frustum frustum = Game::levelCamera->camera()->frustum();
    // Rays go left and right from the hero to the side planes of the picture. If either finds no
    // exit, the default box around him is kept.
    const std::optional<Vec3> left = Leave(frustum[0], center, -kRight);
    const std::optional<Vec3> right = Leave(frustum[1], center, kRight);
    if (!left || !right) return;
    viewBounds.Encapsulate(*left);
    viewBounds.Encapsulate(*right);
    // The margin is added on both sides. With the hero at x = 0 and exits at -15 and 35, the box
    // grows from -20..20 to -20..35, and then to -22..37.
    viewBounds.extents += Vec3(2);
}

void LevelSegmentController::RemoveOutOfViewSegments() {
    for (LevelSegment* segment : _segmentsActive) {
        if (segment->isInView()) continue;
        segment->PrepareDespawn();
        segment->SetActive(false);
    }
    // Being inactive is the mark for removal, and also what lets PlaceSegment reuse the copy. The
    // order of the remaining segments is kept, which lastPlacedsegment relies on.
    std::erase_if(_segmentsActive, [](const LevelSegment* segment) { return !segment->object().activeSelf(); });
}

LevelSegment* LevelSegmentController::PlaceSegment(LevelSegment* segment) {
    // Clearing comes first, so a copy that has just left the view can be used again at once.
    RemoveOutOfViewSegments();
    if (!segment) return nullptr;

    LevelSegment* copy = nullptr;
    for (LevelSegment* duplicate : _segmentsDuplicates) {
        if (duplicate->segmentId == segment->segmentId && !duplicate->object().activeSelf()) {
            copy = duplicate;
            break;
        }
    }
    // A new copy is made only while all others with this id are on the track, so the stock grows
    // no further than the largest number needed at one time.
    if (!copy) {
        Object& made = segment->object().Clone(_placementPosition, Quat(1, 0, 0, 0), nullptr);
        made.SetName(segment->name());
        copy = made.GetComponent<LevelSegment>();
        copy->controller = this;
        _segmentsDuplicates.push_back(copy);
    }

    copy->SetPosition(_placementPosition);
    // The end is read after the move, since it depends on the position: a segment 40 long laid at
    // x = -10000 moves the point to -9960. A linked segment travels with the hero and takes up no
    // track, so it leaves the point alone.
    if (copy->segmentType() != LevelSegment::SegmentType::Linked) _placementPosition = copy->GetEndPos();

    copy->object().SetAsLastSibling();
    copy->SetActive(true);
    // The copy may carry state from its last pass, so it is reset before new entities are spawned
    // into it. Physics is synced after both, and after the move.
    copy->OnReset();
    copy->PrepareSpawn();
    Physics::Sync();

    _segmentsActive.push_back(copy);
    // The copy is already on the active list here, so listeners that ask for the last placed
    // segment get this one.
    placedSegmentEvent.levelSegment = copy;
    placedSegmentEvent.CallEvent();
    return copy;
}

LevelSegmentCondition LevelSegmentController::RequestFor(Flag flag) const {
    LevelSegmentCondition request;
    request.flags = flag;
    request.speed = Game::info->globalSpeedModifier();
    return request;
}

Vec3 LevelSegmentController::LandingPointOf(const LevelSegment& segment) const {
    return segment.position() + (isUnderwater() ? Vec3(5, 10, 0) : Vec3(5, 0.1f, 0));
}

Vec3 LevelSegmentController::NextSafeLandPosition() {
    const float heroX = _player ? _player->position().x : position().x;
    // Segments are tried in the order they were laid, and one whose origin the hero has passed is
    // skipped even if he is still on it.
    for (const LevelSegment* segment : _segmentsActive) {
        if (segment->conditions.safeToLand() && segment->position().x > heroX) return LandingPointOf(*segment);
    }
    LevelSegmentCondition request = RequestFor(Flag::SafeToLand);
    LevelSegment* found = nullptr;
    // The new segment goes to the end of the track, so the landing point may lie well ahead of the
    // hero.
    if (selectorDefault->TrySelectLevelSegment(request, found)) return LandingPointOf(*PlaceSegment(found));

    Log::Error("no segment to land on safely ({0})", request.ToString());
    // From here on the spot need not be SafeToLand: it is the last segment laid or, on an empty
    // track, the placement point.
    if (const LevelSegment* last = lastPlacedsegment()) return LandingPointOf(*last);
    return _placementPosition + (isUnderwater() ? Vec3(5, 10, 0) : Vec3(5, 0.1f, 0));
}

Vec3 LevelSegmentController::PlacePetRideFailed() {
    LevelSegmentCondition request = RequestFor(Flag::PetFailed);
    LevelSegment* found = nullptr;
    if (selectorDefault->TrySelectLevelSegment(request, found)) return LandingPointOf(*PlaceSegment(found));
    Log::Error("unable to find failed pet segment");
    return NextSafeLandPosition();
}

void LevelSegmentController::PlacePetRideFinish() {
    LevelSegmentCondition request = RequestFor(Flag::PetFinish);
    LevelSegment* found = nullptr;
    if (selectorDefault->TrySelectLevelSegment(request, found)) PlaceSegment(found);
}

void LevelSegmentController::PlaceChoosePathSegment() {
    LevelSegmentCondition request = RequestFor(Flag::PetChoosePath);
    LevelSegment* found = nullptr;
    if (selectorDefault->TrySelectLevelSegment(request, found)) PlaceSegment(found);
}

PlayerZabu* LevelSegmentController::player() const {
    return _player.get();
}

LevelSegment* LevelSegmentController::GetLevelSegmentAtPoint(Vec3 point) const {
    // Where boxes overlap, the segment laid first wins.
    for (LevelSegment* segment : _segmentsActive) {
        if (segment->worldBounds().Contains(point)) return segment;
    }
    return nullptr;
}

LevelSegment* LevelSegmentController::GetLevelSegmentById(int segmentId) const {
    for (const Ref<LevelSegment>& segment : _segmentsAll) {
        if (segment && segment->segmentId == segmentId) return segment.get();
    }
    return nullptr;
}

LevelSegment* LevelSegmentController::activeLevelIntroSegment() const {
    for (LevelSegment* segment : _segmentsActive) {
        if (segment->conditions.intro()) return segment;
    }
    return nullptr;
}

LevelSegment* LevelSegmentController::lastPlacedsegment() const {
    return _segmentsActive.empty() ? nullptr : _segmentsActive.back();
}

bool LevelSegmentController::isPetFinishPlaced() const {
    const float heroX = _player ? _player->position().x : position().x;
    // A finish counts until the hero has passed its end, which keeps a new mount from being
    // offered before then.
    return std::ranges::any_of(_segmentsActive, [heroX](const LevelSegment* segment) {
        return segment->conditions.Has(Flag::PetFinish) && segment->GetEndPos().x > heroX;
    });
}

SceneManager::SceneInfo& LevelSegmentController::sceneInfo() const {
    if (!_sceneInfo) _sceneInfo = SceneManager::GetSceneInfo(sceneId);
    return *_sceneInfo;
}

bool LevelSegmentController::shouldAskRepeatTutorial() const {
    const UserSettings& settings = Game::save->userSettings;
    // A limit of 0 ends here, since the count asked is never below it in ordinary use.
    if (AskRepeatTutorialLimit() <= settings.tutorialRepeatAsked) return false;
    // Without a stored stop there is no day to count from.
    if (settings.lastTimeStopTutorial.date().isNever()) return false;
    // The player's own today, against the day on which the stop was stored.
    return WallClock::Now().date() - settings.lastTimeStopTutorial.date() >= std::chrono::days(1);
}

void LevelSegmentController::OnPlayerStartRun(const PlayerStartRunEvent&) {
    LevelSegmentSelectorBonusJungleTotem::Reset();
    // The gate is held back while the tutorial is unfinished or due to be offered again, while a
    // playlist is active, and until the upgrade is owned.
    const bool warpGateDue = Game::save->userSettings.tutorialCompleted && !shouldAskRepeatTutorial() &&
                             !(Game::playlist && Game::playlist->activePlaylist()) &&
                             Game::save->HasDataById("Upgrade_WarpGate_1");
    if (!warpGateDue) return;
    LevelSegmentCondition request;
    request.flags = Flag::Unique;
    // Match compares this name with the segment's own once the Unique flag agrees. The speed stays
    // at the default 1, so the segment's range must include it.
    request.uniqueName = "Warpgate";
    LevelSegment* found = nullptr;
    if (selectorDefault->TrySelectLevelSegment(request, found)) PlaceSegment(found);
}

void LevelSegmentController::OnPlayerZabuAction(const PlayerZabuActionEvent& event) {
    if (event.action == PlayerZabuAction::ExtendedDashEnd || event.action == PlayerZabuAction::Dismount) {
        // The distances are those of the last ordinary pick, not of the moment when the dash or
        // ride ended.
        _config->RefreshLastPlacement(_placementInfo);
    }
}

void LevelSegmentController::OnTeleport(const SceneLoadStartEvent&) {
    // Only the pooled entities are given back; the copies stay active and on the list.
    for (LevelSegment* segment : _segmentsActive) segment->PrepareDespawn();
}
