/*
 * Turns a model file into objects: first one for each joint, then a mesh renderer for the joints
 * that hold a mesh. The joint marked as the body gets no new object, because this one stands in
 * for it and draws its mesh.
 */
#include "engine/render/Model.h"

REGISTER(Model);

void Model::Show(Resource<ModelData> model) {
    file = std::move(model);
    if (!file) return;

    std::vector<Object*> objects;
    for (const ModelData::Joint& joint : file->joints) {
        if (int(objects.size()) == file->body) {
            objects.push_back(&object());
            continue;
        }
        // A parent stands before its children in the list, so its object exists by now.
        objects.push_back(&Object::Create(joint.name, joint.parent < 0 ? &object() : objects[joint.parent]));
        objects.back()->SetLocalPose(joint.position, joint.rotation, joint.scale);
    }

    // A second pass, because a mesh may name bones that come later in the list than its own joint.
    for (size_t i = 0; i < objects.size(); ++i) {
        const ModelData::Joint& joint = file->joints[i];
        if (!joint.mesh) continue;
        MeshRenderer& renderer = objects[i] == &object() ? *this : objects[i]->AddComponent<MeshRenderer>();
        renderer.SetMesh(joint.mesh, joint.materials);
        renderer.material = material;
        renderer.values = values;
        renderer.order = order;
        renderer.bones.clear();
        for (const int bone : joint.bones) renderer.bones.emplace_back(objects[bone]);
    }
}

void Model::BuildChildren(const LoadContext&) {
    Show(file);
}
