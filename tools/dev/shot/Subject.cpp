#include "dev/shot/Subject.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelData.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "level/pools/LevelObjectStandin.h"

namespace {

// Ends in ".yaml" too, so a recipe's path fits two rows of kSubjectFiles. FindFile lets the later
// fit win when the extension was given, so the recipe's row must stay below the ".yaml" one.
constexpr std::string_view kRecipeExtension = ".model.yaml";

// The group is what options.only is compared with.
struct SubjectFile {
    std::string_view extension;
    Subject::Kind kind;
    std::string_view group;
};

/// Where one address has several files, the first of these is meant unless the extension is given.
constexpr SubjectFile kSubjectFiles[] = {
    {".yaml", Subject::Kind::Object, "objects"},  {kRecipeExtension, Subject::Kind::Model, "models"},
    {".glb", Subject::Kind::Model, "models"},     {".svg", Subject::Kind::Picture, "pictures"},
    {".png", Subject::Kind::Picture, "pictures"}, {".jpg", Subject::Kind::Picture, "pictures"},
};

template <class... Kinds>
bool IsAnyOf(const Component& component) {
    // The cast also accepts classes derived from those named.
    return (dynamic_cast<const Kinds*>(&component) || ...);
}

/// Animation is kept only when asked for, as its events may call on what is left out.
bool OnlyShows(const Component& component, bool keepsAnimation) {
    if (keepsAnimation && IsAnyOf<Animator, ClipPlayer>(component)) return true;
    return IsAnyOf<Renderer, Camera, Atmosphere, Light, Collider>(component) ||
           IsAnyOf<Frame, Canvas, Group, Clipper, Graphic, Layout, LayoutItem, Fitter, ScrollView, Control,
                   ToggleGroup>(component);
}

// Pool names in the content and names from the enum both go through this, so that case and a
// plural do not keep them apart: "Birds" and "bird" both give "bird".
std::string PoolKey(std::string_view name) {
    std::string key(name);
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (key.ends_with('s')) key.pop_back();
    return key;
}

/// What each pool of every pooler in the content hands out, by the pool's name.
std::map<std::string, std::string> FindPooledTemplates() {
    // This goes through the whole content, so ShowPooledEntities calls it only after it has found
    // a spot to fill.
    std::map<std::string, std::string> templates;
    for (const std::string& address : Content::List("")) {
        try {
            // A world adds its own pools to the shared ones where its scene uses them.
            const Node document = Content::Document(address);
            // A pooler is looked for on the document itself and on its direct children, not
            // deeper.
            std::vector<Node> objects{document};
            for (const Node& child : document["children"].items()) objects.push_back(child);
            for (const Node& object : objects) {
                const Node pooler = object["LevelObjectPooler"];
                if (!pooler.isMap()) continue;
                for (const Node::Entry& pool : pooler.entries()) {
                    // When two pools share a key, the one read last replaces the other.
                    if (const Node made = pool.value["levelObject"])
                        templates[PoolKey(pool.key.text())] = Content::Address(made);
                }
            }
        } catch (const ContentError&) {
            // The check reports it.
        }
    }
    return templates;
}

/// Stands in the entity that a pool would hand out during a run at each spot of a segment, once.
void ShowPooledEntities(Object& prototype) {
    // Listed before anything is cloned, so spots inside the entities put in are not filled in
    // turn.
    const auto spots = prototype.GetComponentsInChildren<LevelObjectPlaceholder>(Search::IncludeInactive);
    if (spots.empty()) return;
    const std::map<std::string, std::string> templates = FindPooledTemplates();
    for (LevelObjectPlaceholder* spot : spots) {
        const auto made = templates.find(PoolKey(EnumName(spot->Standin().pool())));
        if (made == templates.end()) continue;
        if (Object* entity = Content::Prototype(made->second)) entity->Clone(&spot->object());
        // With the placeholder gone, a later call that gets this prototype again finds no spot
        // here and adds no second entity.
        spot->RemoveComponent();
    }
}

/// False for records, and for files that only make sense when another uses them.
bool StandsAlone(const Node& document, int depth = 0) {
    // Ends a chain of documents that use each other in a circle: depths 0 to 16 are looked into,
    // 17 is refused.
    constexpr int kDeepestChain = 16;
    if (!document.isMap() || depth > kDeepestChain) return false;
    // This and the next check are for the outermost document alone. What it builds on may be
    // abstract, or have params without a value that this one fills in.
    if (depth == 0 && document["abstract"].Or(false)) return false;
    if (depth == 0 && std::ranges::any_of(document["params"].entries(), &Node::isNull, &Node::Entry::value))
        return false;

    bool isObject = bool(document["children"]);
    for (const Node::Entry& entry : document.entries()) {
        const std::string& key = entry.key.text();
        if (key == "use" || key == "extends") {
            // The document built on decides, and keys after this one are not looked at. A value
            // that is not plain text or starts with "$" cannot be followed from here, so it is
            // accepted.
            return !entry.value.isScalar() || entry.value.text().starts_with('$') ||
                   StandsAlone(Content::Document(Content::Address(entry.value), entry.value), depth + 1);
        }
        // What stands before "#" names the type, so "Light#2" asks for Light. An instance is made
        // just to see whether it is a component.
        isObject |= dynamic_cast<Component*>(Types::Create(key.substr(0, key.find('#'))).get()) != nullptr;
    }
    return isObject;
}

/// A recipe may have variants, so its models are listed from what was baked.
std::vector<std::string> ListSubjects(const std::string& folder, std::string_view extension) {
    if (extension != kRecipeExtension) return Content::List(folder, extension);
    std::vector<std::string> addresses;
    // Given an error code, the iterator over a folder that does not exist is simply empty instead
    // of throwing.
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Content::bakedFolder() / folder, missing)) {
        if (entry.path().extension() != ".glb") continue;
        // The baked file "props/crate-red.glb" gives the address "props/crate-red".
        addresses.push_back(entry.path().lexically_relative(Content::bakedFolder()).replace_extension());
    }
    // The order of a directory's entries is not fixed; sorted, the subjects come the same way each
    // time.
    std::ranges::sort(addresses);
    return addresses;
}

