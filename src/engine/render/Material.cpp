/*
 * Registers Material and holds the one standard instance that its callers share.
 */
#include "engine/render/Material.h"

REGISTER(Material);

const Material& Material::standard() {
    static const Material material;
    return material;
}
