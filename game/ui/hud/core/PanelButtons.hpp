// Small shared steps of the panel mediators: (un)subscribing a button that the scene may leave unset.
#pragma once

#include <engine/core/Delegate.hpp>

#include <string>
#include <typeinfo>

namespace engine {
class Button;
class Object;
} // namespace engine

namespace Game::UI::Hud {

class PanelButtons {
public:
    static void Listen(engine::Button* button, engine::Delegate<void()> handler);
    static void Unlisten(engine::Button* button, engine::Delegate<void()> handler);
    // Makes `handler` the button's only listener: a widget bound again does not answer a tap twice.
    static void ListenOnly(engine::Button* button, engine::Delegate<void()> handler);
    // The class name qualified by its namespaces, dot-separated ("Game.Managers.HudManager").
    static std::string TextForm(const engine::Object& object);
    static std::string TextForm(const std::type_info& type);
};

} // namespace Game::UI::Hud
