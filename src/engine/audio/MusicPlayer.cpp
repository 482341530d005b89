/*
 * Plays music on a short list of decks, each with its own fader and, if there is a device, its own
 * stream and channel. Play fades out the decks there are and adds a new one at the end; Update
 * advances them all, feeds their channels and drops those that have faded out. A deck counts its
 * position from the track's lengths and not from the stream, so the position also runs in silence.
 */
#include "engine/audio/MusicPlayer.h"

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/Fader.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Speakers.h"
#include "engine/content/Content.h"

namespace {

constexpr std::string_view kMusicCategory = "Music";
constexpr size_t kMostDecks = 3;
constexpr int kFramesPerPiece = 4096;
constexpr int kPiecesPerUpdate = 4;  // Spreads the decoding of a new track over a few frames.

/// A track's file, read on and on: on reaching the end of the loop it goes on from the loop's start.
class MusicStream {
public:
    explicit MusicStream(std::string_view address) : file(Audio::assetsFolder() / (std::string(address) + ".ogg")) {
        const Node& playback = file.playback();
        const auto mark = [&](const char* key, int64_t fallback) {
            return playback[key] ? playback[key].AsInt64() : fallback;
        };
        introEnd = mark("introEnd", 0);
        // Falls back to the intro's end, so introEnd has to be read first.
        loopStart = mark("loopStart", introEnd);
        loopEnd = mark("loopEnd", file.frames());
        // What passes has at least one frame in its loop, so the remainder in Seek never divides
        // by zero.
        if (loopStart < 0 || loopStart >= loopEnd || loopEnd > file.frames()) {
            playback.Fail("the loop lies outside the file");
        }
    }

    float introLength() const { return static_cast<float>(introEnd) / file.rate(); }
    float loopLength() const { return static_cast<float>(loopEnd - loopStart) / file.rate(); }

    void Seek(float seconds) {
        // Multiplied as a double, because a float cannot tell single frames apart beyond
        // 16,777,216.
        const auto frame = static_cast<int64_t>(static_cast<double>(seconds) * file.rate());
        // With a loop from frame 100 to 500, frame 950 lies 850 past the loop's start and becomes
        // 100 + 850 % 400 = 150.
        next = frame < loopEnd ? frame : loopStart + (frame - loopStart) % (loopEnd - loopStart);
        file.Seek(next);
    }

    /// Valid until the next call.
    Speakers::Recording NextPiece() {
        if (next >= loopEnd) file.Seek(next = loopStart);
        // A piece is cut short at the loop's end, so that the next one can begin exactly at the
        // loop's start.
        const int64_t frames = std::min<int64_t>(kFramesPerPiece, loopEnd - next);
        piece.assign(frames * file.channels(), 0);
        file.Read(piece);
        next += frames;
        return {piece, file.channels(), file.rate()};
    }

private:
    AudioFile file;
    int64_t introEnd, loopStart, loopEnd;
    int64_t next = 0;
    std::vector<float> piece;
};

/// A track that plays or is fading away.
class MusicDeck {
public:
    MusicDeck(const MusicTrack& track, float start) : track(track), position(start) {
        // Without a device the deck opens no file and only keeps time.
        if (!Audio::speakers()) return;
        stream.emplace(track.address);
        stream->Seek(start);
        // Comes last because opening the stream may throw. The destructor would not run then, and
        // the channel would stay held.
        channel = Audio::speakers()->Acquire();
    }

    MusicDeck(const MusicDeck&) = delete;

    ~MusicDeck() {
        if (!stream) return;
        // Release leaves the source playing what is queued, so it is silenced first.
        Audio::speakers()->Adjust(channel, {.gain = 0});
        Audio::speakers()->Release(channel);
    }

    void Update(float deltaTime, bool isPaused) {
        // A pause holds the fader as well, so a deck that is fading out stays until the music
        // resumes.
        if (!isPaused) {
            fader.Advance(deltaTime);
            position += deltaTime;
            const float loopLength = track.length - track.introLength;
            // With an intro of 2 seconds and a length of 10, position 10.5 becomes 2.5.
            if (position >= track.length) position = track.introLength + Repeat(position - track.length, loopLength);
        }
        if (stream) Feed(*Audio::speakers(), isPaused);
    }

    const MusicTrack track;
    float position;
    Fader fader;

private:
    void Feed(Speakers& speakers, bool isPaused) {
        for (int i = 0; i < kPiecesPerUpdate && speakers.WantsPiece(channel); ++i) {
            speakers.QueuePiece(channel, stream->NextPiece());
        }
        // Looked up on each update, so that changes of volume and snapshot reach music that
        // already plays. If the layout has no such category, the route is neutral.
        const Mixer::Route route = Mixer::RouteOf(Mixer::FindCategory(kMusicCategory));
        speakers.Adjust(channel, {.gain = route.gain * fader.level(), .treble = route.treble, .echo = route.echo});
        // Runs after the queue is filled, since a source with nothing queued would stop at once.
        speakers.RunStream(channel, !isPaused);
    }

    std::optional<MusicStream> stream;  ///< None while nothing is heard.
    Speakers::Channel channel = 0;
};

/// The newest comes last.
std::vector<std::unique_ptr<MusicDeck>> musicDecks;
bool isMusicPaused = false;

const MusicDeck* CurrentDeck() {
    // Only the newest deck can be current. After Stop it is fading out, and nothing counts as
    // playing.
    return musicDecks.empty() || musicDecks.back()->fader.isFadingOut() ? nullptr : musicDecks.back().get();
}

}  // namespace

MusicTrack MusicTrack::Open(std::string_view address) {
    const MusicStream stream(address);
    return {std::string(address), stream.introLength(), stream.introLength() + stream.loopLength()};
}

void MusicTrack::Load(const Node& node, const LoadContext&) {
    const std::string score = Content::Address(node);
    try {
        *this = Open(score);
    } catch (const ContentError& error) {
        node.Fail("cannot open the music \"{0}\": {1}", score, error.what());
    }
}

void MusicPlayer::Play(const MusicTrack& track, float crossFadeSeconds, float startSeconds) {
    Stop(crossFadeSeconds);
    // At the limit the oldest deck is cut off, even in the middle of its fade.
    if (musicDecks.size() == kMostDecks) musicDecks.erase(musicDecks.begin());
    try {
        // If opening fails, no deck is added and the fade below is skipped; the earlier tracks
        // still fade out.
        musicDecks.push_back(std::make_unique<MusicDeck>(track, std::max(startSeconds, 0.0f)));
        musicDecks.back()->fader.FadeIn(crossFadeSeconds);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
    }
}

void MusicPlayer::Stop(float fadeSeconds) {
    // With 0 seconds the level drops to 0 here, but the decks stay in the list until the next
    // Update.
    for (const auto& deck : musicDecks) deck->fader.FadeOut(fadeSeconds);
}

void MusicPlayer::Pause() {
    isMusicPaused = true;
}

void MusicPlayer::Resume() {
    isMusicPaused = false;
}

float MusicPlayer::position() {
    return CurrentDeck() ? CurrentDeck()->position : 0;
}

bool MusicPlayer::isPaused() {
    return isMusicPaused;
}

void MusicPlayer::Update(float deltaTime) {
    for (const auto& deck : musicDecks) deck->Update(deltaTime, isMusicPaused);
    std::erase_if(musicDecks, [](const auto& deck) { return deck->fader.hasFadedOut(); });
}

void MusicPlayer::Reset() {
    musicDecks.clear();
    isMusicPaused = false;
}
