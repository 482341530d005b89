/*
 * Runs an engine with a throwaway data folder and photographs subjects in it. Sprites are drawn
 * flat onto the overlay. An object is run through twice: first Examine plays all the states and
 * times undrawn to gather the points it covers, then Photograph plays them again and exposes each
 * view, so that one survey frames all of the subject's photos. Each state begins with SetUp and
 * ends with TearDown, and in between the scene only moves forward in time.
 */
#include "dev/shot/Studio.h"

#include <unistd.h>

#include "data/save/SaveDataSystem.h"
#include "dev/shot/Annotations.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/WaterPlane.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "game/GameConfig.h"

namespace {

const Vec2i kSingleSize{900, 720};
const Vec2i kSheetCellSize{320, 300};
const Vec2i kSheetScreenSize{640, 360};
constexpr int kStripWidth = 1800;
constexpr int kShortestStrip = 220;
/// Anything longer is a stretch of track, and is shown as the game shows it.
constexpr float kShortestTrack = 30;
constexpr float kFramedShare = 0.9f;
constexpr size_t kMostPointsPerMesh = 400;
constexpr Color kPictureBackground = Color::Hex(0x7f97a8);

/// Yaw and pitch. Models face +x, so yaw 90 looks them in the face.
const std::pair<std::string_view, Vec2> kNamedViews[] = {
    {"game", {0, 8}},   {"side", {0, 0}},  {"quarter", {35, 14}}, {"front", {90, 5}},
    {"back", {-90, 5}}, {"far", {180, 5}}, {"top", {0, 89}},
};

// Names are tried first, then numbers: "30:20" is yaw 30 and pitch 20, and a bare "30" keeps the
// pitch of 10.
Vec2 ParseSide(const std::string& side) {
    for (const auto& [name, angles] : kNamedViews) {
        if (name == side) return angles;
    }
    Vec2 angles(0, 10);
    if (std::sscanf(side.c_str(), "%f:%f", &angles.x, &angles.y) < 1) {
        throw std::runtime_error(Format("\"{0}\" is no view; see --help", side));
    }
    return angles;
}

// Water and blob shadows are drawn but left out of the survey, so they neither widen the framing
// nor add to the triangle count.
bool IsSurroundings(const Renderer& renderer) {
    return dynamic_cast<const WaterPlane*>(&renderer) || dynamic_cast<const BlobShadow*>(&renderer);
}

void AddOutline(std::vector<Vec3>& points, const Renderer& renderer) {
    const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer);
    if (!meshRenderer) {
        const Bounds bounds = renderer.bounds();
        // Renderers with an empty box, or one too long to belong to a single object, would spoil
        // the framing and add no points.
        if (bounds.extents != Vec3() && Length(bounds.extents) < kShortestTrack) {
            points.insert(points.end(), {bounds.min(), bounds.max()});
        }
        return;
    }
    if (!meshRenderer->mesh()) return;
    const std::vector<MeshVertex>& vertices = meshRenderer->mesh()->vertices;
    // The stride keeps a mesh to at most 400 points: 1000 vertices are taken every third, which
    // makes 334, and fewer than 400 are all taken.
    for (size_t i = 0; i < vertices.size(); i += vertices.size() / kMostPointsPerMesh + 1) {
        // The vertex follows its first joint alone, without blending, so the point is only near
        // the drawn one on a skinned mesh.
        points.emplace_back(meshRenderer->BoneToWorld(vertices[i].joints.x) * Vec4(vertices[i].position, 1));
    }
}

/// Plays the state on the first animator below the root that has it, on whichever layer has it.
void StartPlaying(Object& root, const std::string& state) {
    // Without a state the object is left to whatever it plays by itself.
    if (state.empty()) return;
    constexpr int kMostLayers = 16;
    for (Animator* animator : root.GetComponentsInChildren<Animator>(Search::IncludeInactive)) {
        for (int layer = 0; layer < kMostLayers; ++layer) {
            if (!animator->HasState(state, layer)) continue;
            animator->Play(state, 0.0f, layer);
            return;
        }
    }
    // The photo is still taken, but the logged error makes RunShot return false.
    Log::Error("{0} has no animation state \"{1}\"", root.name(), state);
}

