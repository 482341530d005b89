/*
 * Finds out what the game's content really uses and reports what is left over or lacking. A Walker
 * starts at root files, builds their prototypes and follows each template, asset and owned record,
 * noting files, classes, events, cameras and empty references in a Reached. The source text is
 * searched as well, for registered components, components that code adds and cameras that it
 * activates. CheckReach compares the two sides, lets the lists of exceptions excuse what they
 * name, and then complains about entries that excuse nothing. Source files and their split lines
 * are read once and kept for the whole process.
 */
#include "dev/check/ReachCheck.h"

#include <cxxabi.h>
#include <algorithm>

#include <array>
#include <cctype>
#include <cstdlib>
#include <regex>

#include "engine/animation/Animator.h"
#include "engine/animation/CameraRig.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "foundation/ObjectiveEvent.h"
#include "game/SceneManager.h"
#include "game/camera/VirtualCameraManager.h"
#include "level/generation/LevelSegment.h"
#include "level/pools/LevelObjectPooler.h"
#include "level/pools/LevelObjectStandin.h"

namespace {

using enum Unplaced::Kind;

// Kept out of play on purpose. A base class is named by no file, only by its kin; a developer class serves the dev
// scenes, the benchmarks or the tests.
constexpr Unplaced kOutOfPlay[] = {
    {Class, "LevelEntity", "the base of everything on the track that the hero meets"},
    {Class, "ObstacleStatic", "the base of the rocks, skulls, mines, statues and boar blocks"},
    {Class, "ObstaclePhysics", "the base of the crates, barrels and the hazards that fly apart"},
    {Class, "RollingObstacle", "the base of the balls, logs and kicked rollers"},
    {Class, "Australia_KangarooFlyer", "the base of what the kangaroo meets in the air"},
    {Class, "UIElement", "the base of the panels, widgets and lists"},
    {Class, "UIListElement", "the base of the entries of a scrolling list"},
    {Class, "Cube", "a plain box that the engine's tests build their scenes from"},
    {Class, "CostumesTester", "the costume previewer of the dev scene dev/costumes"},
    {Class, "DebugPlayerAction", "the trigger of the dev scene dev/try-out that makes the hero jump, dash or die"},
    {Class, "DisableOnPlay", "hides the markers of the dev scene dev/try-out"},
    {Class, "DebugVideo", "the tutorial video overlay of the dev scene dev/tutorial-video"},
    {Class, "PictureSequencePlayer", "plays the pictures of the dev scene dev/tutorial-video"},
    {Class, "ScreenshotTaker_Icons", "the shop-icon camera rig of the dev scene dev/icon-rig"},
    {Class, "ScreenshotHelper", "holds the values of a staged picture of a run in the dev scene dev/staged-run"},
    {Class, "ToggleTest", "the group toggler of the dev scene dev/forest-ab"},
};

// Written, and not yet placed where a player meets it. An entry goes as soon as its thing is placed: the check
// fails while an entry names something that play reaches. Nothing waits today; with entries, it is written
// `constexpr Unplaced kNotYetInPlay[] = {{Class, "Name", "why"}, ...};`.
constexpr std::array<Unplaced, 0> kNotYetInPlay{};

// Kind and name must both match, so an entry for a file does not excuse a class of the same name.
bool Lists(std::span<const Unplaced> list, Unplaced::Kind kind, std::string_view name) {
    return std::ranges::any_of(list, [&](const Unplaced& entry) { return entry.kind == kind && entry.name == name; });
}

// Tells a file that describes a record from one that describes an object, by trying to create each
// type that its expanded form names. A ContentError raised outside the inner `try` goes on to the
// caller, and both callers catch it.
bool IsRecordFile(std::string_view address) {
    const Node& document = Content::Document(address);
    // A copy, so that the unexpanded document is still there to judge by if the expansion throws.
    Node description = document;
    try {
        description = Description::Expand(Description::Using(address, document));
    } catch (const ContentError&) {
        // A file that needs its user's values is judged by what it says itself.
    }
    return std::ranges::any_of(description.entries(), [](const Node::Entry& entry) {
        return Description::IsTypeKey(entry.key) &&
               dynamic_cast<Record*>(Types::Create(entry.key.text()).get()) != nullptr;
    });
}

// The references without which a component's behaviour shows nothing: an effect's renderers, a camera, an
// animator. Where a class does without one (a kudos gate without an animation), it is not here.
constexpr std::string_view kNeededReferences[] = {
    "AnimateMaterialFresnel.renderers",  // the glow pulses on these
    "LevelEntityKudosReward.renderers",  // they glow, and the first shapes the sparkles
    "Checkpoint.animator",               // plays Idle, and Triggered when passed
    "Jungle_Crocodile.animator",         // plays Idle, and Attack when it snaps up
    "Jungle_Fish.animator",              // its Jump is set once it is made
    "Jungle_Lianas.animator",            // Activated while the hero runs through
    "LevelCamera._camera",
    "LevelCamera.virtualCamera",
    "StagingAreaRenderer.stagingCamera",
    "PreviewRenderer._camera",
};

// The name is made from the exact type, so a derived class is not covered by the entry of its
// base. A listed field must have one of the four types tried here, or it is never found empty; a
// list of renderers is empty only when it has no entries at all.
bool IsNeededAndEmpty(const Authored& authored, const Field& field) {
    const std::string what = Format("{0}.{1}", authored.typeName(), field.name);
    if (std::ranges::find(kNeededReferences, what) == std::end(kNeededReferences)) return false;
    const auto* animator = field.As<Ref<Animator>>();
    const auto* camera = field.As<Ref<Camera>>();
    const auto* virtualCamera = field.As<Ref<VirtualCamera>>();
    const auto* renderers = field.As<std::vector<Ref<Renderer>>>();
    return (animator && !*animator) || (camera && !*camera) || (virtualCamera && !*virtualCamera) ||
           (renderers && renderers->empty());
}

// Builds the path from the object upwards and leaves out the root's own name: Head below Body
// below the root gives "Body/Head". The root itself, or no object, gives "its root".
std::string ObjectPath(const Object* object) {
    std::string path;
    for (; object && object->parent(); object = object->parent()) {
        path = path.empty() ? object->name() : object->name() + "/" + path;
    }
    return path.empty() ? "its root" : path;
}

/// The pools in the order that the pooler declares them, which is the order of its kinds.
constexpr size_t kPoolCount = LevelObjectPooler::kPoolCount;

class Walker final : public FieldVisitor {
public:
    // Opens one file and all that it leads to. Visit calls it again for each template or asset met
    // on the way, so it recurses through the content.
    void Address(const std::string& address) {
        // The address is marked before the file is opened, which ends the recursion when files
        // name each other. An address without a file is marked too, but never enters
        // `reached.files`.
        if (address.empty() || !walked.insert(address).second || !Content::Exists(address)) return;
        reached.files.insert(address);
        try {
            if (IsRecordFile(address)) {
                // Preparing a record does not go through the watched build below, so the files it
                // extends are collected separately.
                FollowChain(address);
                Authored(Content::RequireRecord(address));
                return;
            }
            std::vector<std::string> followed;
            // From here on the builder notes in `followed` each further file that it takes in.
            Description::WatchFollowedFiles(&followed);
            Object* root = Content::Prototype(address);
            // The watch must end before the walk, where a nested call sets a watch of its own, and
            // before the vector it points to is gone. The handler below ends it too, for a build
            // that throws.
            Description::WatchFollowedFiles(nullptr);
            reached.files.insert(followed.begin(), followed.end());
            // Empty references are reported under the file being walked, so the outer file is put
            // back once the nested one is done.
            const std::string outer = std::exchange(current, address);
            if (root) Walk(*root);
            current = outer;
        } catch (const ContentError&) {
            // The file check reports it.
            Description::WatchFollowedFiles(nullptr);
        }
    }

