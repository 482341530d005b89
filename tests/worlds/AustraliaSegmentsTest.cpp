#include "level/SegmentRun.h"

/// The hero on one of Australia's segments, laid alone at the start of the track and put in order as placing does.
class AustraliaSegment : public SegmentRun {
protected:
    AustraliaSegment() : SegmentRun("australia") {}
};

// The presses that take a mortal hero through each plain segment at the slowest and the fastest speed it can come at,
// and where he leaves the ground; a segment with ground all the way and nothing in the way needs none.
TEST_F(AustraliaSegment, EachPlainSegmentCanBeClearedAtTheSlowestAndFastestSpeed) {
    const Course courses[] = {
        {"p01-red-flat", {{16, 18}}, 38},
        {"p02-first-creek", {{14.5f, 18}}, 38},
        {"p03-ledge", {}, 38},
        {"p04-crate-pair", {{9, 18}}, 38},
        {"p05-twin-creeks", {{9, 18}, {23, 18}}, 43},
        {"p06-red-rise", {{21, 18}}, 48},
        {"p07-mesa-steps", {}, 48},
        {"p08-high-road", {{13, 18}, {28.5f, 18}}, 53},
        {"p10-islands", {{7, 18}, {20, 18}, {33, 18}}, 53},
        {"p11-long-leap", {{12, 45}}, 48},
        {"p13-spring-gum", {}, 48},
        {"p15-zigzag", {{9, 18}, {18.5f, 18}, {28, 18}, {38, 18}}, 53},
        {"p17-stepping-stones", {{7.5f, 18}, {17, 18}, {26, 18}, {35, 18}}, 53},
        {"p18-barrel-run", {{10, 18}, {18, 18}, {26, 18}}, 43},
        {"p20-leap-of-faith", {{10, 18}, {22.5f, 18}, {33.5f, 18}, {44, 18}}, 64},
        {"p22-sleeping-croc", {}, 43},
        {"p24-cactus-row", {{11, 18}}, 53},
        {"p12-crate-brink", {{14, 18}, {21, 18}}, 43},
        {"p19-rock-tower", {{31, 18}}, 53},
        {"p21-drum-chain", {}, 68},
        {"p23-cactus-switch", {{22, 18}}, 53},
        {"p25-koala-gum", {{23, 18}}, 48},
        {"p26-koala-creek", {{15, 18}, {24, 18}, {37, 18}}, 58},
        {"p27-spider-swing", {{20, 18}}, 48},
        {"p29-armadillo-kick", {}, 53},
        {"p30-armadillo-croc", {}, 58},
    };
    ExpectEachCleared(courses, {1.0f, 1.7f});
}
