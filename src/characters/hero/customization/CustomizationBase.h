#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/render/MeshRenderer.h"

/// One cosmetic item: its game-data id, such as "Item_Headgear_Cap", and the object file of its model.
struct CustomizationData {
    std::string customizationId;
    Template<Object> modelRef;
    bool availableForGhost = true;
    AUTHORED_STRUCT(Required(customizationId), modelRef, availableForGhost)
};

/// The items of one kind.
template <class T>
class CustomizationDatabase : public Record {
public:
    const std::vector<T>& items() const { return database; }
    int totalNumberOfAvailableCustomizations() const { return static_cast<int>(database.size()); }

    /// The first item of that id, or null.
    const T* GetDataById(std::string_view customizationId) const {
        const auto item = std::ranges::find(database, customizationId, &T::customizationId);
        return item == database.end() ? nullptr : &*item;
    }
    bool HasModel(std::string_view customizationId) const { return GetDataById(customizationId) != nullptr; }

    /// As many random draws as there are items; after that many misses, the first item, or null for none.
    const T* GetRandom(const std::function<bool(const T&)>& predicate) const {
        const int count = totalNumberOfAvailableCustomizations();
        for (int draw = 0; draw < count; ++draw) {
            const T& item = database[static_cast<size_t>(Random::looks.Range(0, count))];
            if (predicate(item)) return &item;
        }
        Log::Error("failed to get random item");
        return database.empty() ? nullptr : &database.front();
    }

    std::vector<T> database;
    AUTHORED(Record, database)
};

/// Shows at most one item of a kind on a character, and swaps it for another when asked. A model arrives a frame
/// after it is asked for, as it would from a loader; what is asked for meanwhile is loaded after it.
template <class T, class Database>
class CustomizationBase : public Component {
public:
    static constexpr const char* kNone = "None";

    bool isLoading() const { return _isLoading; }
    const std::string& currentLoadedCustomizationId() const { return _currentLoadedCustomizationId; }
    Object* currentAttachedCustomization() const { return _currentAttachedCustomization; }
    int availableCustomizations() const { return _assetsDatabase->totalNumberOfAvailableCustomizations(); }

    /// Only while the object is active; an id that is already shown is left as it is.
    void Attach(std::string_view customizationId) {
        if (!object().activeInHierarchy()) return;
        if (_isLoading) {
            _pendingCustomizationId = customizationId;
            return;
        }
        if (customizationId == _currentLoadedCustomizationId) return;
        _pendingCustomizationId = customizationId;
        StartSequence(LoadSequence());
    }

    /// Shows or hides the model, if there is one.
    virtual void SetVisible(bool visible) {
        if (_currentAttachedCustomization && _currentAttachedCustomization->activeSelf() != visible) {
            _currentAttachedCustomization->SetActive(visible);
        }
    }

    Signal<> onAttachComplete;

protected:
    virtual void OnAttachComplete() { onAttachComplete(); }
    virtual void OnAttachRemoved() {}

    void OnDisable() override {
        // The load's sequence ends with the object; the next enable starts afresh.
        _isLoading = false;
    }

    /// Gives every material of the renderer the look of the source's, in copies of its own.
    static void ApplyGhostMaterial(const MeshRenderer* source, MeshRenderer* renderer) {
        if (!source || !renderer) return Log::Error("failed to apply ghost material");
        const Material& look = source->materialAt();
        for (int slot = 0; slot < renderer->materialCount(); ++slot) {
            Material& material = renderer->CopyMaterial(slot);
            material.shader = look.shader;
            material.blend = look.blend;
            material.values.color = look.values.color;
            material.values.fresnelColor = look.values.fresnelColor;
            material.values.scale = look.values.scale;
            material.values.power = look.values.power;
        }
    }

    const Database& database() const { return *_assetsDatabase; }

    Asset<Database> _assetsDatabase;
    Ref<Object> _attachmentParent;
    Vec3 localOffset;
    Vec3 localRotation;  ///< Degrees.
    Vec3 localScale{1};
    AUTHORED(Component, Required(_assetsDatabase), Required(_attachmentParent), localOffset, localRotation, localScale)

    Ref<Object> _currentAttachedCustomization;
    std::string _currentLoadedCustomizationId = kNone;
    std::string _pendingCustomizationId = kNone;
    const T* _currentLoadedCustomizationData = nullptr;

private:
    Sequence LoadSequence() {
        _isLoading = true;
        while (true) {
            RemoveModel();
            const std::string wanted = _pendingCustomizationId;
            if (wanted == kNone) break;
            const T* data = database().GetDataById(wanted);
            _currentLoadedCustomizationData = data;
            if (!data || !data->modelRef) {
                Log::Warning("{0}: there is no model for \"{1}\"", object().path(), wanted);
                _pendingCustomizationId = kNone;
                break;
            }
            co_await NextFrame();
            Object* model = data->modelRef.Instantiate(_attachmentParent);
            if (!model) {
                _pendingCustomizationId = kNone;
                break;
            }
            SetLayerOfAll(*model, _attachmentParent->layer());
            model->SetLocalPose(localOffset, Euler(localRotation), localScale);
            _currentAttachedCustomization = model;
            _currentLoadedCustomizationId = wanted;
            OnAttachComplete();
            if (_pendingCustomizationId == _currentLoadedCustomizationId) break;
        }
        _isLoading = false;
    }

    void RemoveModel() {
        if (!_currentAttachedCustomization) return;
        _currentAttachedCustomization->Destroy();
        _currentAttachedCustomization = nullptr;
        _currentLoadedCustomizationId = kNone;
        OnAttachRemoved();
    }

    static void SetLayerOfAll(Object& object, Layer layer) {
        object.SetLayer(layer);
        for (Object* child : object.children()) SetLayerOfAll(*child, layer);
    }

    bool _isLoading = false;
};
