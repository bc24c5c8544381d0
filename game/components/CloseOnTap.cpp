#include "game/components/CloseOnTap.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/Button.hpp>

namespace Game::Components {

void CloseOnTap::OnEnable()
{
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(engine::Delegate<void()>::Bind<&CloseOnTap::Close>(this));
    }
}

void CloseOnTap::OnDisable()
{
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.RemoveListener(engine::Delegate<void()>::Bind<&CloseOnTap::Close>(this));
    }
}

void CloseOnTap::Close()
{
    engine::Node* node = target.Get() != nullptr ? target.Get() : GetNode().Parent();
    if (node != nullptr) {
        node->SetActive(false);
    }
}

} // namespace Game::Components
