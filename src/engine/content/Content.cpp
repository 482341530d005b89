/*
 * Loads documents, records and prototypes by address and keeps them in contentState until they are
 * released or the engine shuts down. Open sets the folders, so it must come before anything is
 * read from disk. A record goes from Document through TypedFields, which settles its type and
 * fields, to MakeRecord and FillRecord. Assets and templates, when loaded from a node, come back
 * to these same caches. Errors travel as ContentError; FindRecord and Prototype log them and
 * return null, while RequireRecord, Document and Build let them through.
 */
#include "engine/content/Content.h"

#include <algorithm>

#include "engine/content/Description.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Scene.h"

namespace {

struct RecordFile {
    std::unique_ptr<Record> record;
    std::string error;  ///< A bad record is kept all the same, for others may already point at it.
};

// The pointer is weak so that the record dies with the last asset that holds it.
struct RecordInPlace {
    Node description;  ///< Keeps its identity from being used again.
    std::weak_ptr<Record> record;
};

// Loading one entry can insert others while references to the first are held. The maps must
// therefore keep their elements in place when they grow, as std::unordered_map does.
struct ContentState {
    std::filesystem::path sourceFolder, bakedFolder;
    TextMap<Node> documents;
    TextMap<RecordFile> records;
    std::unordered_map<const void*, RecordInPlace> recordsInPlace;
    TextMap<Ref<Object>> prototypes;  ///< Null while it is being built, and for a bad file.
    bool isChecking = false;
} contentState;

std::filesystem::path DocumentPath(std::string_view address) {
    // The slash binds tighter than +=, so the suffix is added to the joined path.
    return contentState.sourceFolder / address += ".yaml";
}

std::unique_ptr<Record> MakeRecord(std::string_view type, const Node& askedBy) {
    std::unique_ptr<Authored> made = Types::Create(type);
    if (!made) askedBy.Fail("there is no record type \"{0}\"{1}", type, Suggestion(type, Types::Names()));
    // Checked while `made` still owns the object, so that a throw frees it.
    if (!dynamic_cast<Record*>(made.get())) askedBy.Fail("{0} is a component, not a record", type);
    return std::unique_ptr<Record>(static_cast<Record*>(made.release()));
}

void FillRecord(Record& record, const Node& fields, Object* owner) {
    const LoadContext context{owner, fields};
    // The order matters: OnLoaded gets a record whose fields are loaded, and Check runs last, only
    // in checking mode.
    record.fields().Load(fields, context, record.typeName());
    record.OnLoaded(context);
    if (contentState.isChecking) record.Check(context);
}

/// The type and the fields that `{Type: {fields}}` gives. A file may extend one of a base type, whose fields it takes.
Node::Entry TypedFields(const Node& description) {
    const Node expanded = Description::Expand(description);
    Node::Entry result;
    // Each type key lays its fields over those before it, and the last key names the type: {Base:
    // {a: 1, b: 2}, Derived: {b: 3}} gives Derived with a: 1 and b: 3.
    for (const auto& [key, fields] : expanded.entries()) {
        if (!Description::IsTypeKey(key)) key.Fail("\"{0}\" is neither a record type nor a parameter", key.text());
        // A later type without fields keeps the earlier ones; merging its null would wipe them
        // out.
        result = {key, fields.isNull() && result.value ? result.value : result.value.MergedWith(fields)};
    }
    if (!result.key) description.Fail("this names no record type");
    return result;
}

// Tells `{Type: {fields}}` from bare fields, whose type comes from the pointer that asks. A map
// with several keys and no "use" counts as bare fields.
bool NamesItsType(const Node& node) {
    if (!node.isMap() || node.size() == 0) return false;
    const Node& first = node.entries()[0].key;
    return node["use"] || (node.size() == 1 && Description::IsTypeKey(first));
}

void RequireType(const Record& record, const std::type_info& pointerType, const Node& askedBy) {
    if (!record.IsA(pointerType)) askedBy.Fail("expected a {0}, found a {1}", TypeName(pointerType), record.typeName());
}

}  // namespace

AT_SHUTDOWN {
    contentState = {};
}

