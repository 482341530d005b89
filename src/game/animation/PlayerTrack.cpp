#include "game/animation/PlayerTrack.h"

#include "characters/PlayableCharacter.h"
#include "characters/hero/PlayerZabu.h"
#include "game/Game.h"

REGISTER(PlayerTrack);
REGISTER(TimelineForcePlayerPosition);

void PlayerTrack::Evaluate(Timeline& timeline, float seconds) {
    PlayableCharacter* player = character;
    if (!player) player = Game::player;
    if (!player) return;

    auto* forcePlayerPosition = timeline.GetComponent<TimelineForcePlayerPosition>();
    for (const PlayerClip& clip : clips) {
        // Weight only decides whether a clip counts; a fade does not blend the pose. Each counting
        // clip overwrites the one before.
        if (!clip.player || clip.WeightAt(seconds) <= 0) continue;
        if (forcePlayerPosition) forcePlayerPosition->SetPlayerTarget(player, clip.player);
        player->SetLocalScale(clip.player->localScale());
    }
}

void TimelineForcePlayerPosition::OnCreate() {
    if (!_director) _director = GetComponent<Timeline>();
}

void TimelineForcePlayerPosition::SetPlayerTarget(PlayableCharacter* player, Object* target) {
    forcePosition = true;
    _player = player;
    _target = target;
}

void TimelineForcePlayerPosition::LateUpdate() {
    if (!forcePosition || !_director || !_director->isPlaying()) return;
    // One request gives one placing, so Evaluate must renew it to keep hold of the character.
    forcePosition = false;
    if (!_player || !_target) return;
    _player->SetPosition(_target->position());
    _player->SetRotation(_target->rotation());
    _player->controller().MoveTo(_target->position());
}
