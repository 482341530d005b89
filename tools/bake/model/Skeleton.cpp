/*
 * Reads bones and points into one list of joints, completes the missing left or right twins, and
 * spreads skin weights along chains of bones. Joints refer to one another by index, and bones come
 * first, so an index below boneCount is a bone. A parent has to be read before its children.
 * Mirrored finds twins by name through OtherSide.
 */
#include "bake/model/Skeleton.h"

#include <algorithm>

#include "bake/model/Placement.h"
#include "engine/base/Text.h"

namespace bake::model {
namespace {

std::string JointName(const Node& key) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, which keeps the whole name.
    return key.text().substr(key.text().rfind('/') + 1);
}

}  // namespace

std::string OtherSide(std::string name) {
    // A capital before the last letter marks an abbreviation, not a side, so "armR" becomes "armL"
    // but "FLOOR" stays.
    if (name.size() < 2 || std::isupper(static_cast<unsigned char>(name[name.size() - 2]))) return name;
    if (name.back() == 'R' || name.back() == 'L') name.back() = name.back() == 'R' ? 'L' : 'R';
    return name;
}

Skeleton::Skeleton(const Node& bones, const Node& points) {
    Read(bones);
    // Has to be taken between the two reads, as it is what parts bones from points.
    boneCount = joints.size();
    if (boneCount > kMostBones) bones.Fail("a model has at most {0} bones", kMostBones);
    Read(points);
}

void Skeleton::Read(const Node& map) {
    for (const auto& [key, value] : map.entries()) {
        if (value.isMap()) value.AllowKeys("a bone or point", {"at", "turn"});
        Joint joint{JointName(key), -1, (value.isMap() ? value.Require("at") : value).AsVec3(),
                    Euler(ReadTurn(value["turn"]))};
        if (Find(joint.name) >= 0) key.Fail("there already is a bone or point \"{0}\"", joint.name);
        const std::string parent = key.text().substr(0, key.text().rfind('/'));
        // Joint names hold no slash, so a key can name just one parent: "armR/handR" works, while
        // "a/b/c" fails looking for "a/b".
        if (parent != key.text() && (joint.parent = Find(parent)) < 0) {
            key.Fail("there is no bone or point \"{0}\" before this one", parent);
        }
        joints.push_back(joint);

        const std::string twin = OtherSide(joint.name);
        const auto isTwin = [&](const Node::Entry& entry) { return JointName(entry.key) == twin; };
        // A name without a side is its own twin and so matches its own entry here, which keeps it
        // from being doubled.
        if (std::ranges::any_of(map.entries(), isTwin)) continue;
        const Quat turn = joint.rotation;
        // Mirrors across the plane z = 0. A reflection there keeps the turn about z and reverses
        // those about x and y. A parent without a twin serves both sides.
        joints.push_back({twin, joint.parent < 0 ? -1 : Mirrored({joint.parent})[0], joint.position * Vec3(1, 1, -1),
                          Quat(turn.w, -turn.x, -turn.y, turn.z)});
    }
}

int Skeleton::Find(std::string_view name) const {
    const auto found = std::ranges::find(joints, name, &Joint::name);
    return found == joints.end() ? -1 : int(found - joints.begin());
}

Chain Skeleton::ReadChain(const Node& names) const {
    Chain chain;
    for (const Node& name : names.isScalar() ? std::span(&names, 1) : names.items()) {
        chain.push_back(Find(name.text()));
        // A missing name gives -1, which becomes a huge size_t, so this one test turns away both
        // unknown names and mere points.
        if (size_t(chain.back()) < boneCount) continue;
        std::vector<std::string_view> known;
        for (size_t i = 0; i < boneCount; ++i) known.push_back(joints[i].name);
        name.Fail("there is no bone \"{0}\"{1}", name.text(), Suggestion(name.text(), known));
    }
    return chain;
}

Chain Skeleton::Mirrored(Chain chain) const {
    for (int& joint : chain) {
        if (const int twin = Find(OtherSide(joints[joint].name)); twin >= 0) joint = twin;
    }
    return chain;
}

void Skeleton::AddWeights(Weights& weights, const Chain& chain, Vec3 point, float amount) const {
    constexpr float kBendShare = 0.35f;  ///< Of the shorter bone, on each side of a joint.
    const int last = int(chain.size()) - 1;
    const auto start = [&](int link) { return joints[chain[link]].position; };
    // The last bone goes on as the one before it does.
    const auto run = [&](int link) { return start(std::min(link + 1, last)) - start(std::min(link, last - 1)); };
    const auto distance = [&](int link) {
        const float t = glm::dot(point - start(link), run(link)) / std::max(LengthSquared(run(link)), 1e-9f);
        return glm::distance(point, start(link) + run(link) * Clamp01(t));
    };
    // How far a point has passed the joint at the start of this link: 0.5 at the joint itself.
    // Between bones of length 1 and 0.6 the blend spans 0.21 to either side.
    const auto sharePast = [&](int link) {
        const float reach = kBendShare * std::min(Length(run(link - 1)), Length(run(link)));
        const Vec3 onward = Normalized(Normalized(run(link - 1)) + Normalized(run(link)));
        return SmoothStep(0, 1, InverseLerp(-reach, reach, glm::dot(point - start(link), onward)));
    };

    int nearest = 0;
    for (int link = 1; link <= last; ++link) nearest = distance(link) < distance(nearest) ? link : nearest;
    const float before = nearest > 0 ? 1 - sharePast(nearest) : 0;
    // The three shares sum to amount. If the point is 0.9 past its bone's start and 0.25 past the
    // next joint, they are 0.1, 0.675 and 0.225. A single bone takes everything, and run, which
    // needs two, is not called. The chain must not be empty.
    const float after = nearest < last ? sharePast(nearest + 1) * (1 - before) : 0;
    weights[chain[std::max(nearest - 1, 0)]] += amount * before;
    weights[chain[nearest]] += amount * (1 - before - after);
    weights[chain[std::min(nearest + 1, last)]] += amount * after;
}

}  // namespace bake::model
