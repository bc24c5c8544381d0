// Holds what the whole run shares about the player: the saved model for now.
#pragma once

#include <engine/core/Object.hpp>

#include <memory>

namespace Game::Domain {
class GameModel;
}

namespace Game::Managers {

class GameManager : public engine::Object, public engine::Disposable {
public:
    explicit GameManager(std::shared_ptr<Domain::GameModel> model);

    void Dispose() override;

    std::shared_ptr<Domain::GameModel> Model;
};

} // namespace Game::Managers
