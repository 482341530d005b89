/*
 * Reads bars, notes and chords from text into timed steps and key numbers. ReadLine and
 * ReadDrumLine share ReadBars and differ in the function that splits a bar into steps. The steps
 * keep views into the node's text, and their words are given a meaning only later, by ReadKeys or
 * Chord. Both of those take note names apart with TakeNoteName. Mistakes are reported through the
 * node that is passed along.
 */
#include "bake/sound/Notation.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "engine/base/Text.h"

namespace bake {
namespace {

constexpr int kOctave = 12;

/// Semitones above the root; the third and the fifth come second and third.
const std::map<std::string_view, std::vector<int>> kChordShapes = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"sus", {0, 5, 7}},   {"dim", {0, 3, 6}},
};

/// A note of a chord, and how many semitones to move from it.
struct DegreeRule {
    size_t note;
    int shift;
};
// The third and fifth are the chord's own, so "3" is 4 semitones in C and 3 in Cm, while "6" and
// "7" are fixed distances from the root. No rule goes past the third note, which every shape has.
const std::map<std::string_view, DegreeRule> kDegrees = {
    {"-5", {2, -kOctave}}, {"1", {0, 0}},       {"3", {1, 0}},        {"5", {2, 0}},        {"6", {0, 9}},
    {"7", {0, 10}},        {"8", {0, kOctave}}, {"10", {1, kOctave}}, {"12", {2, kOctave}}, {"15", {0, 2 * kOctave}},
};

/// Takes a letter and its sharp or flat off the front; the answer is in semitones above C.
std::optional<int> TakeNoteName(std::string_view& text) {
    // The position of a letter is its semitone, with blanks standing for the black keys: D is at 2
    // and F at 5.
    constexpr std::string_view kKeyboard = "C D EF G A B";
    const size_t letter = text.empty() ? std::string_view::npos : kKeyboard.find(text.front());
    if (letter == std::string_view::npos) return std::nullopt;
    text.remove_prefix(1);
    // The difference is 1 for a sharp, -1 for a flat and 0 for neither. "Bb" gives 11 - 1 = 10,
    // but "Cb" gives -1, so the answer can leave the range from 0 to 11.
    const int accidental = text.starts_with('#') - text.starts_with('b');
    if (accidental != 0) text.remove_prefix(1);
    return static_cast<int>(letter) + accidental;
}

// Moves a note by octaves into the twelve keys from `lowest` up. The second remainder is needed
// because the first can be negative: for 0 and 55, -55 % 12 is -7, which becomes 5 and gives 60.
int LiftAbove(int note, int lowest) {
    return lowest + ((note - lowest) % kOctave + kOctave) % kOctave;
}

/// The words of each step of a bar; only a bracket holds several.
using Bar = std::vector<std::vector<std::string_view>>;

Bar SplitWords(std::string_view text, const Node& where) {
    Bar bar;
    bool inBrackets = false;
    for (std::string_view word : Split(text, ' ')) {
        if (!inBrackets) bar.emplace_back();
        if (!inBrackets && word.starts_with('(')) {
            word.remove_prefix(1);
            inBrackets = true;
        }
        // Tested after the opening bracket is removed, so one word may both open and close, as in
        // "(C4)".
        if (inBrackets && word.ends_with(')')) {
            word.remove_suffix(1);
            inBrackets = false;
        }
        if (word.empty()) where.Fail("a bracket must touch its note in \"{0}\"", text);
        bar.back().push_back(word);
    }
    if (inBrackets) where.Fail("a bracket is not closed in \"{0}\"", text);
    return bar;
}

// The unnamed node is there to match SplitWords, as ReadBars takes either one.
Bar SplitLetters(std::string_view text, const Node&) {
    Bar bar;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') bar.push_back({text.substr(i, 1)});
    }
    return bar;
}

Line ReadBars(const Node& node, Bar (*split)(std::string_view, const Node&)) {
    Line line;
    bool isSounding = false;
    // A hold lengthens the last step, even across a bar line, but fails after a rest or at the
    // start. In "C4 (D4 E4)|-", E4 starts at 0.75 with a length of 0.25, and the hold makes that
    // 1.25.
    const auto add = [&](std::string_view word, double start, double length) {
        if (word == "-") {
            if (!isSounding) node.Fail("bar {0} holds a note where there is none", line.bars + 1);
            line.steps.back().length += length;
            return;
        }
        isSounding = word != ".";
        if (isSounding) line.steps.push_back({word, start, length});
    };
    for (std::string_view text : Split(node.text(), '|')) {
        const Bar bar = split(text, node);
        for (size_t step = 0; step < bar.size(); ++step) {
            const double length = 1.0 / bar.size() / bar[step].size();
            const double start = line.bars + static_cast<double>(step) / bar.size();
            for (size_t part = 0; part < bar[step].size(); ++part) add(bar[step][part], start + part * length, length);
        }
        // Counted up after the bar is read, because until then `bars` is the index from which its
        // steps start.
        ++line.bars;
    }
    if (line.bars == 0) node.Fail("this line is empty; write \".\" for silence");
    return line;
}

}  // namespace

Line ReadLine(const Node& line) {
    return ReadBars(line, SplitWords);
}

Line ReadDrumLine(const Node& line) {
    return ReadBars(line, SplitLetters);
}

std::vector<int> ReadKeys(std::string_view text, const Node& where) {
    std::vector<int> keys;
    for (std::string_view rest : Split(text, '+')) {
        const std::optional<int> note = TakeNoteName(rest);
        if (!note || rest.size() != 1 || !std::isdigit(static_cast<unsigned char>(rest.front()))) {
            // One bad note spoils the whole text, so the notes read before it are discarded and
            // the failure below is reached.
            keys.clear();
            break;
        }
        // Octave 0 starts at 12, hence the 1: C4 is 0 + 5 * 12 = 60 and Bb5 is 10 + 6 * 12 = 82.
        keys.push_back(*note + (rest.front() - '0' + 1) * kOctave);
    }
    if (keys.empty()) where.Fail("\"{0}\" is not a note such as C4, F#3 or Bb5", text);
    return keys;
}

Chord::Chord(std::string_view text, const Node& where) {
    std::string_view shapeName = text;
    // Takes the root off `shapeName` and leaves the shape, so "F#m" becomes 6 and "m". The full
    // text is kept for the message.
    const std::optional<int> note = TakeNoteName(shapeName);
    const auto shape = kChordShapes.find(shapeName);
    if (!note || shape == kChordShapes.end()) where.Fail("\"{0}\" is not a chord such as C, F#m or Bb7", text);
    root = *note;
    // A view into the table above, which lives as long as the program, so chords are cheap to make
    // and copy.
    intervals = shape->second;
}

std::vector<int> Chord::Voiced(int lowest) const {
    std::vector<int> keys;
    // Each note is lifted on its own, which can invert the chord: C from 55 gives 60, 64 and 55,
    // hence the sorting.
    for (int interval : intervals) keys.push_back(LiftAbove(root + interval, lowest));
    std::ranges::sort(keys);
    return keys;
}

int Chord::Degree(std::string_view degree, int lowest, const Node& where) const {
    const auto rule = kDegrees.find(degree);
    if (rule == kDegrees.end()) where.Fail("\"{0}\" is not one of the degrees -5 1 3 5 6 7 8 10 12 15", degree);
    // Only the root is lifted, so the result may lie outside that octave. In C from 55, "10" is 60
    // + 4 + 12 = 76 and "-5" is 60 + 7 - 12 = 55.
    return LiftAbove(root, lowest) + intervals[rule->second.note] + rule->second.shift;
}

}  // namespace bake