    /// What the stand-ins met so far ask of the pools met so far; more may then be met.
    bool FillPools() {
        // Returns whether it opened anything; WalkFrom calls it until it does not. This comes to
        // an end because Address marks each address it is given, so none is opened here twice.
        bool grew = false;
        for (const std::array<std::string, kPoolCount>& pooler : poolers) {
            for (size_t pool = 0; pool < kPoolCount; ++pool) {
                if (!asked[pool] || pooler[pool].empty() || walked.contains(pooler[pool])) continue;
                Address(pooler[pool]);
                grew = true;
            }
        }
        return grew;
    }

    Reached reached;

private:
    // A template counts as reached as soon as a field names it, whether or not code ever makes an
    // instance of it.
    void Visit(const TemplateBase& field) override {
        if (field) Address(field.address());
    }

    void Visit(const AssetBase& field) override {
        Record* record = field.held();
        if (!record) return;
        // A record without an address is written inside its user and is examined on the spot; one
        // with an address is a file, which Address walks only once.
        if (record->address().empty()) {
            Authored(*record);
        } else {
            Address(record->address());
        }
    }

    // The type is written `::Authored` in this class because the member function of that name
    // hides it.
    void Visit(::Authored& ownedRecord) override { Authored(ownedRecord); }

    /// A record file may extend another; an object file's chain the builder follows.
    void FollowChain(std::string address) {
        // The limit of 32 files ends a chain that leads back to itself. Where a document has both
        // keys, `extends` is followed and `use` is not.
        for (int files = 0; files < 32; ++files) {
            const Node& document = Content::Document(address);
            const Node& next = document["extends"] ? document["extends"] : document["use"];
            if (!next.isScalar()) return;
            address = Content::Address(next);
            reached.files.insert(address);
        }
    }

