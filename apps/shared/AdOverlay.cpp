#include "AdOverlay.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasScaler.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <cmath>
#include <string>

namespace gs::app {

namespace {

constexpr int InterfaceLayer = 5;

engine::Node* AddRect(engine::World& world, const char* name, engine::Node* parent, glm::vec2 anchorMin,
                      glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size)
{
    engine::Node* node = world.CreateNode(name, parent);
    node->SetLayer(InterfaceLayer);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
}

engine::Text* AddLabel(engine::Node* node, const char* text, int size)
{
    auto* label = node->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

} // namespace

AdOverlay::AdOverlay(engine::FrameLoop& loop, engine::World& world, engine::AdSdk& ads)
    : _loop(loop), _world(world), _ads(ads)
{
    _hook = _loop.AddHook(engine::FramePhase::Resume, [this] { Update(); });
}

AdOverlay::~AdOverlay()
{
    _loop.RemoveHook(_hook);
    Tear();
}

void AdOverlay::Update()
{
    const engine::VideoAd* ad = _ads.OnScreenAd();
    const bool interactive = ad != nullptr && ad->Behaviour() == engine::AdBehaviour::Interactive;
    if (!interactive || (IsShowing() && ad != _shown)) {
        Tear();
    }
    if (!interactive) {
        return;
    }
    if (!IsShowing()) {
        _shown = ad;
        _elapsed = 0.0;
        _lastSecond = -1;
        Build();
    } else {
        _elapsed += _loop.UnscaledDeltaTime();
    }
    if (_elapsed >= CountdownSeconds) {
        Tear();
        _ads.Complete();
        return;
    }
    const int second = static_cast<int>(std::ceil(Remaining()));
    if (second != _lastSecond) {
        _lastSecond = second;
        if (engine::Node* node = _countdown.Get()) {
            node->GetComponent<engine::Text>()->SetText(std::to_string(second));
        }
    }
    if (engine::Node* skip = _skip.Get(); skip != nullptr && !skip->ActiveSelf() && _elapsed >= SkipAfterSeconds) {
        skip->SetActive(true);
    }
}

bool AdOverlay::PressSkip()
{
    if (!IsShowing() || _elapsed < SkipAfterSeconds) {
        return false;
    }
    Tear();
    return _ads.Skip();
}

bool AdOverlay::PressClose()
{
    if (!IsShowing()) {
        return false;
    }
    Tear();
    return _ads.Close();
}

void AdOverlay::Build()
{
    engine::Node* root = _world.CreateNode("AdOverlay");
    root->SetLayer(InterfaceLayer);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    _world.DontDestroyOnLoad(root);

    engine::Node* backdrop = AddRect(_world, "Backdrop", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Takes every press, so nothing under the ad reacts.
    backdrop->AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.08f, 0.96f};
    AddLabel(AddRect(_world, "Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 200.0f}), "video",
             140)
        ->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::Node* countdown = AddRect(_world, "Countdown", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -100.0f},
                                      {400.0f, 160.0f});
    AddLabel(countdown, "", 110)->color = {1.0f, 0.85f, 0.3f, 1.0f};
    _countdown = countdown->GetHandle();

    engine::Node* skip = AddRect(_world, "SkipButton", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 260.0f},
                                 {360.0f, 130.0f});
    skip->AddComponent<engine::Image>()->color = {0.25f, 0.55f, 0.95f, 1.0f};
    skip->AddComponent<engine::Button>()->onClick.AddListener(engine::Delegate<void()>(this, &AdOverlay::OnSkip));
    AddLabel(AddRect(_world, "Label", skip, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}), "skip", 64);
    skip->SetActive(false);
    _skip = skip->GetHandle();

    engine::Node* close = AddRect(_world, "CloseButton", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -150.0f},
                                  {130.0f, 130.0f});
    close->AddComponent<engine::Image>()->color = {0.85f, 0.25f, 0.25f, 1.0f};
    close->AddComponent<engine::Button>()->onClick.AddListener(engine::Delegate<void()>(this, &AdOverlay::OnClose));
    AddLabel(AddRect(_world, "Label", close, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}), "X", 72);
    _panel = root->GetHandle();
}

void AdOverlay::Tear()
{
    if (engine::Node* panel = _panel.Get()) {
        // Off at once (the destroy itself waits for the end of the frame).
        panel->SetActive(false);
        _world.Destroy(panel);
    }
    _panel = {};
    _countdown = {};
    _skip = {};
    _shown = nullptr;
}

} // namespace gs::app
