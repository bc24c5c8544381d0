// Registers the interface components that template and scene files may name.
#pragma once

namespace engine {

class ComponentRegistry;

// "RectTransform", "Canvas", "CanvasScaler", "Image", "RawImage", "Text", "Button", "Toggle", "Slider",
// "GridLayoutGroup", "AspectRatioFitter". Enums are written by name ("ScaleWithScreenSize", "MiddleCenter",
// "FixedColumnCount", ...) or number; colours as "#RRGGBB(AA)" or [r, g, b(, a)].
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace engine