    void Walk(Object& object) {
        for (Component* component : object.components()) Authored(*component, &object);
        for (Object* child : object.children()) Walk(*child);
    }

    void Ask(LevelObjectPooler::Pool pool) { asked[static_cast<size_t>(pool)] = true; }

    void Authored(::Authored& authored, const Object* owner = nullptr) {
        // The kinds are worked out only the first time a class is met. The fields below are read
        // for each instance, since their values differ.
        if (reached.classes.emplace(authored.typeName()).second) reached.kinds.merge(KindsOf(authored));
        if (const auto* placeholder = dynamic_cast<const LevelObjectPlaceholder*>(&authored)) {
            Ask(placeholder->Standin().pool());
        }
        const Fields fields = authored.fields();
        // The early return is what keeps pooled entities apart: visiting these fields like others
        // would put every pooled entity in play, asked for or not.
        if (dynamic_cast<LevelObjectPooler*>(&authored)) {
            // A pool's entity is in play only where a stand-in asks for its kind.
            std::array<std::string, kPoolCount>& pooler = poolers.emplace_back();
            size_t pool = 0;
            for (const Field& field : fields) {
                const auto* data = field.As<LevelObjectPooler::InstantiateData>();
                // The first InstantiateData field belongs to pool 0, the next to pool 1, and so
                // on, so the pooler must declare them in the order of its Pool enum. Fields of
                // other types do not move the count.
                if (data && pool < kPoolCount) pooler[pool++] = data->levelObject.address();
            }
            return;
        }
        for (const Field& field : fields) {
            if (const auto* standins = field.As<std::vector<LevelObjectStandin>>()) {
                for (const LevelObjectStandin& standin : *standins) Ask(standin.pool());
            }
            // Whatever value the field holds is taken, including one that the class set and the
            // content left alone.
            if (const auto* event = field.As<ObjectiveEvent>()) reached.events.emplace(EnumName(*event));
            if (IsNeededAndEmpty(authored, field)) {
                reached.emptyReferences.push_back(
                    {Format("{0}.{1}", authored.typeName(), field.name), current, ObjectPath(owner)});
            }
            // Only the manager's own fields say that a camera is there. A VirtualCameraId in any
            // other class is not counted.
            if (const auto* id = field.As<VirtualCameraId>(); id && dynamic_cast<VirtualCameraManager*>(&authored)) {
                reached.cameraIds.emplace(EnumName(*id));
            }
            // Leads back to the Visit overloads above, and through them to further files.
            field.Visit(*this);
        }
    }

