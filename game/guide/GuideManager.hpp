// Knows whether the tutorial is still due and which level's guide is present.
#pragma once

#include <engine/core/Handle.hpp>

#include <string>

namespace Game::Managers {
class GameManager;
}
namespace Game::UI {
class GameView;
}

namespace Game {

class Guide;

class GuideManager final {
public:
    // Created on first use; reads "guide" from the preference store then.
    static GuideManager* Instance();
    // Drops the instance so that the next Instance reads the store again.
    static void ResetForTests();

    UI::GameView* View = nullptr;
    bool IsNeedGuide = false;
    // The guide of the current level; empty once its level is gone.
    engine::Handle<Guide> guide;
    Managers::GameManager* gameManager = nullptr;
    const std::string guideKey = "guide";

    void TryStartGuide();
    // Stores the tutorial as done and forgets the guide.
    void SaveGuideFinish();

private:
    GuideManager();
};

} // namespace Game
