/*
 * Binds the template's field names to the members of Guide, so that a level template can fill its
 * nodes, columns and handles; the running counters are not bound.
 */
#include "game/guide/GuideComponents.hpp"

#include "game/guide/Guide.hpp"

#include <engine/reflect/ComponentRegistry.hpp>

namespace Game {

void RegisterGuideComponents(engine::ComponentRegistry& registry)
{
    registry.Register<Guide>("Guide")
        .Field("Canvas", &Guide::Canvas)
        .Field("GuideIcon", &Guide::GuideIcon)
        .Field("Collum1", &Guide::Collum1)
        .Field("Collum2", &Guide::Collum2)
        .Field("CollumTagetTran1", &Guide::CollumTagetTran1)
        .Field("CollumTagetTran2", &Guide::CollumTagetTran2)
        .Field("btn", &Guide::btn)
        .Field("tipText", &Guide::tipText);
}

} // namespace Game