    std::string current;  ///< The file whose prototype is being walked.
    NameSet walked;       ///< Built and walked; a file that another only uses is in `reached.files` alone.
    std::vector<std::array<std::string, kPoolCount>> poolers;
    std::array<bool, kPoolCount> asked{};
};

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Whether `text` has, at `at`, the start of a word.
bool StartsWord(std::string_view text, size_t at) {
    // Keeps a search for "AddComponent<" from also hitting "GetOrAddComponent<", where the match
    // at position 5 follows the letter r.
    return at == 0 || !IsWordChar(text[at - 1]);
}

/// A line of code, and the class whose code it stands in.
struct LineOfCode {
    // This pointer and the views below refer to the static list of SourceFiles, which is never
    // changed once read, so they stay valid.
    const SourceFile* file;
    std::string_view line, context;
};

const std::vector<LineOfCode>& LinesOfCode() {
    static const std::vector<LineOfCode> lines = [] {
        std::vector<LineOfCode> all;
        // The first pattern refuses a semicolon, so `class Crate;` sets no context while `class
        // Crate : public Box {` gives Crate. The second takes the name before the last scope:
        // `void Crate::Hit(` gives Crate.
        const std::regex declared(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)"),
            defined(R"(^[A-Za-z].*?\b(\w+)::~?\w+\s*\()");
        for (const SourceFile& file : SourceFiles()) {
            const std::string_view text = file.text;
            std::string_view context;
            for (size_t start = 0; start < text.size();) {
                // A last line without a line break has no end to find, so `min` puts it at the end
                // of the text; `start` then passes the size and the loop stops.
                const size_t end = std::min(text.find('\n', start), text.size());
                const std::string_view line = text.substr(start, end - start);
                start = end + 1;
                std::cmatch match;
                const bool atStart = !line.empty() && std::isalpha(static_cast<unsigned char>(line[0]));
                // These plain searches spare most lines the much slower regular expressions.
                const bool mayDeclare = line.find("class ") != line.npos || line.find("struct ") != line.npos;
                // Only a line with a scope and a bracket can define a member.
                const bool mayDefine = atStart && line.find("::") != line.npos && line.find('(') != line.npos;
                if ((mayDeclare && std::regex_search(line.begin(), line.end(), match, declared)) ||
                    (mayDefine && std::regex_search(line.begin(), line.end(), match, defined))) {
                    // The positions of the match count from the start of the line, so the context
                    // is cut from the line and remains a view into the file's text.
                    context = line.substr(match.position(1), match.length(1));
                } else if (line.starts_with("}")) {
                    // A closing brace in the first column ends the class or member. An indented or
                    // blank line that declares nothing keeps the context it was given.
                    context = {};
                } else if (atStart && !line.starts_with("namespace") && !line.starts_with("using") &&
                           !line.starts_with("REGISTER")) {
                    context = {};  // A free function.
                }
                all.push_back({&file, line, context});
            }
        }
        return all;
    }();
    return lines;
}

// Lists the object files below a folder, or of the whole content for "". Record files are left
// out, and so are files that raise a ContentError, so neither can later be reported as unused.
std::vector<std::string> ObjectFiles(std::string_view folder) {
    std::vector<std::string> files;
    for (const std::string& address : Content::List(folder)) {
        // The texts are tables of terms and the palettes the models' colours.
        if (address.starts_with("text/") || address.ends_with("palette")) continue;
        try {
            if (!IsRecordFile(address)) files.push_back(address);
        } catch (const ContentError&) {
            // The file check reports it.
        }
    }
    return files;
}

}  // namespace

const std::vector<SourceFile>& SourceFiles() {
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> read;
        // The sources are looked for in `src`, beside the content folder.
        const std::filesystem::path root = Content::sourceFolder().parent_path();
        std::error_code none;
        // With the error code, a folder that cannot be opened gives an empty list instead of an
        // exception.
        for (const auto& file : std::filesystem::recursive_directory_iterator(root / "src", none)) {
            const std::filesystem::path extension = file.path().extension();
            if (!file.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            read.push_back({file.path().lexically_relative(root).generic_string(), Files::Read(file).bytes});
        }
        // The order of a directory iteration is not specified. Sorting gives the same errors in
        // the same order on each machine, and settles which file counts when a name is registered
        // twice.
        std::ranges::sort(read, {}, &SourceFile::path);
        return read;
    }();
    return files;
}

