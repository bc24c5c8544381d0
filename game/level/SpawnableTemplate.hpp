// A template field that spawns at once: resolved while the file that names it is read.
#pragma once

#include <engine/asset/NodeTemplate.hpp>
#include <engine/reflect/FieldCodec.hpp>

#include <memory>
#include <string>

namespace engine {
class Node;
class World;
} // namespace engine

namespace Game::Level {

struct SpawnableTemplate {
    std::shared_ptr<const engine::NodeTemplate> Template;
    // Where it came from, for messages; empty for an inline template or one set by code.
    std::string Address;

    explicit operator bool() const { return Template != nullptr; }
    // The copy's first root under parent; nullptr when there is no template or it holds no node.
    engine::Node* Spawn(engine::World& world, engine::Node* parent) const;
};

} // namespace Game::Level

// Written as an address ("PillarSegment" or {"asset": "..."}) of a template entry in the catalog of the running
// loader, as an inline template ({"nodes": [...]}), or null. A bad address or template fails the whole file.
template <> struct engine::FieldCodec<Game::Level::SpawnableTemplate> {
    static FieldApply<Game::Level::SpawnableTemplate> Prepare(const nlohmann::json& json, FieldContext& context);
};