// An empty list becomes one fallback entry, so the nested loops over states, times and views run
// at least once.
template <class T>
std::vector<T> OrJust(const std::vector<T>& list, T fallback) {
    return list.empty() ? std::vector{fallback} : list;
}

}  // namespace

// The process id in the folder's name keeps shots that run side by side out of each other's data.
Studio::Studio(const ShotOptions& options)
    : options(options),
      dataFolder(std::filesystem::temp_directory_path() / Format("zorvi-shot-{0}", getpid())),
      states(OrJust(options.states, {})),
      views(OrJust(options.views, {})),
      times(OrJust(options.times, 0.0f)) {
    // RunUntil can't go back, so the times have to come in rising order, whatever order they were
    // asked for in.
    std::ranges::sort(times);
    StartEngine();
}

Studio::~Studio() {
    StopEngine();
}

// Also called by TearDown for live shots, so everything a fresh engine needs, the language
// included, is set here and not in the constructor.
void Studio::StartEngine() {
    engine.emplace(EngineOptions{.dataFolder = dataFolder});
    if (!options.language.empty()) Localization::SetLanguage(options.language);
    StartOffscreenGraphics();
    if (options.isLive) {
        // Screens read the player's balances and the game's settings as they refresh: give them a fresh save.
        Game::save = &Object::Create("Saves").AddComponent<SaveDataSystem>();
        Game::save->Initialize();
        Game::config = Content::Load<GameConfig>("game/config");
    }
}