// Gathers the names of the object's actual class and of all its bases by walking the type
// information of the Itanium C++ ABI, so it works only with compilers that follow that ABI.
NameSet KindsOf(const Authored& authored) {
    NameSet kinds;
    std::vector<const std::type_info*> types = {&typeid(authored)};
    while (!types.empty()) {
        const std::type_info* type = types.back();
        types.pop_back();
        // The demangled text is allocated with `malloc` and must be freed here, after it is
        // copied. On failure the pointer is null, the raw name is used, and freeing null does
        // nothing.
        char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, nullptr);
        std::string name = demangled ? demangled : type->name();
        std::free(demangled);
        // Drops the scope in front of the name but leaves template arguments alone, because the
        // search goes backwards from the first `<`: "game::Pool<ns::Crate, 3>" becomes
        // "Pool<ns::Crate, 3>".
        if (const size_t scope = name.rfind("::", name.find('<')); scope != name.npos) name.erase(0, scope + 2);
        kinds.insert(std::move(name));
        // The ABI describes a class with a single, public, non-virtual base by one type and other
        // inheritance by another; a class without bases matches neither and ends its branch.
        if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(type)) {
            types.push_back(single->__base_type);
        } else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(type)) {
            for (unsigned base = 0; base < several->__base_count; ++base) {
                types.push_back(several->__base_info[base].__base_type);
            }
        }
    }
    return kinds;
}

// Creates one of each registered type and keeps the kinds of those that are components. Base
// classes come along, so code written in a base is also known as component code.
NameSet KindsOfComponents() {
    NameSet kinds;
    for (const std::string_view name : Types::Names()) {
        const std::unique_ptr<Authored> made = Types::Create(name);
        if (dynamic_cast<Component*>(made.get())) kinds.merge(KindsOf(*made));
    }
    return kinds;
}

// With `seeFiles` false, prototypes built earlier may be used again, and `files` may then lack
// what those were made from. Such a result is fit for classes, events and cameras, not for judging
// unused files.
Reached WalkFrom(std::span<const std::string> roots, bool seeFiles) {
    // Built afresh, so that the files each prototype is made from are seen.
    if (seeFiles) Content::ReleasePrototypes();
    const bool wasChecking = Content::isChecking();
    // The former setting is put back after the walk.
    Content::SetChecking(false);  // Which would open every template, wanted or not.
    Walker walker;
    for (const std::string& root : roots) walker.Address(root);
    while (walker.FillPools()) {
    }
    Content::SetChecking(wasChecking);
    return std::move(walker.reached);
}

// Play begins at the boot file and at the file of each scene; whatever no path from these reaches
// counts as out of play.
std::vector<std::string> PlayRoots() {
    std::vector<std::string> roots = {"boot"};
    for (const SceneManager::SceneInfo& scene : SceneManager::sceneInfos()) roots.emplace_back(scene.scenePath);
    return roots;
}

std::vector<std::string> DeveloperRoots() {
    std::vector<std::string> roots = ObjectFiles("dev");
    for (std::string& showcase : ObjectFiles("showcase")) roots.push_back(std::move(showcase));
    return roots;
}

// Each world is walked by itself, with a fresh Walker, so that a camera or class found in one does
// not hide its absence in another. The file lists are not asked for, which allows prototypes to be
// shared between the walks.
WorldsReached WalkEachWorld() {
    WorldsReached walked;
    const std::string bootRoots[] = {"boot"};
    walked.boot = WalkFrom(bootRoots, false);
    for (const SceneManager::SceneInfo& scene : SceneManager::sceneInfos()) {
        const std::string roots[] = {std::string(scene.scenePath)};
        walked.worlds.emplace(scene.scenePath, WalkFrom(roots, false));
    }
    return walked;
}

std::span<const Unplaced> OutOfPlay() {
    return kOutOfPlay;
}
std::span<const Unplaced> NotYetInPlay() {
    return kNotYetInPlay;
}
bool IsNotYetInPlay(Unplaced::Kind kind, std::string_view name) {
    return Lists(kNotYetInPlay, kind, name);
}

