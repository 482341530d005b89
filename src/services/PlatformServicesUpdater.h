#pragma once

#include "engine/core/Component.h"

/// Gives the platform's services their frame: their answers, the advert's clock and due notifications.
class PlatformServicesUpdater : public Component {
private:
    void Update() override;
};
