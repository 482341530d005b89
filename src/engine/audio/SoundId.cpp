/*
 * Reads a sound's id from content and, while content is being checked, fails on one that names no
 * sound.
 */
#include "engine/audio/SoundId.h"

#include "engine/audio/Sounds.h"
#include "engine/base/Text.h"
#include "engine/content/Content.h"

bool SoundId::isBlank() const {
    return Trim(*this).empty();
}

void SoundId::Load(const Node& node, const LoadContext&) {
    // A null node gives a blank id.
    assign(node.isNull() ? "" : node.text());
    if (Content::isChecking() && !isBlank() && !Sounds::Exists(*this)) node.Fail("there is no sound \"{0}\"", c_str());
}
