// What the main camera draws: everything, or only the interface layer.
#pragma once

namespace Game::Camera {

enum class CameraMaskType { Everthing = 0, UI = 1 };

} // namespace Game::Camera