void Content::Open(std::filesystem::path sourceFolder, std::filesystem::path bakedFolder) {
    contentState.sourceFolder = std::move(sourceFolder);
    contentState.bakedFolder = std::move(bakedFolder);
}

const std::filesystem::path& Content::sourceFolder() {
    return contentState.sourceFolder;
}
const std::filesystem::path& Content::bakedFolder() {
    return contentState.bakedFolder;
}
void Content::SetChecking(bool checking) {
    contentState.isChecking = checking;
}
bool Content::isChecking() {
    return contentState.isChecking;
}

// Only addresses that start with "./" or "../" depend on the file they are written in. "../ui/b"
// in levels/cave/intro.yaml starts from "levels/cave/", steps up to "levels/" and gives
// "levels/ui/b".
std::string Content::Address(const Node& node) {
    std::string_view address = node.text();
    if (!address.starts_with("./") && !address.starts_with("../")) return node.text();

    const auto parentOf = [](std::string_view path) {
        // Dropping the last character lets "levels/cave/" step up to "levels/". Where no slash is
        // left, npos + 1 wraps to 0 and the result is empty.
        return path.substr(0, path.substr(0, path.size() - 1).rfind('/') + 1);
    };
    std::string_view folder = parentOf(node.file());
    if (folder.starts_with(kFolderName)) folder.remove_prefix(kFolderName.size());
    if (address.starts_with("./")) address.remove_prefix(2);
    for (; address.starts_with("../"); address.remove_prefix(3)) {
        if (folder.empty()) node.Fail("\"{0}\" lies outside the content", node.text());
        folder = parentOf(folder);
    }
    return std::string(folder).append(address);
}

