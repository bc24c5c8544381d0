/*
 * Registers the helper components under the names given here and binds some of their members to
 * field names. A name and its member pointer are separate, so renaming a C++ member leaves the
 * name in the string as it was.
 */
#include "game/components/UiHelperComponents.hpp"

#include "game/components/ButtonAnimation.hpp"
#include "game/components/CelebrationBurst.hpp"
#include "game/components/CloseOnTap.hpp"
#include "game/components/NoticeTip.hpp"
#include "game/components/SafeArea.hpp"
#include "game/components/TipShow.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Text.hpp>

namespace Game::Components {

void RegisterUiHelperComponents(engine::ComponentRegistry& registry)
{
    registry.Register<ButtonAnimation>("ButtonAnimation")
        .Field("_depensOnInteactability", &ButtonAnimation::_depensOnInteactability)
        .Field("_animationDurationIn", &ButtonAnimation::_animationDurationIn)
        .Field("_animationDurationOut", &ButtonAnimation::_animationDurationOut)
        .Field("_toScaleIn", &ButtonAnimation::_toScaleIn)
        .Field("_amplitude", &ButtonAnimation::_amplitude)
        .Field("_factor", &ButtonAnimation::_factor);
    registry.Register<SafeArea>("SafeArea");
    registry.Register<CelebrationBurst>("CelebrationBurst");
    registry.Register<CloseOnTap>("CloseOnTap");
    // The field is bound to a Handle, not a raw pointer, which is why NoticeTip::Show asks it for
    // the label at each call.
    registry.Register<NoticeTip>("NoticeTip").Field("text", &NoticeTip::text);
    registry.Register<TipShow>("TipShow").Field("ShowTimer", &TipShow::ShowTimer);
}

} // namespace Game::Components
