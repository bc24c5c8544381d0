/*
 * Plays the on-screen part of interactive ads: a full-screen panel with a countdown, a progress
 * bar, a close button and a skip button that appears later. A hook in the frame loop's Resume
 * phase polls the ad SDK each frame, builds the panel when an interactive ad comes up and tears it
 * down when that ad goes or another takes its place. An ad ends here by running out, by a skip or
 * by a close, and in each case the panel is removed before the SDK is told.
 */
#include "AdOverlay.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasScaler.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/LandscapePlacement.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace gs::app {

namespace {

constexpr int InterfaceLayer = 5;
constexpr std::string_view PicturePrefix = "Assets/Vantrell/Tumblewick/Res/Img/";

// With both anchors on one point, `size` is the rect's own size; with anchors apart it is added to
// the span between them, so a zero size from {0,0} to {1,1} fills the parent.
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

engine::Text* AddLabel(engine::Node* node, const std::string& text, int size)
{
    auto* label = node->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Labels let presses through, so a caption lying over a button doesn't take the press meant
    // for it.
    label->raycastTarget = false;
    return label;
}

} // namespace

AdOverlay::AdOverlay(engine::FrameLoop& loop, engine::World& world, engine::AdSdk& ads)
    : _loop(loop), _world(world), _ads(ads)
{
    // The hook captures this, so the destructor has to remove it; the loop, world and SDK are held
    // by reference and must outlive the overlay.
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
    // Ads are told apart by address. When one interactive ad follows another directly, the old
    // panel goes here and the new one is built further down in the same frame.
    if (!interactive || (IsShowing() && ad != _shown)) {
        Tear();
    }
    if (!interactive) {
        return;
    }
    if (!IsShowing()) {
        // Set before Build, which reads the reward from _shown. The -1 matches no second of the
        // countdown, so the empty label gets its number in this same pass.
        _shown = ad;
        _elapsed = 0.0;
        _lastSecond = -1;
        Build();
    } else {
        // Unscaled time keeps the ad running while game time is slowed or stopped.
        _elapsed += _loop.UnscaledDeltaTime();
    }
    if (_elapsed >= CountdownSeconds) {
        // Tear clears _shown first, so no pointer to the ad is kept while Complete ends it. The
        // return matters, as there is no panel left to update.
        Tear();
        _ads.Complete();
        return;
    }
    // Rounded up, so 4.2 seconds left show as 5 and 0.3 as 1; the text is set only when the whole
    // number changes.
    const int second = static_cast<int>(std::ceil(Remaining()));
    if (second != _lastSecond) {
        _lastSecond = second;
        if (engine::Node* node = _countdown.Get()) {
            node->GetComponent<engine::Text>()->SetText(std::to_string(second));
        }
    }
    if (engine::Node* fill = _progress.Get()) {
        const float played = static_cast<float>(std::min(_elapsed / CountdownSeconds, 1.0));
        // 880 is the width Build gives the bar, so the two must change together: half played gives
        // 440. The zero height adds nothing to anchors that already span the bar's height.
        fill->GetComponent<engine::RectTransform>()->SetSizeDelta({880.0f * played, 0.0f});
    }
    if (engine::Node* skip = _skip.Get(); skip != nullptr && !skip->ActiveSelf() && _elapsed >= SkipAfterSeconds) {
        skip->SetActive(true);
    }
}

bool AdOverlay::PressSkip()
{
    // The wait is checked here too, not just by hiding the button, so a call from elsewhere can't
    // skip early. False also comes back when the SDK's Skip returns it.
    if (!IsShowing() || _elapsed < SkipAfterSeconds) {
        return false;
    }
    Tear();
    return _ads.Skip();
}

