#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"

/// A creature that can cling to the hero.
class IPlayerAttachable {
public:
    virtual void SetAttachedToPlayer(bool attach) = 0;

    bool wasAttached = false;

protected:
    virtual ~IPlayerAttachable() = default;
};

/// The places on the hero's body where creatures cling.
class PlayerAttach : public Component {
public:
    NESTED_FLAGS(PositionFlag, None = 0, Any = 1, Head = 2);

    struct AttachmentInfo {
        PositionFlag positionType = PositionFlag::Any;
        Ref<Object> targetTransform;  ///< The bone that it follows, by name.
        Vec3 offsetPosition;
        Vec3 offsetRotation;  ///< Degrees.
        AUTHORED_STRUCT(positionType, Required(targetTransform), offsetPosition, offsetRotation)

        Ref<IPlayerAttachable> attachedLevelEntity;  ///< A creature stores itself here.

        Vec3 position() const { return targetTransform->TransformPoint(offsetPosition); }
        Quat rotation() const { return targetTransform->rotation() * Euler(offsetRotation); }
        /// Only if this is the creature that holds the place.
        void Remove(const IPlayerAttachable* levelEntity);
    };

    /// A random one of the places that offer all of `position`, or null.
    AttachmentInfo* GetAttachPosition(PositionFlag position) { return Pick(position, false); }
    AttachmentInfo* GetFreeAttachPosition(PositionFlag position) { return Pick(position, true); }
    /// The creatures are not told.
    void Clear();

    template <class T>
    int GetAttachedCount() const {
        return static_cast<int>(std::ranges::count_if(attachmentPositions, [](const AttachmentInfo& slot) {
            return dynamic_cast<const T*>(slot.attachedLevelEntity.get()) != nullptr;
        }));
    }

    std::vector<AttachmentInfo> attachmentPositions;
    AUTHORED(Component, attachmentPositions)

private:
    AttachmentInfo* Pick(PositionFlag position, bool mustBeFree);

    std::vector<AttachmentInfo*> tempList;
};