// The game's pointers are cleared first, since the save is a component of the engine's scene and
// goes with it. The folder is removed once the engine is gone, and a failure to remove it is
// ignored, because this also runs in the destructor.
void Studio::StopEngine() {
    Game::save = nullptr;
    Game::config = nullptr;
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

std::vector<Photo> Studio::Photograph(const Subject& subject) {
    if (subject.kind == Subject::Kind::Picture) return {PhotographPicture(subject)};
    const std::optional<Survey> survey = Examine(subject);
    // A subject that could not be spawned yields no photos, and the others go on.
    if (!survey) return {};

    const Vec3 size = survey->bounds.size();
    const std::string measures = survey->points.empty() ? ""
                                                        : Format("{0:0.0} x {1:0.0} x {2:0.0}, {3} tris", size.x,
                                                                 size.y, size.z, survey->triangles);
    std::vector<Photo> photos;
    for (const std::string& state : states) {
        // Set before the subject is spawned, and read again by Aim for the aspect of the view.
        Screen::SetSize(SizeFor(*survey));
        SetUp(subject, state);
        for (const float time : times) {
            RunUntil(time);
            for (const std::string& side : views) {
                std::string title(subject.name());
                if (!state.empty()) title += " " + state;
                // Time and side are named only when there is more than one of them to tell apart.
                if (times.size() > 1) title += Format(" {0:0.00} s", time);
                if (views.size() > 1) title += " " + side;
                // The measures belong to the subject as a whole, so only its first photo carries
                // them.
                photos.push_back({Expose(*survey, side), title, photos.empty() ? measures : ""});
            }
        }
        TearDown();
    }
    return photos;
}

Photo Studio::PhotographPicture(const Subject& subject) {
    // On a sheet a sprite gets five eighths of an object's cell, 200 x 187 in whole pixels.
    Screen::SetSize(options.size.value_or(isForSheet ? kSheetCellSize * 5 / 8 : kSingleSize));
    const Vec2 screen = Screen::size();
    const Color background =
        options.background.empty() ? kPictureBackground : Node::Scalar(options.background).AsColor();
    DrawList& list = Graphics::overlay();
    list.AddQuad({}, DrawList::MakeQuad({0, 0, screen.x, screen.y}, {}, background));

    const Resource<Sprite> sprite = Sprite::Find(subject.address);
    if (sprite) {
        const Vec2 fits = screen * Vec2(kFramedShare, 0.75f) / sprite->size;
        // The sprite keeps its proportions and grows to at most twice its size at zoom 1. In 900 x
        // 720, one of 100 x 100 could grow 5.4 times but is shown at 200 x 200; one of 1800 x 720
        // shrinks by 0.45 to 810 x 324.
        const Vec2 size = sprite->size * std::min({fits.x, fits.y, 2 * options.zoom});
        const Rect place{(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y};
        list.AddQuad({.texture = sprite->texture.get()}, DrawList::MakeQuad(place, {0, 0, 1, 1}, kWhite));
    }
    Graphics::SetDrawing(true);
    Graphics::DrawFrame();
    return {Graphics::ReadScreen(), std::string(subject.name()),
            sprite ? Format("{0} x {1}", sprite->size.x, sprite->size.y) : ""};
}

// Points pile up over all states and times, so the framing holds every pose and doesn't shift from
// photo to photo. Nothing is returned when the subject can't be spawned, or when it comes from a
// folder and has nothing to show.
std::optional<Studio::Survey> Studio::Examine(const Subject& subject) {
    Survey survey;
    for (const std::string& state : states) {
        const Ref<Object> root = SetUp(subject, state);
        if (!root) {
            TearDown();
            return std::nullopt;
        }
        survey.hasCamera = Camera::main() != nullptr;
        survey.hasScreen = root->GetComponentInChildren<Graphic>() != nullptr;
        for (const float time : times) {
            RunUntil(time);
            // The root is looked at again after the run, as the object may have gone in the
            // meantime; that moment then adds no points.
            const Object* framed =
                !root || options.focus.empty() ? root.get() : &root->Locate(Node::Scalar(options.focus));
            if (!framed) continue;
            // Unlike the points, triangles start over at each moment, so the count is that of the
            // last one surveyed and not a sum.
            survey.triangles = 0;
            framed->ForEachComponentInChildren<Renderer>([&](const Renderer& renderer) {
                if (!renderer.isActiveAndEnabled() || IsSurroundings(renderer)) return;
                AddOutline(survey.points, renderer);
                const auto* solid = dynamic_cast<const MeshRenderer*>(&renderer);
                if (solid && solid->mesh()) survey.triangles += int(solid->mesh()->indices.size() / 3);
            });
            if (survey.points.empty() && !options.focus.empty()) {
                // A focus without anything drawn, such as a bare marker, gets a box 1.6 units wide
                // around its position, so there is still something to aim at.
                survey.points = {framed->position() - 0.8f, framed->position() + 0.8f};
            }
        }
        TearDown();
    }

    if (survey.points.empty()) {
        const bool isEmpty = !survey.hasCamera && !survey.hasScreen;
        // An object with its own camera or screen needs no points to be shown. One without either
        // is dropped quietly from a folder, but still photographed when it was asked for by
        // address.
        return isEmpty && subject.isFromFolder ? std::nullopt : std::optional(survey);
    }
    // The box starts at the first point; starting from an empty box would draw the origin into it.
    survey.bounds = {survey.points[0]};
    for (const Vec3& point : survey.points) survey.bounds.Encapsulate(point);
    return survey;
}

// Resets the frame count, so times are measured from the spawning of the subject. The scenery
// comes first and takes no part in the survey, which looks only below the returned root. Null when
// the subject can't be spawned.
Object* Studio::SetUp(const Subject& subject, const std::string& state) {
    Graphics::SetDrawing(false);
    framesRun = 0;
    for (const std::string& address : options.scenery) {
        Subject{address, Subject::Kind::Object}.Spawn({.isLive = options.isLive});
    }
    Object* root = subject.Spawn(options);
    if (root) StartPlaying(*root, state);
    return root;
}

void Studio::RunUntil(float time) {
    Graphics::SetDrawing(false);
    // A frame of no length lets the new objects start, even when the time asked for is 0.
    if (framesRun == 0) engine->Frame(0);
    // Only the frames still lacking are run: after 0.5 s, asking for 1 s runs just the second
    // half.
    for (; framesRun < RoundToInt(time / float(Engine::kFrameSeconds)); ++framesRun) engine->Frame();
}

// Leaves an empty scene for the next SetUp. Live shots pay for a whole new engine instead, which
// also gives them a new save.
void Studio::TearDown() {
    if (options.isLive) {
        // The game's components keep class-wide state.
        StopEngine();
        return StartEngine();
    }
    for (Object* root : Scene::roots()) root->Destroy();
    // Finishes the destruction now, or the old objects would still be there when the next state is
    // set up.
    Scene::FinishDestroying();
}

// An explicit size wins, then the game's screen shape for anything with a camera, a screen or a
// chosen frame, then the subject's own proportions.
Vec2i Studio::SizeFor(const Survey& survey) const {
    if (options.size) return *options.size;
    if (survey.hasCamera || survey.hasScreen || !options.frame.empty()) {
        return isForSheet ? kSheetScreenSize : Screen::kDefaultSize;
    }
    const Vec3 size = survey.bounds.size();
    // A strip is for subjects at least 30 units long and twice as long as they are high.
    if (size.x < kShortestTrack || size.x < 2 * size.y) return isForSheet ? kSheetCellSize : kSingleSize;
    const int width = isForSheet ? kStripWidth / 2 : kStripWidth;
    // The height follows the proportions with a fifth to spare: 60 x 12 units in a strip 1800 wide
    // make 432, while 60 x 6 would make 216 and is raised to 220.
    return {width, Clamp(int(width * size.y / size.x * 1.2f), kShortestStrip, Screen::kDefaultSize.y)};
}

View Studio::Aim(const Survey& survey, const std::string& side) const {
    const bool isTrack = survey.bounds.size().x >= kShortestTrack || !options.frame.empty();
    // With no side given, tracks and annotated shots are seen as in the game, since grid and
    // colliders lie in the track's plane; lone objects are turned a quarter.
    const Vec2 angles = ParseSide(!side.empty()                                        ? side
                                  : isTrack || options.hasGrid || options.hasColliders ? "game"
                                                                                       : "quarter");
    View view{.position = {0, 0, -10}, .rotation = Euler(angles.y, -angles.x, 0), .aspect = Screen::aspect()};
    if (options.frame.size() == 3) {
        // Backs away until the height asked for fills the picture: a height of 10 with a half span
        // of 0.25 needs a distance of 20.
        const float distance = options.frame[2] / 2 / view.halfSpan().y;
        view.position = Vec3(options.frame[0], options.frame[1], 0) - view.forward() * distance;
        view.nearClip = distance / 30;
    } else {
        // On a sheet the subject fills 0.81 of the view instead of 0.9, which leaves a margin
        // around it in the cell.
        view.Frame(survey.points, kFramedShare * options.zoom * (isForSheet ? kFramedShare : 1));
    }
    return view;
}

// Adds a picture of the present moment from one side. The scene's own camera is used only when no
// side, frame or focus was asked for; otherwise Aim places a camera for this one picture.
Bitmap Studio::Expose(const Survey& survey, const std::string& side) {
    Camera* camera = Camera::main();
    Object* ownCamera = nullptr;
    if (!camera || !side.empty() || !options.frame.empty() || !options.focus.empty()) {
        // Cameras that draw into a texture stay on, as the scene may show their pictures; those
        // that draw to the screen give way to the studio's.
        for (Camera* other : Scene::FindComponents<Camera>()) other->SetEnabled(other->target != nullptr);
        const View view = Aim(survey, side);
        ownCamera = &Object::Create("Studio camera");
        ownCamera->SetLocalPose(view.position, view.rotation, Vec3(1));
        camera = &ownCamera->AddComponent<Camera>();
        camera->nearClip = view.nearClip;
        camera->farClip = view.farClip;
    }
    if (!options.background.empty()) {
        camera->clear = Camera::Clear::Color;
        camera->background = Node::Scalar(options.background).AsColor();
    }
    // Both take the view of the very camera that takes the picture, so the lines fall on what they
    // mark.
    if (options.hasGrid) DrawGrid(Graphics::overlay(), camera->view());
    if (options.hasColliders) DrawColliders(Graphics::overlay(), camera->view());

    if (ownCamera) ownCamera->Destroy();
    Graphics::SetDrawing(true);
    // A frame of no length draws without moving the scene on, so all sides show the same moment.
    engine->Frame(0);
    return Graphics::ReadScreen();
}