// Maps each component registered in the source to the file that registers it. The text is
// searched, not the type registry, because only the text tells the file.
std::map<std::string, std::string, std::less<>> RegisteredComponents() {
    std::map<std::string, std::string, std::less<>> registered;
    constexpr std::string_view kRegister = "REGISTER(";
    for (const SourceFile& file : SourceFiles()) {
        const std::string_view text = file.text;
        for (size_t at = text.find(kRegister); at != text.npos; at = text.find(kRegister, at + 1)) {
            if (!StartsWord(text, at)) continue;
            // REGISTER(Name); where the name may be a template's, as Pool<Crate, 3>.
            const size_t start = at + kRegister.size();
            // Runs over all that a name may contain, so "REGISTER(Pool<Crate, 3>);" yields
            // "Pool<Crate, 3>" and stops at the bracket.
            size_t end = start;
            while (end < text.size() &&
                   (IsWordChar(text[end]) || std::string_view(":<>, ").find(text[end]) != std::string_view::npos)) {
                ++end;
            }
            const bool startsWell =
                start < text.size() && (std::isalpha(static_cast<unsigned char>(text[start])) || text[start] == '_');
            // Without ");" right after the name this is no registration, as in a macro's
            // definition, where the body follows the bracket.
            if (!startsWell || text.substr(end, 2) != ");") continue;
            // An instance is made to learn whether the type is a component, and to use the name it
            // gives itself, which is the one that the walk records. Other registered types are
            // dropped.
            const std::unique_ptr<Authored> made = Types::Create(text.substr(start, end - start));
            if (dynamic_cast<Component*>(made.get())) registered.emplace(made->typeName(), file.path);
        }
    }
    return registered;
}

// The names that code puts between the angle brackets of these three makers, gathered once and
// kept.
NameSet ComponentsAddedByCode() {
    static const NameSet added = [] {
        NameSet found;
        for (const SourceFile& file : SourceFiles()) {
            for (const std::string_view maker : {"AddComponent<", "GetOrAddComponent<", "AlwaysAvailableSingleton<"}) {
                const std::string_view text = file.text;
                for (size_t at = text.find(maker); at != text.npos; at = text.find(maker, at + 1)) {
                    size_t end = at + maker.size();
                    while (end < text.size() && IsWordChar(text[end])) ++end;
                    // Only a plain name closed at once by `>` is taken: "AddComponent<Crate>"
                    // gives Crate, while a scoped name stops the scan at its colon and is passed
                    // over.
                    if (StartsWord(text, at) && end > at + maker.size() && end < text.size() && text[end] == '>') {
                        found.emplace(text.substr(at + maker.size(), end - at - maker.size()));
                    }
                }
            }
        }
        return found;
    }();
    return added;
}

// Hands over path, whole text, line and context, in that order. The views outlive the call, since
// the lines are kept for the whole process.
void ForEachLineOfCode(
    const std::function<void(std::string_view, std::string_view, std::string_view, std::string_view)>& each) {
    for (const LineOfCode& line : LinesOfCode()) each(line.file->path, line.file->text, line.line, line.context);
}

// For each camera id, the contexts whose code activates it. The call must stand on one line with
// the id written out; an id held in a variable is not seen.
std::map<std::string, NameSet, std::less<>> FindCamerasActivatedByCode() {
    std::map<std::string, NameSet, std::less<>> activated;
    constexpr std::string_view kActivate = "VirtualCameraManager::Activate(VirtualCameraId::";
    for (const LineOfCode& line : LinesOfCode()) {
        const std::string_view text = line.line;
        for (size_t at = text.find(kActivate); at != text.npos; at = text.find(kActivate, at + 1)) {
            const size_t start = at + kActivate.size();
            size_t end = start;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            const std::string_view id = text.substr(start, end - start);
            // The bracket must follow at once, so that only an id which is the whole argument
            // counts. None names no camera to look for.
            if (!id.empty() && id != "None" && text.substr(end, 1) == ")") {
                activated[std::string(id)].emplace(line.context);
            }
        }
    }
    return activated;
}

