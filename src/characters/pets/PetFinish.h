#pragma once

#include <vector>

#include "characters/entities/LevelEntity.h"
#include "engine/animation/Curve.h"
#include "engine/content/Content.h"

class AudioSource;
class FXRef;
class MeshRenderer;

/// How the finish of a pet ride sounds as the ridden pet comes near.
class PetFinishConfig : public Record {
public:
    float distance = 40;           ///< How far ahead of the line the sound starts.
    Curve volume{{0, 0}, {1, 1}};  ///< Over the nearness.
    Curve pitch{{0, 0.7f}, {1, 1}};
    AUTHORED(Record, distance, volume, pitch)

    /// 0 at `distance` or more ahead of the line, 1 at the line and beyond it.
    float Nearness(float finishX, float riderX) const;
};

/// The end of a ride: the ridden pet that reaches it lets the hero off with a jump, and the line fades away.
class PetFinish : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

    Asset<PetFinishConfig> config;
    Ref<MeshRenderer> meshRenderer;
    Ref<FXRef> FX_Finish;
    Ref<FXRef> FX_Idle;
    Ref<AudioSource> sfxNearFinish;
    std::vector<Ref<Object>> levelThemeVisuals;  ///< The Jungle's and the Beach's look, the Snow's, Underwater's.
    bool moveVertically = false;
    AUTHORED(LevelEntity, Required(config), meshRenderer, FX_Finish, FX_Idle, sfxNearFinish, levelThemeVisuals,
             moveVertically)

private:
    void Update() override;
    Sequence FinishSequence();
};
