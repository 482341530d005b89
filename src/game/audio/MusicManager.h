#pragma once

#include "engine/audio/MusicPlayer.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"

/// Chooses the music for the world, the ride or the screen that the player is in.
class MusicManager : public Manager {
public:
    NESTED_ENUM(TrackId, None, Menu, GameOver, PetRide, Shop, Classic, EventFinish, ChampionMode, MenuXmas,
                PetRide_Kangaroo, Track_Jungle = 100, Track_Beach, Track_Underwater, Track_Treetops, Track_Underground,
                Track_Snow, Track_Australia);

    struct MusicInfo {
        TrackId trackId = TrackId::None;
        SceneId sceneId = SceneId::None;  ///< The world whose track this is.
        MusicTrack audio;
        AUTHORED_STRUCT(Required(trackId), sceneId, Required(audio))
    };

    void Initialize() override;

    /// With `skipIntro`, a track that has no intro starts somewhere in the middle.
    void Play(SceneId sceneId, bool skipIntro = false);
    /// Asking for the current track changes nothing, even after a Stop.
    void Play(TrackId trackId, bool skipIntro = false);
    void Stop(float fadeLengthSeconds);

    TrackId currentTrack() const { return _currentTrack; }

private:
    void OnSceneActivated(const SceneActivatedEvent& event);
    void OnLevelIntroStartMusic(const LevelIntroStartMusicEvent&);
    void OnPlayerRevived(const PlayerRevivedEvent&);
    void OnGameRestarted(const GameRestartEvent&);
    void OnPlayerAction(const PlayerZabuActionEvent& event);
    HANDLES(Manager, OnSceneActivated, OnLevelIntroStartMusic, OnPlayerRevived, OnGameRestarted, OnPlayerAction)

    std::vector<MusicInfo> music;
    AUTHORED(Manager, music)

    TrackId _currentTrack = TrackId::None;
};
