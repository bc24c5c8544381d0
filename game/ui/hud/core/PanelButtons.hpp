// Small shared steps of the panel mediators: (un)subscribing a button that the scene may leave unset.
#pragma once

#include <engine/core/Delegate.hpp>

#include <span>
#include <string>
#include <typeinfo>

namespace engine {
class Button;
class Object;
} // namespace engine

namespace Game::UI::Hud {

class PanelButtons {
public:
    // One button of a panel and what a tap on it does; a panel lists its buttons once, for Show and Hide alike.
    struct Binding {
        engine::Button* button = nullptr;
        engine::Delegate<void()> handler;
    };

    static void Listen(engine::Button* button, engine::Delegate<void()> handler);
    static void Unlisten(engine::Button* button, engine::Delegate<void()> handler);
    static void Listen(std::span<const Binding> table);
    static void Unlisten(std::span<const Binding> table);
    // Makes `handler` the button's only listener: a widget bound again does not answer a tap twice.
    static void ListenOnly(engine::Button* button, engine::Delegate<void()> handler);
    // The class name qualified by its namespaces, dot-separated ("Game.Managers.HudManager").
    static std::string TextForm(const engine::Object& object);
    static std::string TextForm(const std::type_info& type);
};

} // namespace Game::UI::Hud
