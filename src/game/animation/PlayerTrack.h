#pragma once

#include "engine/animation/Timeline.h"

class PlayableCharacter;

/// A stretch of a cut-scene during which the character stands in the place of one of its objects.
struct PlayerClip : TimelineSpan {
    Ref<Object> player;  ///< The stand-in.
    AUTHORED_STRUCT(Required(player), from, to, fadeIn, fadeOut)
};

/// Lets a cut-scene carry a character. The timeline's object needs a TimelineForcePlayerPosition.
class PlayerTrack : public TimelineTrack {
public:
    void Evaluate(Timeline& timeline, float seconds) override;

private:
    std::vector<PlayerClip> clips;     ///< Where they overlap, the later one wins.
    Ref<PlayableCharacter> character;  ///< The hero, if none.
    AUTHORED(TimelineTrack, clips, character)
};

/// Places the character of a PlayerTrack at the end of the frame, so that nothing else has the last word on its pose.
class TimelineForcePlayerPosition : public Component {
public:
    /// The placing waits while the timeline is not playing.
    void SetPlayerTarget(PlayableCharacter* player, Object* target);

private:
    void OnCreate() override;
    void LateUpdate() override;

    Ref<Timeline> _director;  ///< The one beside it, if none.
    AUTHORED(Component, _director)

    bool forcePosition = false;
    Ref<PlayableCharacter> _player;
    Ref<Object> _target;
};
