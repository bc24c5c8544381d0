// Start-up hook of the analytics service; event records are only logged, so it starts nothing.
#pragma once

#include <engine/core/Component.hpp>

namespace Game {

class InitializeAnalytics : public engine::Component {
public:
    bool InitializeOnDevDevice = false;

protected:
    void Awake() override;
};

} // namespace Game
