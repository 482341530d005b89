#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/animation/Tween.h"

class FXRef;

/// Shows one of several decorations, a different one at each placement.
class RandomProps : public LevelObject {
public:
    void OnReset() override;
    int shownIndex() const { return randomIndex; }

private:
    void OnCreate() override;

    std::vector<Ref<Object>> alternatives;
    AUTHORED(LevelObject, alternatives)

    int randomIndex = 0;
};

/// A little thing that the characters run through: it wobbles and rustles when touched.
class RunSmallObstacle : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    void OnCreate() override;
    void OnEnable() override { OnReset(); }

    Ref<Object> visuals;
    Ref<FXRef> _fxHit;
    Vec2 startRotation;  ///< Degrees of yaw, drawn anew at each placement.
    AUTHORED(LevelEntity, Required(visuals), _fxHit, startRotation)

    Quat visualsStartRot;
    std::vector<TweenHandle> triggeredSeq;
};
