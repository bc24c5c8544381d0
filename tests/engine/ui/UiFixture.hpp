// A world with a screen-filling canvas and helpers to add rectangle nodes under it.
#pragma once

#include "EngineFixture.hpp"

#include <engine/core/Screen.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasScaler.hpp>
#include <engine/ui/RectTransform.hpp>

#include <string>

namespace gs::test {

struct UiFixture : EngineFixture {
    engine::Node* canvasNode = nullptr;
    engine::Canvas* canvas = nullptr;

    explicit UiFixture(int width = 1080, int height = 1920)
    {
        engine::Screen::SetSize(width, height);
        canvasNode = MakeCanvas("Canvas", 0);
        canvas = canvasNode->GetComponent<engine::Canvas>();
    }

    ~UiFixture() { engine::Screen::Reset(); }

    engine::Node* MakeCanvas(const std::string& name, int sortingOrder)
    {
        engine::Node* node = world.CreateNode(name);
        node->SetLayer(engine::Node::UiLayer);
        node->AddComponent<engine::RectTransform>();
        node->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return node;
    }

    // A rectangle of `size` with its centre at `centre` (canvas units from the parent's lower-left corner).
    engine::Node* MakeRect(const std::string& name, engine::Node* parent, glm::vec2 centre, glm::vec2 size)
    {
        engine::Node* node = world.CreateNode(name, parent);
        node->SetLayer(engine::Node::UiLayer);
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(0.0f));
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return node;
    }

    // Stretched over the whole parent.
    engine::Node* MakeFull(const std::string& name, engine::Node* parent)
    {
        engine::Node* node = MakeRect(name, parent, glm::vec2(0.0f), glm::vec2(0.0f));
        auto* rect = node->GetComponent<engine::RectTransform>();
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(1.0f));
        return node;
    }
};

} // namespace gs::test
