#pragma once

#include <filesystem>

#include "engine/core/Component.h"

/// The authored files, by address: the path under content/ without its extension. Each is read once, on first use.
/// A mistake throws a ContentError from the calls that say so; the others log it and give nothing.
class Content {
public:
    /// How messages, and the nodes' file names, begin.
    static constexpr std::string_view kFolderName = "content/";

    static void Open(std::filesystem::path sourceFolder, std::filesystem::path bakedFolder);
    static const std::filesystem::path& sourceFolder();
    /// What the baker made from the recipes, under the same addresses.
    static const std::filesystem::path& bakedFolder();

    /// The address that a value names. One that starts with "./" or "../" is relative to the file it is written in.
    static std::string Address(const Node& node);
    static bool Exists(std::string_view address);
    /// The addresses, sorted, of the files under a folder ("" for all) that have exactly this extension:
    /// ".yaml" does not find ".model.yaml".
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".yaml");
    /// Throws. `askedBy` is blamed for an address that does not exist.
    static const Node& Document(std::string_view address, const Node& askedBy = {});
    /// Makes a file that exists only in memory, or stands in front of the real one. For tests.
    static void AddDocument(std::string address, std::string_view yaml);

    /// Throws. The record is shared and lives until shutdown.
    static Record& RequireRecord(std::string_view address, const Node& askedBy = {});
    static Record* FindRecord(std::string_view address, const std::type_info& pointerType);
    template <class T>
    static T* Load(std::string_view address) {
        return static_cast<T*>(FindRecord(address, typeid(T*)));
    }

    /// The dormant object that instances of a template are cloned from.
    static Object* Prototype(std::string_view address);
    /// Frees the prototypes; they are built again when next asked for.
    static void ReleasePrototypes();
    /// Builds and wakes an object straight from its description. Throws.
    static Object& Build(const Node& description, Object* parent = nullptr);

    /// While set, every component and record that loads has its Check called, and every Template is opened.
    static void SetChecking(bool checking);
    static bool isChecking();
};

class AssetBase {
public:
    explicit operator bool() const { return record != nullptr; }
    /// The record, whatever its type; null when the field is empty.
    Record* held() const { return record; }
    void ShowTo(FieldVisitor& visitor) const { visitor.Visit(*this); }

protected:
    void LoadRecord(const Node& node, const std::type_info& pointerType);

    Record* record = nullptr;
    std::shared_ptr<Record> inPlace;
};

/// A field that holds a shared Record: content gives its address, or writes `{fields}` or `{Type: {fields}}` in place.
/// `T` may be only declared until the record is used.
template <class T>
class Asset : public AssetBase {
public:
    Asset() = default;
    Asset(T* shared) { record = shared; }
    /// Keeps a record that code has made alive.
    explicit Asset(std::shared_ptr<T> made) {
        record = made.get();
        inPlace = std::move(made);
    }

    T* get() const { return static_cast<T*>(record); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void Load(const Node& node, const LoadContext&) { LoadRecord(node, typeid(T*)); }
};

class TemplateBase {
public:
    const std::string& address() const { return _address; }
    explicit operator bool() const { return !_address.empty(); }
    bool operator==(const TemplateBase&) const = default;
    void ShowTo(FieldVisitor& visitor) const { visitor.Visit(*this); }

protected:
    void LoadAddress(const Node& node, const std::type_info& pointerType);
    /// The prototype's root, or its component of that type.
    Referent* FindPrototype(const std::type_info& pointerType) const;

    std::string _address;
};

/// A field that holds the address of an object file, whose root has a `T`. The file is loaded on first use.
template <class T = Object>
class Template : public TemplateBase {
public:
    Template() = default;
    explicit Template(std::string address) { _address = std::move(address); }

    /// To read what was authored without making an instance. Do not keep it: a scene load frees it.
    T* prototype() const { return dynamic_cast<T*>(FindPrototype(typeid(T*))); }

    /// Null when the field is empty or the file is bad.
    T* Instantiate(Object* parent = nullptr) const {
        const Object* root = prototype() ? Content::Prototype(_address) : nullptr;
        return root ? Pick(root->Clone(parent)) : nullptr;
    }

    T* Instantiate(Vec3 position, Quat rotation, Object* parent = nullptr) const {
        const Object* root = prototype() ? Content::Prototype(_address) : nullptr;
        return root ? Pick(root->Clone(position, rotation, parent)) : nullptr;
    }

    void Load(const Node& node, const LoadContext&) { LoadAddress(node, typeid(T*)); }

private:
    static T* Pick(Object& instance) {
        if constexpr (std::same_as<T, Object>) {
            return &instance;
        } else {
            return instance.GetComponent<T>();
        }
    }
};