bool AdOverlay::PressClose()
{
    // Unlike a skip, closing has no waiting time and works from the first frame of the panel.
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
    // The sizes and offsets below are in units of this 1080 by 1920 portrait reference, not in
    // screen pixels.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    scaler->turnWithScreen = true;
    // The panel outlives a scene change, so Tear is what has to remove it.
    _world.DontDestroyOnLoad(root);

    engine::Node* backdrop = AddRect(_world, "Backdrop", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Takes every press, so nothing under the ad reacts.
    backdrop->AddComponent<engine::Image>()->color = {0.04f, 0.03f, 0.06f, 0.97f};

    // The video itself: a picture of its own in a 16:9 frame, and a bar of how much of it has played.
    engine::Node* frame = AddRect(_world, "Video", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 140.0f}, {940.0f, 529.0f});
    auto* picture = frame->AddComponent<engine::Image>();
    picture->sprite = std::string(PicturePrefix) + "ad_video_frame.png";
    picture->raycastTarget = false;
    engine::Node* bar = AddRect(_world, "Progress", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -160.0f}, {880.0f, 24.0f});
    auto* track = bar->AddComponent<engine::Image>();
    track->sprite = std::string(PicturePrefix) + "bar.png";
    track->color = {0.35f, 0.33f, 0.4f, 1.0f};
    track->raycastTarget = false;
    engine::Node* fill = AddRect(_world, "Fill", bar, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The pivot on the left edge makes the fill grow to the right from the start of the bar as
    // Update widens it.
    fill->GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    auto* filled = fill->AddComponent<engine::Image>();
    filled->sprite = std::string(PicturePrefix) + "bar.png";
    filled->color = {1.0f, 0.79f, 0.16f, 1.0f};
    filled->raycastTarget = false;
    _progress = fill->GetHandle();

    // What the video pays, in the words the game gave with its request, on a plate under the bar.
    const bool rewarded = _shown != nullptr && _shown->Kind() == engine::AdKind::RewardVideo;
    // Empty both for an ad without a reward and for a reward without a name. Either way one line
    // of text stands in for the caption and plate, worded by `rewarded`.
    const std::string named = rewarded ? _shown->Slot().rewardName : std::string();
    const glm::vec4 cream{1.0f, 0.93f, 0.77f, 1.0f};
    if (named.empty()) {
        AddLabel(AddRect(_world, "Reward", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -260.0f}, {940.0f, 100.0f}),
                 rewarded ? "看完视频即可领取奖励" : "视频播放中", 52)
            ->color = cream;
    } else {
        AddLabel(AddRect(_world, "RewardCaption", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -245.0f}, {940.0f, 70.0f}),
                 "看完视频即可领取", 44)
            ->color = cream;
        engine::Node* plate =
            AddRect(_world, "RewardPlate", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -350.0f}, {640.0f, 124.0f});
        auto* plateImage = plate->AddComponent<engine::Image>();
        plateImage->sprite = std::string(PicturePrefix) + "pill.png";
        plateImage->color = {0.24f, 0.2f, 0.32f, 1.0f};
        plateImage->raycastTarget = false;
        AddLabel(AddRect(_world, "Reward", plate, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}), named, 68)
            ->color = {1.0f, 0.82f, 0.25f, 1.0f};
    }

    // Seconds left, top left, in a dark pill; close, top right.
    engine::Node* pill = AddRect(_world, "Time", root, {0.0f, 1.0f}, {0.0f, 1.0f}, {190.0f, -150.0f}, {260.0f, 96.0f});
    auto* pillImage = pill->AddComponent<engine::Image>();
    pillImage->sprite = std::string(PicturePrefix) + "pill.png";
    pillImage->color = {0.2f, 0.18f, 0.25f, 1.0f};
    pillImage->raycastTarget = false;
    engine::Node* countdown =
        AddRect(_world, "Countdown", pill, {0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The number and its unit meet in the middle of the pill, whatever the number's width.
    engine::Text* seconds = AddLabel(countdown, "", 56);
    seconds->color = {1.0f, 0.85f, 0.3f, 1.0f};
    seconds->alignment = engine::TextAnchor::MiddleRight;
    _countdown = countdown->GetHandle();
    // The number ends at 0.5 of the pill and the unit starts at 0.54, a gap of 0.04 × 260 = 10.4
    // units.
    engine::Text* unit =
        AddLabel(AddRect(_world, "Unit", pill, {0.54f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}), "秒", 44);
    unit->color = {1.0f, 1.0f, 1.0f, 0.9f};
    unit->alignment = engine::TextAnchor::MiddleLeft;

    engine::Node* close =
        AddRect(_world, "CloseButton", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-130.0f, -150.0f}, {220.0f, 136.0f});
    auto* closeImage = close->AddComponent<engine::Image>();
    closeImage->sprite = std::string(PicturePrefix) + "pill.png";
    closeImage->color = {0.36f, 0.33f, 0.42f, 1.0f};
    close->AddComponent<engine::Button>()->onClick.AddListener(engine::Delegate<void()>(this, &AdOverlay::OnClose));
    AddLabel(AddRect(_world, "Label", close, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}), "关闭", 48);

    engine::Node* skip =
        AddRect(_world, "SkipButton", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 300.0f}, {420.0f, 136.0f});
    // Sideways the screen is short: the skip moves to the bottom right corner, clear of the reward's line.
    auto* skipSideways = skip->AddComponent<engine::LandscapePlacement>();
    skipSideways->anchorMin = skipSideways->anchorMax = {1.0f, 0.0f};
    skipSideways->anchoredPosition = {-260.0f, 110.0f};
    auto* skipImage = skip->AddComponent<engine::Image>();
    skipImage->sprite = std::string(PicturePrefix) + "btn_wide_gold.png";
    skip->AddComponent<engine::Button>()->onClick.AddListener(engine::Delegate<void()>(this, &AdOverlay::OnSkip));
    AddLabel(AddRect(_world, "Label", skip, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}), "跳过", 60)
        ->color = {0.31f, 0.16f, 0.02f, 1.0f};
    // Hidden until Update finds that SkipAfterSeconds have passed.
    skip->SetActive(false);
    _skip = skip->GetHandle();
    _panel = root->GetHandle();
}

// Can be called with no panel up, as Update does on each frame without an interactive ad.
void AdOverlay::Tear()
{
    if (engine::Node* panel = _panel.Get()) {
        // Off at once (the destroy itself waits for the end of the frame).
        panel->SetActive(false);
        _world.Destroy(panel);
    }
    // Cleared now because the nodes last until the end of the frame, and a Build in this same
    // frame must start from empty handles.
    _panel = {};
    _countdown = {};
    _skip = {};
    _progress = {};
    _shown = nullptr;
}

} // namespace gs::app
