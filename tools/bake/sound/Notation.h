#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Node.h"

// Reads written music. Bars are separated by "|" and shared evenly among their steps; "." rests, "-" holds the
// step before, and brackets split one step among several. Mistakes are reported at the node given.
namespace bake {

/// Something written in a line, and when it sounds.
struct Step {
    std::string_view text;
    double start = 0;   ///< In bars.
    double length = 0;  ///< In bars.
};

struct Line {
    std::vector<Step> steps;  ///< Without the rests. Their texts live as long as the node.
    int bars = 0;
};

/// Steps are words.
Line ReadLine(const Node& line);
/// Steps are single letters.
Line ReadDrumLine(const Node& line);

/// The MIDI numbers of "C4" (60), "F#3" or "C4+Eb4+G4".
std::vector<int> ReadKeys(std::string_view text, const Node& where);

/// A harmony such as "C", "F#m" or "Bb7".
class Chord {
public:
    Chord(std::string_view text, const Node& where);

    /// All its notes, packed into the octave from the key `lowest` up.
    std::vector<int> Voiced(int lowest) const;
    /// A note counted from the root (1, 3, 5, 8, 10...), which lies in the octave from `lowest` up.
    int Degree(std::string_view degree, int lowest, const Node& where) const;

private:
    int root = 0;
    std::span<const int> intervals;
};

}  // namespace bake