void AddFolder(std::vector<Subject>& subjects, const std::string& folder, const ShotOptions& options) {
    for (const SubjectFile& file : kSubjectFiles) {
        if (!options.only.empty() && options.only != file.group) continue;
        for (const std::string& address : ListSubjects(folder, file.extension)) {
            if (address.find(options.match) == address.npos) continue;
            try {
                if (file.kind == Subject::Kind::Object && !StandsAlone(Content::Document(address))) continue;
                subjects.push_back({address, file.kind, true});
            } catch (const ContentError& error) {
                // StandsAlone reads the document and those it builds on, and one of them may be
                // broken. Only this subject is left out then.
                Log::Error("{0}", error.what());
            }
        }
    }
}

/// Takes a file's path as well as its address.
std::optional<Subject> FindFile(const std::string& path, const ShotOptions& options) {
    std::optional<Subject> found;
    for (const SubjectFile& file : kSubjectFiles) {
        const bool hasExtension = path.ends_with(file.extension);
        const std::string address = path.substr(0, path.size() - (hasExtension ? file.extension.size() : 0));
        if (!Files::Exists(Content::sourceFolder() / (address + std::string(file.extension)))) continue;
        if (!options.only.empty() && options.only != file.group) continue;
        // The first row that fits is kept, but one whose extension was given replaces it. For
        // "props/crate.model.yaml" the ".yaml" row first finds an object "props/crate.model", then
        // the recipe's row replaces it with the model "props/crate".
        if (!found || hasExtension) found = Subject{address, file.kind};
    }
    // No source file fits, but the address may still be known as a model, or else as a document.
    if (!found && ModelData::Exists(path)) found = Subject{path, Subject::Kind::Model};
    if (!found && Content::Exists(path)) found = Subject{path, Subject::Kind::Object};
    return found;
}

}  // namespace

std::vector<Subject> Subject::FindAll(const ShotOptions& options) {
    std::vector<Subject> subjects;
    for (std::string path : options.addresses) {
        // Must be read before the slash is cut off. "content/props/" becomes "props" and is looked
        // up as a folder, even if there is a file "props.yaml" beside it.
        const bool meansFolder = path.ends_with('/');
        if (path.starts_with("content/")) path.erase(0, path.find('/') + 1);
        if (path.ends_with('/')) path.pop_back();

        if (const std::optional<Subject> file = meansFolder ? std::nullopt : FindFile(path, options)) {
            subjects.push_back(*file);
        } else if (std::filesystem::is_directory(Content::sourceFolder() / path)) {
            AddFolder(subjects, path, options);
        } else {
            Log::Error("there is no model, object, picture or folder \"{0}\"", path);
        }
    }
    return subjects;
}

Object* Subject::Spawn(const ShotOptions& options) const {
    const std::string standIn = Format("shot-{0}/{1}", int(kind), address);
    if (!Content::Exists(standIn)) {
        const std::string base = kind == Kind::Model ? "shot-model/" + address : address;
        if (kind == Kind::Model) Content::AddDocument(base, "Model: " + address);
        // Added on the first call for a subject and used again after that, so options.set has to
        // stay the same from call to call.
        Content::AddDocument(standIn, "{use: " + base + ", " + options.set + "}");
    }
    Object* prototype = Content::Prototype(standIn);
    if (!prototype) return nullptr;
    if (!options.isLive) {
        const bool keepsAnimation = !options.states.empty() || !options.times.empty();
        // Comes before the stripping, which would take the placeholders away, and which must also
        // reach the entities put in here.
        ShowPooledEntities(*prototype);
        for (Component* component : prototype->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
            if (!OnlyShows(*component, keepsAnimation)) component->RemoveComponent();
        }
        // The removals have to be complete before the prototype is cloned, or the copy could still
        // carry them.
        Scene::FinishDestroying();
    }
    // A Frame without a Canvas of its own is put under a new one. The caller gets the widget back,
    // not that canvas.
    const bool isWidget = prototype->GetComponent<Frame>() && !prototype->GetComponent<Canvas>();
    Object& instance = prototype->Clone(isWidget ? &Content::Build(Node::Parse("Canvas: {}")) : nullptr);
    instance.SetActive(true);
    return &instance;
}

// The view points into address, so it is good only while the subject lives unchanged. Without a
// slash, rfind gives npos, and npos + 1 is 0: the whole address is the name.
std::string_view Subject::name() const {
    return std::string_view(address).substr(address.rfind('/') + 1);
}