bool Content::Exists(std::string_view address) {
    std::error_code ignored;
    // Documents given to AddDocument count although no file holds them.
    return contentState.documents.contains(address) || std::filesystem::is_regular_file(DocumentPath(address), ignored);
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> addresses;
    std::error_code missing;
    // Joining with "" adds the closing slash, so the length cuts it off along with the folder.
    const size_t rootLength = (sourceFolder() / "").native().size();
    for (const auto& file : std::filesystem::recursive_directory_iterator(sourceFolder() / folder, missing)) {
        const std::string_view path = std::string_view(file.path().native()).substr(rootLength);
        // The extension starts at the first dot of the file name, so "a.b.yaml" matches ".b.yaml"
        // but not ".yaml".
        const size_t dot = path.find('.', path.rfind('/') + 1);
        if (dot != path.npos && path.substr(dot) == extension) addresses.emplace_back(path.substr(0, dot));
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::ranges::sort(addresses);
    return addresses;
}

const Node& Content::Document(std::string_view address, const Node& askedBy) {
    if (const auto found = contentState.documents.find(address); found != contentState.documents.end())
        return found->second;
    const std::string name = Format("{0}{1}.yaml", kFolderName, address);
    if (!Exists(address)) {
        if (askedBy.hasOrigin()) askedBy.Fail("there is no file {0}", name);
        throw ContentError(Format("there is no file {0}", name));
    }
    return contentState.documents.emplace(address, Node::LoadFile(DocumentPath(address), name)).first->second;
}

// Parsed before the map is touched, so bad text leaves the old document in place. Records and
// prototypes already made from this address do not change.
void Content::AddDocument(std::string address, std::string_view yaml) {
    Node document = Node::Parse(yaml, Format("{0}{1}.yaml", kFolderName, address));
    contentState.documents[std::move(address)] = std::move(document);
}

Record& Content::RequireRecord(std::string_view address, const Node& askedBy) {
    if (const auto found = contentState.records.find(address); found != contentState.records.end()) {
        // A record that failed to fill throws its first error again on each request. One that is
        // still being filled has no error yet and is handed out incomplete, which is what lets
        // records form a cycle.
        if (!found->second.error.empty()) throw ContentError(found->second.error);
        return *found->second.record;
    }
    // Failures up to the creation of the record are not remembered, so the next request tries
    // again.
    const auto [type, fields] = TypedFields(Description::Using(address, Document(address, askedBy)));
    // Entered before it is filled, so that records may refer to one another.
    RecordFile& file = contentState.records.emplace(address, RecordFile{MakeRecord(type.text(), type)}).first->second;
    file.record->_address = address;
    try {
        FillRecord(*file.record, fields, nullptr);
    } catch (const ContentError& error) {
        file.error = error.what();
        throw;
    }
    return *file.record;
}

Record* Content::FindRecord(std::string_view address, const std::type_info& pointerType) {
    try {
        Record& record = RequireRecord(address);
        RequireType(record, pointerType, Document(address));
        return &record;
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
        return nullptr;
    }
}

Object* Content::Prototype(std::string_view address) {
    if (const auto found = contentState.prototypes.find(address); found != contentState.prototypes.end())
        return found->second;
    // Inserts a null entry before building, so a template that contains itself finds null instead
    // of recursing forever. The entry stays null after a failure, so the file is not built or
    // logged again.
    Ref<Object>& prototype = contentState.prototypes[std::string(address)];
    try {
        ObjectBuilder builder(Description::Using(address, Document(address)));
        builder.Advance();
        prototype = &builder.Take();
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
    }
    return prototype;
}

void Content::ReleasePrototypes() {
    // The exchange empties the map first, so a look-up made during Destroy() cannot alter the one
    // being walked.
    for (const auto& [address, prototype] : std::exchange(contentState.prototypes, {})) {
        if (prototype) prototype->Destroy();
    }
    // Done last, because destroying the prototypes may release the final hold on some records.
    std::erase_if(contentState.recordsInPlace, [](const auto& entry) { return entry.second.record.expired(); });
}

// Unlike Prototype, this wakes the object under its parent and lets errors reach the caller.
Object& Content::Build(const Node& description, Object* parent) {
    ObjectBuilder builder(description);
    builder.Advance();
    Object& object = builder.Take();
    Scene::Wake(object, parent);
    return object;
}

std::unique_ptr<Authored> LoadInlineRecord(const Node& node, const LoadContext& context,
                                           const std::type_info& pointerType) {
    if (node.isNull()) return nullptr;
    const auto [type, fields] = NamesItsType(node) ? TypedFields(node) : Node::Entry{{}, node};
    std::unique_ptr<Record> record = type ? MakeRecord(type.text(), type) : MakeRecord(TypeName(pointerType), node);
    // Checked before filling, so a wrong type is reported rather than errors about its fields.
    RequireType(*record, pointerType, node);
    FillRecord(*record, fields, context.owner);
    return record;
}

void AssetBase::LoadRecord(const Node& node, const std::type_info& pointerType) {
    *this = {};
    if (node.isNull()) return;
    if (node.isScalar()) {
        // Records from files belong to contentState; the asset only points at them and shares no
        // ownership.
        record = &Content::RequireRecord(Content::Address(node), node);
    } else {
        // A template that is used a hundred times makes the records written in it once.
        RecordInPlace& shared = contentState.recordsInPlace[node.identity()];
        inPlace = shared.record.lock();
        // Loaded with an empty context, since several holders may share the record and none of
        // them is its owner.
        if (!inPlace) inPlace.reset(static_cast<Record*>(LoadInlineRecord(node, {}, pointerType).release()));
        shared = {node, inPlace};
        record = inPlace.get();
    }
    // A record found by address or already made in place may have been created for another pointer
    // type, so it is checked here for this one.
    RequireType(*record, pointerType, node);
}

void TemplateBase::LoadAddress(const Node& node, const std::type_info& pointerType) {
    _address = node.isNull() ? "" : Content::Address(node);
    if (_address.empty()) return;
    // Called for its error: Document fails at the position of `node` when the address does not
    // exist.
    if (!Content::Exists(_address)) Content::Document(_address, node);
    // Building the prototype just to check its root is left to checking mode. A null prototype
    // skips the test.
    if (contentState.isChecking && Content::Prototype(_address) &&
        !FindIn(*Content::Prototype(_address), pointerType)) {
        node.Fail("the root of \"{0}\" has no {1}", _address, TypeName(pointerType));
    }
}

Referent* TemplateBase::FindPrototype(const std::type_info& pointerType) const {
    Object* root = _address.empty() ? nullptr : Content::Prototype(_address);
    Referent* found = root ? FindIn(*root, pointerType) : nullptr;
    if (root && !found) Log::Error("the root of \"{0}\" has no {1}", _address, TypeName(pointerType));
    return found;
}
