#include "engine/render/Sprite.h"

#include "engine/base/Text.h"
#include "engine/render/ModelData.h"
#include "engine/render/PictureFile.h"
#include "engine/render/gl/Painter.h"

namespace {

/// Enough for a canvas unit on a 1080-line screen.
constexpr float kSvgPixelsPerUnit = 2;
const Vec2i kIconPixels{256};
constexpr float kIconUnits = 128;
constexpr int kIconSamples = 4;
constexpr float kIconFill = 0.94f;
const Vec2 kIconView{40, 14};

TextMap<Resource<Sprite>> loadedSprites;
AT_SHUTDOWN {
    loadedSprites.clear();
}

/// A model's picture is cut to the model's own outline, seen from its side, so that a wide glider fills a wide slot
/// and a tall coat a tall one; no side is shorter than a fifth of the other.
constexpr float kWidestIcon = 5;

struct IconShot {
    std::vector<MeshDraw> draws;
    View view;
    Vec2i pixels = kIconPixels;
};

IconShot AimIcon(const ModelData& model, Vec2 side) {
    IconShot shot;
    std::vector<Vec3> points;
    for (const ModelData::Joint& joint : model.joints) {
        if (!joint.mesh) continue;
        const Mat4 world = joint.bones.empty() ? joint.toModel : Mat4();
        for (const MeshVertex& vertex : joint.mesh->vertices) points.emplace_back(world * Vec4(vertex.position, 1));
        for (int part = 0; part < int(joint.materials.size()); ++part) {
            const Material& material = joint.materials[part] ? *joint.materials[part] : Material::standard();
            shot.draws.push_back({joint.mesh.get(), part, &material, &material.values, world});
        }
    }
    shot.view = View{.rotation = Euler(side.y, -side.x, 0)};
    if (points.empty()) return shot;

    // Framed in a square first, to see how much of each side the model covers.
    shot.view.Frame(points, kIconFill);
    Vec2 low(kInfinity), high(-kInfinity);
    for (const Vec3& point : points) {
        const Vec2 at(shot.view.WorldToViewport(point));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    const Vec2 covered = glm::max(high - low, Vec2(1e-4f));
    const float shape = std::clamp(covered.x / covered.y, 1 / kWidestIcon, kWidestIcon);
    const Vec2 longest(kIconPixels);
    shot.pixels =
        shape >= 1 ? Vec2i(longest.x, RoundToInt(longest.y / shape)) : Vec2i(RoundToInt(longest.x * shape), longest.y);
    shot.view.aspect = float(shot.pixels.x) / float(shot.pixels.y);  // Width over height.
    shot.view.Frame(points, kIconFill);
    return shot;
}

Bitmap PaintIcon(const ModelData& model, const IconShot& shot, Vec2 side) {
    gl::Painter* painter = gl::Painter::current();
    if (!painter) return Bitmap(shot.pixels);

    Lighting lighting;
    lighting.toLight = Euler(0, -side.x / 2, 0) * lighting.toLight;
    RenderQueue queue;
    queue.Begin(shot.view, lighting);
    for (const MeshDraw& draw : shot.draws) queue.Add(draw, model.bounds.center);
    queue.Sort();

    RenderTexture picture(shot.pixels, kIconSamples);
    painter->Draw(queue, picture, kClear);
    return picture.ReadPixels();
}

std::shared_ptr<Sprite> MakeIcon(const Node& address, Vec2 side) {
    const Vec2i pixels = AimIcon(*ModelData::Require(address), side).pixels;
    // The model is read again when the icon is first drawn, so that an icon never shown holds none: the shop's many
    // are let go with the other models that nothing holds when a scene starts.
    const auto paint = [address = Content::Address(address), side, pixels] {
        try {
            const Resource<ModelData> model = ModelData::Require(Node::Scalar(address));
            return PaintIcon(*model, AimIcon(*model, side), side);
        } catch (const ContentError& error) {
            Log::Error("{0}", error.what());
            return Bitmap(pixels);
        }
    };
    const auto icon = std::make_shared<Sprite>(std::make_shared<Texture>(pixels, paint));
    icon->size = Vec2(pixels) * (kIconUnits / float(kIconPixels.x));
    return icon;
}

}  // namespace

Resource<Sprite> Sprite::Require(const Node& node) {
    if (node.isMap()) {
        node.AllowKeys("an icon", {"model", "view"});
        const Vec2 side = node["view"].Or(kIconView);
        Resource<Sprite>& icon =
            loadedSprites[Format("{0} {1} {2}", Content::Address(node.Require("model")), side.x, side.y)];
        return icon ? icon : icon = MakeIcon(node["model"], side);
    }

    const std::string address = Content::Address(node);
    if (const auto found = loadedSprites.find(address); found != loadedSprites.end()) return found->second;
    if (const std::optional<PictureFile> file = PictureFile::Find(address)) {
        const auto sprite = std::make_shared<Sprite>(file->MakeTexture(kSvgPixelsPerUnit, Texture::Wrap::Clamp));
        sprite->size = file->size;
        sprite->border = file->border;
        return loadedSprites[address] = sprite;
    }
    if (!ModelData::Exists(address)) node.Fail("there is no picture or model \"{0}\"", address);
    return loadedSprites[address] = MakeIcon(node, kIconView);
}

Resource<Sprite> Sprite::Find(std::string_view address) {
    try {
        return Require(Node::Scalar(std::string(address)));
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
        return {};
    }
}
