#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <tuple>

#include "bake/sound/Signal.h"
#include "engine/base/Node.h"

namespace bake {

/// A sampled instrument of the General MIDI set.
struct Instrument {
    std::string_view name;
    int program = 0;
};

/// One drum of the General MIDI kit, with its usual place in a mix.
struct Drum {
    std::string_view name;
    int key = 0;
    float level = 0;  ///< Decibels relative to a melody.
    float pan = 0;
};

const Instrument& RequireInstrument(const Node& name);
const Drum& RequireDrum(const Node& name);
const Drum* FindDrum(std::string_view name);

/// Plays single notes from the sound font. Every note comes out equally loud, so a recipe's levels mean what they say.
class Orchestra {
public:
    Orchestra();
    ~Orchestra();

    /// `key` is a MIDI number; the note is held for `seconds` and then rings out. One out of range fails at `where`.
    const Samples& Play(const Instrument& instrument, int key, double seconds, const Node& where);
    const Samples& Strike(const Drum& drum);

private:
    struct Synthesiser;

    const Samples& Record(int bank, int program, int key, double seconds);

    std::unique_ptr<Synthesiser> synthesiser;
    std::map<std::tuple<int, int, int, size_t>, Samples> recorded;
};

}  // namespace bake