std::vector<std::string> FindMissingCameras(const std::map<std::string, NameSet, std::less<>>& activated,
                                            const NameSet& addedByCode, NameSet* excused, const WorldsReached* walked) {
    std::vector<std::string> errors;
    // Walks the worlds only if the caller has not; otherwise this stays empty and the caller's
    // result is used.
    const WorldsReached walkedHere = walked ? WorldsReached{} : WalkEachWorld();
    const WorldsReached& each = walked ? *walked : walkedHere;
    const Reached& boot = each.boot;
    const NameSet components = KindsOfComponents();
    for (const SceneManager::SceneInfo& scene : SceneManager::sceneInfos()) {
        // The result of `find` is used unchecked, so a `walked` that is passed in must have an
        // entry for every scene, as WalkEachWorld makes it.
        const Reached& world = each.worlds.find(scene.scenePath)->second;
        for (const auto& [id, contexts] : activated) {
            // A camera of the boot scene serves all worlds.
            if (world.cameraIds.contains(id) || boot.cameraIds.contains(id)) continue;
            for (const std::string& context : contexts) {
                // What the boot scene holds runs beside the main menu, in the first world; code outside the
                // components, as the hero's, runs in every world.
                const bool runsHere = !components.contains(context) ||
                                      (world.kinds.contains(context) && !boot.kinds.contains(context)) ||
                                      (addedByCode.contains(context) && !boot.kinds.contains(context));
                // A free function has the context "", which is no component, so its camera is
                // asked of every world. For a component, kinds are compared and not exact classes,
                // so code in a base counts wherever a derived class is placed.
                if (!runsHere) continue;
                if (Lists(kNotYetInPlay, CameraId, id)) {
                    // Tells CheckReach that the entry still excuses something; without this it
                    // would be reported as out of date.
                    if (excused) excused->insert(id);
                    continue;
                }
                errors.push_back(Format("{0}{1}.yaml: {2} brings in the virtual camera {3}, which this world has not",
                                        Content::kFolderName, scene.scenePath, context.empty() ? "the game" : context,
                                        id));
            }
        }
    }
    return errors;
}

// A reference kept out of play for good is skipped silently, while one that is not yet in play is
// noted in `excused`, so that its entry can be seen to be still needed.
std::vector<std::string> FindEmptyReferences(const Reached& play, NameSet* excused) {
    std::vector<std::string> errors;
    for (const Reached::EmptyReference& empty : play.emptyReferences) {
        if (Lists(kOutOfPlay, Reference, empty.what)) continue;
        if (Lists(kNotYetInPlay, Reference, empty.what)) {
            if (excused) excused->insert(empty.what);
            continue;
        }
        errors.push_back(Format("{0}{1}.yaml: {2}: {3} is empty, and its behaviour needs it", Content::kFolderName,
                                empty.file, empty.object, empty.what));
    }
    // Sorting comes first because `unique` merges only neighbours. The same error can turn up more
    // than once, as when a record inside another is visited again.
    std::ranges::sort(errors);
    errors.erase(std::ranges::unique(errors).begin(), errors.end());
    return errors;
}

// The exact classes that play places are compared, not their kinds. A registered base class is
// therefore reported even if its kin are placed, unless it stands in the list of what is kept out
// of play.
std::vector<std::string> FindUnreachedClasses(const std::map<std::string, std::string, std::less<>>& registered,
                                              const Reached& play, const NameSet& addedByCode) {
    std::vector<std::string> errors;
    for (const auto& [name, file] : registered) {
        if (play.classes.contains(name) || addedByCode.contains(name) || Lists(kOutOfPlay, Class, name) ||
            Lists(kNotYetInPlay, Class, name)) {
            continue;
        }
        errors.push_back(
            Format("{0}: {1} is registered, but nothing in play places it and no code adds it", file, name));
    }
    return errors;
}

// Here it is enough that a developer scene uses the file. Classes are judged more strictly: one
// that only developer scenes use needs an entry in the list.
std::vector<std::string> FindUnreachedFiles(std::span<const std::string> addresses, const Reached& play,
                                            const Reached& developer) {
    std::vector<std::string> errors;
    for (const std::string& address : addresses) {
        if (play.files.contains(address) || developer.files.contains(address) || Lists(kNotYetInPlay, File, address))
            continue;
        errors.push_back(Format("{0}{1}.yaml: nothing in play or in the developer scenes uses this file",
                                Content::kFolderName, address));
    }
    return errors;
}

