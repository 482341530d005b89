#pragma once

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using NameSet = std::set<std::string, std::less<>>;

/// What a walk from some roots comes to.
struct Reached {
    NameSet files;      ///< Object and record files, with every file that they use or extend.
    NameSet classes;    ///< The components and records made from them.
    NameSet kinds;      ///< Those classes and all their bases.
    NameSet events;     ///< The progress events that their fields name, as a trigger's.
    NameSet cameraIds;  ///< The virtual cameras that it files under an id.
    /// A reference that the behaviour of a component needs, left empty: "Class.field", and where.
    struct EmptyReference {
        std::string what, file, object;
    };
    std::vector<EmptyReference> emptyReferences;
};

class Authored;
/// The name of the object's class and of each of its bases, as the code spells them.
NameSet KindsOf(const Authored& authored);
/// The kinds of every registered component.
NameSet KindsOfComponents();

/// Walks from each root address (an object or record file): the files that describe it, every object and component
/// in it, the templates and records that their fields hold, and the pooled entities that its stand-ins ask for: a
/// pool's entity counts only once some stand-in of its kind is met. Builds prototypes; needs a running engine.
/// `seeFiles` builds them afresh, so that the files they are made of are seen; without, a walk is quicker.
Reached WalkFrom(std::span<const std::string> roots, bool seeFiles = true);

/// Where play begins: the boot scene, which holds the managers and the screens, and each world's scene.
std::vector<std::string> PlayRoots();

/// What the boot scene reaches alone, and each world's scene alone: what runs beside every world, and in one.
struct WorldsReached {
    Reached boot;
    std::map<std::string, Reached, std::less<>> worlds;  ///< By the address of the world's scene.
};
/// Walks them, without building the prototypes afresh.
WorldsReached WalkEachWorld();
/// Scenes that only the dev tools, benchmarks and tests load.
std::vector<std::string> DeveloperRoots();

/// A class, file or goal that is kept, for a reason, though nothing in play comes to it.
struct Unplaced {
    enum class Kind { Class, File, Goal, Reference, CameraId };
    Kind kind;
    /// A class, a file's address, a mission's id or "EVENT-W2 day 3", a reference as "Class.field", or the id of a
    /// virtual camera.
    std::string_view name;
    std::string_view reason;
};
/// Base classes and what only the dev tools use: never in play, and rightly so.
std::span<const Unplaced> OutOfPlay();
/// What is written and is still to be placed; each goes from here once it is.
std::span<const Unplaced> NotYetInPlay();
bool IsNotYetInPlay(Unplaced::Kind kind, std::string_view name);

/// The components that src registers, each with the file that registers it.
std::map<std::string, std::string, std::less<>> RegisteredComponents();
/// The components that code adds to objects itself, found in the code: `AddComponent<T>`, `GetOrAddComponent<T>` and
/// the singletons that make themselves (`AlwaysAvailableSingleton<T>`).
NameSet ComponentsAddedByCode();

/// A file of the code under src, by its path from the project's folder.
struct SourceFile {
    std::string path, text;
};
/// The .cpp and .h files under src, read once: the code does not change while the check runs.
const std::vector<SourceFile>& SourceFiles();

/// Calls `each` with every word of the text (a whole run of letters, digits and underscores) that begins with a
/// capital letter.
template <class Each>
void ForEachCapitalWord(std::string_view text, Each&& each) {
    const auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (size_t at = 0; at < text.size();) {
        if (!isWordChar(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && isWordChar(text[end])) ++end;
        if (text[at] >= 'A' && text[at] <= 'Z') each(text.substr(at, end - at));
        at = end;
    }
}

/// Calls `each` with the word that follows each `prefix` in the text, as "Pickup_Banana" after "ObjectiveEvent::".
template <class Each>
void ForEachWordAfter(std::string_view text, std::string_view prefix, Each&& each) {
    const auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at)) {
        at += prefix.size();
        size_t end = at;
        while (end < text.size() && isWordChar(text[end])) ++end;
        if (end > at) each(text.substr(at, end - at));
    }
}

/// Calls `each(path, text, line, context)` for each line of the code under src, with the class whose code the line
/// stands in: the last class declared, or member defined, at the start of a line, until a brace there or a free
/// function; "" outside any class.
void ForEachLineOfCode(
    const std::function<void(std::string_view, std::string_view, std::string_view, std::string_view)>& each);
/// For each virtual camera that code brings in by its id, the classes whose code does.
std::map<std::string, NameSet, std::less<>> FindCamerasActivatedByCode();
/// One error for each world in which something placed, or code outside the components, brings in a virtual camera by
/// an id that neither the world nor the boot scene files a camera under.
/// An id listed as not yet in play is let be, and added to `excused`.
std::vector<std::string> FindMissingCameras(const std::map<std::string, NameSet, std::less<>>& activated,
                                            const NameSet& addedByCode, NameSet* excused = nullptr,
                                            const WorldsReached* walked = nullptr);
/// One error for each reference that a component in play needs and content leaves empty, bar those listed; the listed
/// that are met are added to `excused`.
std::vector<std::string> FindEmptyReferences(const Reached& play, NameSet* excused = nullptr);

/// One error for each registered component that is neither reached, added by code nor listed above.
std::vector<std::string> FindUnreachedClasses(const std::map<std::string, std::string, std::less<>>& registered,
                                              const Reached& play, const NameSet& addedByCode);
/// One error for each object file among `addresses` that neither play nor the developer scenes reach.
std::vector<std::string> FindUnreachedFiles(std::span<const std::string> addresses, const Reached& play,
                                            const Reached& developer);
/// One error for each entry of the lists of things not yet placed that is now placed, or names nothing.
std::vector<std::string> FindStaleEntries(const std::map<std::string, std::string, std::less<>>& registered,
                                          const Reached& play, const Reached& developer);

/// Logs all of the above for the whole content, and gives what play reaches; and, given `eachWorld`, what each world
/// reaches alone.
Reached CheckReach(WorldsReached* eachWorld = nullptr);
