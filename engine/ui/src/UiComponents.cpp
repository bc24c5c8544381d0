/*
 * Describes the interface components to the component registry, so that they and their settings
 * can be reached by name. Each Register call ties a type to its name and then chains its settings:
 * Field takes a pointer to a data member, Property takes a setter. Enum fields also carry a table
 * from text to value. The names are plain strings with no link to the C++ identifiers, so renaming
 * a member in code leaves its registered name as it was.
 */
#include <engine/ui/UiComponents.hpp>

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/AspectRatioFitter.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasScaler.hpp>
#include <engine/ui/GridLayoutGroup.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/LandscapePlacement.hpp>
#include <engine/ui/RawImage.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/ShrinkToFit.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Shared by the text alignment and the grid's child alignment, so both accept the same nine names.
// An anchor left out here could not be named in either.
std::vector<std::pair<std::string, TextAnchor>> AnchorNames()
{
    return {{"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
}

// Adds the settings that the graphic types have in common, so they are named alike on each. The
// cast is needed because &Graphic::color is a pointer to a member of the base, while the
// registration is typed on T; `template` is needed because the type of the chained call depends on
// T.
template <class T> void GraphicFields(ComponentType<T>& type)
{
    type.ColorField("color", static_cast<glm::vec4 T::*>(&Graphic::color))
        .template Field<bool>("raycastTarget", &T::raycastTarget);
}

} // namespace

void RegisterUiComponents(ComponentRegistry& registry)
{
    // Registered through setters, so a change of any of these values runs the RectTransform's own
    // code instead of writing past it.
    registry.Register<RectTransform>("RectTransform")
        .Property<glm::vec2>("anchorMin", &RectTransform::SetAnchorMin)
        .Property<glm::vec2>("anchorMax", &RectTransform::SetAnchorMax)
        .Property<glm::vec2>("pivot", &RectTransform::SetPivot)
        .Property<glm::vec2>("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Property<glm::vec2>("sizeDelta", &RectTransform::SetSizeDelta);
    registry.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleFactor", &Canvas::scaleFactor);
    // The strings in the enum tables are the accepted spellings; a new scale mode or match mode
    // needs an entry here before it can be named.
    registry.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode,
               {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}})
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode,
               {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}})
        .Field("turnWithScreen", &CanvasScaler::turnWithScreen);

    // Kept in a variable because GraphicFields takes the registration by non-const reference,
    // which a temporary could not bind to; the type's own fields are chained on afterwards.
    auto image = registry.Register<Image>("Image");
    GraphicFields(image);
    image.Field("preserveAspect", &Image::preserveAspect).Field("sprite", &Image::sprite);
    auto rawImage = registry.Register<RawImage>("RawImage");
    GraphicFields(rawImage);
    auto text = registry.Register<Text>("Text");
    GraphicFields(text);
    // The text and the rich text switch go through setters, while the remaining settings are plain
    // members that InterfaceBatch reads when it draws.
    text.Property<std::string>("text", &Text::SetText)
        .Property<bool>("richText", &Text::SetRichTextEnabled)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment, AnchorNames())
        .ColorField("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);

    registry.Register<Button>("Button").Field("interactable", &Button::interactable);
    // The state is set with SetIsOnWithoutNotify, unlike the two plain fields beside it.
    registry.Register<Toggle>("Toggle")
        .Field("interactable", &Toggle::interactable)
        .Field("graphic", &Toggle::graphic)
        .Property<bool>("isOn", &Toggle::SetIsOnWithoutNotify);
    // The range and the whole-number switch are listed before the value that depends on them; keep
    // that order unless the registry is known not to care.
    registry.Register<Slider>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Property<float>("minValue", &Slider::SetMinValue)
        .Property<float>("maxValue", &Slider::SetMaxValue)
        .Property<bool>("wholeNumbers", &Slider::SetWholeNumbers)
        .Property<float>("value", &Slider::SetValueWithoutNotify);
    // Corner and axis have their own short tables, but the child alignment takes the shared anchor
    // names, so "UpperLeft" appears in two tables with different enum types.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::padding)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner,
               {{"UpperLeft", GridCorner::UpperLeft},
                {"UpperRight", GridCorner::UpperRight},
                {"LowerLeft", GridCorner::LowerLeft},
                {"LowerRight", GridCorner::LowerRight}})
        .Field("startAxis", &GridLayoutGroup::startAxis,
               {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}})
        .Field("childAlignment", &GridLayoutGroup::childAlignment, AnchorNames())
        .Field("constraint", &GridLayoutGroup::constraint,
               {{"Flexible", GridConstraint::Flexible},
                {"FixedColumnCount", GridConstraint::FixedColumnCount},
                {"FixedRowCount", GridConstraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    registry.Register<AspectRatioFitter>("AspectRatioFitter")
        .Field("aspectMode", &AspectRatioFitter::aspectMode,
               {{"None", AspectMode::None},
                {"WidthControlsHeight", AspectMode::WidthControlsHeight},
                {"HeightControlsWidth", AspectMode::HeightControlsWidth},
                {"FitInParent", AspectMode::FitInParent},
                {"EnvelopeParent", AspectMode::EnvelopeParent}})
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
    registry.Register<ShrinkToFit>("ShrinkToFit").Field("margin", &ShrinkToFit::margin);
    // These four describe the wide placement only. The upright one is not registered: the
    // component reads it from the RectTransform when the screen turns.
    registry.Register<LandscapePlacement>("LandscapePlacement")
        .Field("anchorMin", &LandscapePlacement::anchorMin)
        .Field("anchorMax", &LandscapePlacement::anchorMax)
        .Field("anchoredPosition", &LandscapePlacement::anchoredPosition)
        .Field("sizeDelta", &LandscapePlacement::sizeDelta);
}

} // namespace engine