std::vector<std::string> FindStaleEntries(const std::map<std::string, std::string, std::less<>>& registered,
                                          const Reached& play, const Reached& developer) {
    std::vector<std::string> errors;
    // Every entry of this list is looked up as a component, whatever its kind.
    for (const Unplaced& entry : OutOfPlay()) {
        if (!registered.contains(entry.name)) {
            errors.push_back(
                Format("{0} is kept out of play, but no component of that name is registered", entry.name));
        } else if (play.classes.contains(entry.name)) {
            errors.push_back(Format("{0} is kept out of play, but play places it", entry.name));
        }
    }
    // Covers classes and files. Whether a reference or camera entry is still needed shows only in
    // what the finders excuse, so CheckReach judges those itself.
    for (const Unplaced& entry : NotYetInPlay()) {
        if (entry.kind == Class && !registered.contains(entry.name)) {
            errors.push_back(
                Format("{0} is listed as not yet in play, but no component of that name is registered", entry.name));
        } else if (entry.kind == Class && play.classes.contains(entry.name)) {
            errors.push_back(Format("{0} is in play now: take it off the list of what is not yet in play", entry.name));
        } else if (entry.kind == File && !Content::Exists(entry.name)) {
            errors.push_back(Format("{0} is listed as not yet in play, but there is no such file", entry.name));
        } else if (entry.kind == File && (play.files.contains(entry.name) || developer.files.contains(entry.name))) {
            errors.push_back(Format("{0} is in use now: take it off the list of what is not yet in play", entry.name));
        }
    }
    return errors;
}

// Runs the whole check, logs what it finds and returns the walk of play for further checks. If
// `eachWorld` is given, it is overwritten with the walks of the single worlds, so that the caller
// need not repeat them.
Reached CheckReach(WorldsReached* eachWorld) {
    const Reached play = WalkFrom(PlayRoots());
    const Reached developer = WalkFrom(DeveloperRoots());
    const auto registered = RegisteredComponents();
    const NameSet addedByCode = ComponentsAddedByCode();
    std::vector<std::string> errors = FindUnreachedClasses(registered, play, addedByCode);
    for (std::string& error : FindUnreachedFiles(ObjectFiles(""), play, developer)) errors.push_back(std::move(error));
    for (std::string& error : FindStaleEntries(registered, play, developer)) errors.push_back(std::move(error));
    // Guards the list itself: after a class or field is renamed, its entry would match nothing and
    // the check would fall silent.
    for (const std::string_view needed : kNeededReferences) {
        // "LevelCamera._camera" has its dot at 11, so the type is "LevelCamera" and the field,
        // from 12 on, "_camera".
        const size_t dot = needed.find('.');
        const std::unique_ptr<Authored> made = Types::Create(needed.substr(0, dot));
        if (!made || !made->fields().Find(needed.substr(dot + 1))) {
            errors.push_back(Format("{0} is listed as a needed reference, but there is no such field", needed));
        }
    }
    NameSet excused;
    for (std::string& error : FindEmptyReferences(play, &excused)) errors.push_back(std::move(error));
    WorldsReached walkedHere;
    WorldsReached& walked = eachWorld ? *eachWorld : walkedHere;
    walked = WalkEachWorld();
    for (std::string& error : FindMissingCameras(FindCamerasActivatedByCode(), addedByCode, &excused, &walked)) {
        errors.push_back(std::move(error));
    }
    // Must come after both finders that fill `excused`. An entry that excused nothing has no gap
    // left to cover and should leave the list.
    for (const Unplaced& entry : NotYetInPlay()) {
        if ((entry.kind == Reference || entry.kind == CameraId) && !excused.contains(entry.name)) {
            errors.push_back(Format("{0} is in play now: take it off the list of what is not yet in play", entry.name));
        }
    }
    for (const std::string& error : errors) Log::Error("{0}", error);
    return play;
}
