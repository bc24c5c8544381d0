// On phone screens held both ways, every text of the HUD and of every panel is drawn with an em of at least 12 CSS
// pixels and inside its rectangle, and every live touch target takes taps over at least 44x44 CSS pixels. Sizes are
// read from what is drawn (the glyph quads of the interface's draw list) and from the live hit test, not from the
// declared font sizes.
#include "PanelFixture.hpp"

#include "game/ui/hud/cash/NotEnoughCashHudMediator.hpp"
#include "game/ui/hud/complete/LevelCompleteHudMediator.hpp"

#include <engine/asset/ContentRoot.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kSmallestText = 12.0f;
constexpr float kSmallestTarget = 44.0f;

struct ScreenShape {
    const char* name;
    int width;
    int height;
};

// Pixels as CSS pixels (a device ratio of 1): portrait phones, and phones turned sideways.
constexpr ScreenShape Phones[] = {
    {"390x844", 390, 844},
    {"360x640", 360, 640},
    {"844x390", 844, 390},
    {"932x430", 932, 430},
};

std::string PathOf(const engine::Node& node)
{
    return node.Parent() != nullptr ? PathOf(*node.Parent()) + "/" + node.Name() : node.Name();
}

// The em of a text as drawn, and the box its quads cover, in screen pixels.
struct DrawnText {
    float em = 0.0f;
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
};

DrawnText Measure(const engine::InterfaceBatch& batch, const engine::InterfaceTextSpan& span)
{
    const engine::GlyphAtlas& atlas = batch.Atlas();
    DrawnText drawn;
    drawn.em = 1e9f;
    const auto& vertices = batch.Vertices();
    for (std::uint32_t quad = span.first; quad + 6 <= span.first + span.count; quad += 6) {
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        glm::vec2 uvLow(1e9f);
        glm::vec2 uvHigh(-1e9f);
        for (std::uint32_t v = quad; v < quad + 6; ++v) {
            low = glm::min(low, vertices[v].position);
            high = glm::max(high, vertices[v].position);
            uvLow = glm::min(uvLow, vertices[v].uv);
            uvHigh = glm::max(uvHigh, vertices[v].uv);
        }
        drawn.low = glm::min(drawn.low, low);
        drawn.high = glm::max(drawn.high, high);
        // A glyph's bitmap is baked at the atlas's em; its quad's height over the bitmap's height scales that em.
        const float texels = (uvHigh.y - uvLow.y) * static_cast<float>(atlas.Height());
        const bool glyph = uvHigh.x - uvLow.x < 0.5f && texels > 4.0f;
        if (glyph) {
            drawn.em = std::min(drawn.em, (high.y - low.y) / texels * atlas.BakeHeight());
        }
    }
    return drawn;
}

bool Beyond(const engine::Rect& r)
{
    return r.XMax() <= 0.0f || r.YMax() <= 0.0f || r.x >= static_cast<float>(engine::Screen::Width()) ||
           r.y >= static_cast<float>(engine::Screen::Height());
}

// The button or toggle a tap on `graphic` reaches: the nearest one at or above it, as the event system finds it.
const engine::Node* TargetOf(const engine::Graphic* graphic)
{
    for (const engine::Node* node = graphic != nullptr ? &graphic->GetNode() : nullptr; node != nullptr;
         node = node->Parent()) {
        if (node->GetComponent<engine::Button>() != nullptr || node->GetComponent<engine::Toggle>() != nullptr) {
            return node;
        }
    }
    return nullptr;
}

class ReadableSizesTest : public gs::test::PanelFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        if (!_atlas.IsLoaded()) {
            ASSERT_TRUE(_atlas.Load(engine::ContentRoot::Get() / "fonts/NotoSansSC-Subset.otf"));
        }
    }

    void TearDown() override
    {
        PanelFixture::TearDown();
        engine::Screen::Reset();
    }

    // Every drawn text too small, cut or spilling out of its rectangle.
    void CheckTexts(std::vector<std::string>& found)
    {
        _batch.Build();
        for (const engine::InterfaceTextSpan& span : _batch.TextSpans()) {
            auto* rect = span.text->GetNode().GetComponent<engine::RectTransform>();
            const engine::Rect box = rect->WorldRect();
            if (Beyond(box)) {
                continue;
            }
            const DrawnText drawn = Measure(_batch, span);
            const std::string name = PathOf(span.text->GetNode()) + " \"" + span.text->GetText() + "\"";
            if (drawn.em < kSmallestText - 0.01f) {
                found.push_back(name + ": em of " + std::to_string(drawn.em) + " px");
            }
            // Glyph bitmaps carry a pixel of padding and some ink overhangs its advance a little.
            const float slack = std::max(1.5f, 0.12f * std::min(drawn.em, 100.0f));
            if (drawn.low.x < box.x - slack || drawn.high.x > box.XMax() + slack || drawn.low.y < box.y - slack ||
                drawn.high.y > box.YMax() + slack) {
                std::ostringstream line;
                line << name << ": drawn over [" << drawn.low.x << "," << drawn.low.y << " - " << drawn.high.x << ","
                     << drawn.high.y << "], beyond its rect [" << box.x << "," << box.y << " - " << box.XMax() << ","
                     << box.YMax() << "]";
                found.push_back(line.str());
            }
            const float width = static_cast<float>(engine::Screen::Width());
            const float height = static_cast<float>(engine::Screen::Height());
            if (drawn.low.x < -0.5f || drawn.low.y < -0.5f || drawn.high.x > width + 0.5f ||
                drawn.high.y > height + 0.5f) {
                found.push_back(name + ": drawn beyond the screen's edge");
            }
        }
    }

    // Every live target whose hit area, through its centre, is narrower or lower than a fingertip.
    static void CheckTargets(std::vector<std::string>& found)
    {
        engine::EventSystem* events = engine::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        const float width = static_cast<float>(engine::Screen::Width());
        const float height = static_cast<float>(engine::Screen::Height());
        const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            if (!node.ActiveSelf()) {
                return;
            }
            const auto* button = node.GetComponent<engine::Button>();
            const auto* toggle = node.GetComponent<engine::Toggle>();
            const bool live = (button != nullptr && button->Enabled() && button->interactable) ||
                              (toggle != nullptr && toggle->Enabled() && toggle->interactable);
            auto* rect = node.GetComponent<engine::RectTransform>();
            if (live && rect != nullptr) {
                const engine::Rect box = rect->WorldRect();
                const glm::vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
                // Covered at its centre (under a panel), or parked off the screen: not a target now.
                if (!Beyond(box) && TargetOf(events->Raycast(centre)) == &node) {
                    auto reach = [&](glm::vec2 step, float limit) {
                        float length = 0.0f;
                        for (glm::vec2 p = centre + step; length < limit; p += step, length += 1.0f) {
                            if (p.x < 0.0f || p.y < 0.0f || p.x >= width || p.y >= height ||
                                TargetOf(events->Raycast(p)) != &node) {
                                break;
                            }
                        }
                        return length;
                    };
                    const float across = 1.0f + reach({-1.0f, 0.0f}, width) + reach({1.0f, 0.0f}, width);
                    const float up = 1.0f + reach({0.0f, -1.0f}, height) + reach({0.0f, 1.0f}, height);
                    if (across < kSmallestTarget - 0.5f || up < kSmallestTarget - 0.5f) {
                        found.push_back(PathOf(node) + ": takes taps over " + std::to_string(int(across)) + "x" +
                                        std::to_string(int(up)) + " px");
                    }
                }
            }
            for (engine::Node* child : node.Children()) {
                visit(*child);
            }
        };
        for (engine::Canvas* canvas : engine::Canvas::LiveCanvases()) {
            if (canvas->IsRootCanvas() && canvas->GetNode().ActiveInHierarchy()) {
                visit(canvas->GetNode());
            }
        }
    }

    // Reports each problem once, on the first screen it shows on.
    void ExpectReadable(const std::string& where)
    {
        Frames(30);
        std::vector<std::string> found;
        CheckTexts(found);
        CheckTargets(found);
        for (const std::string& problem : found) {
            if (_reported.insert(problem.substr(0, problem.find(':'))).second) {
                ADD_FAILURE() << GetParam().name << ", " << where << ": " << problem;
            }
        }
    }

    void Click(const std::string& path)
    {
        engine::Button* button = engine::EventSystem::FindButton(path);
        ASSERT_TRUE(button != nullptr && button->Press()) << path;
        Frames(2);
    }

    std::set<std::string> _reported;
    engine::GlyphAtlas _atlas;
    engine::InterfaceBatch _batch{_atlas};
};

TEST_P(ReadableSizesTest, EveryPanel)
{
    // Level 5 shows the challenge; enough coins that no offer is greyed out, and a gift waiting.
    Game::Domain::GameModel model = ModelAt(5, 30);
    model.saveGiftNum = 1;
    Play(model);
    ExpectReadable("the gameplay HUD");

    Click("GamePlayHudView/traditionalSetupButton");
    ExpectReadable("the sound panel");
    Click("TraditionalSettingsHudView/Panel/closeButton");

    runtime->World().FindNode("settingsButton", true)->SetActive(true);
    Click("GamePlayHudView/settingsButton");
    ExpectReadable("the settings panel");
    Click("SettingsHudView/Panel/closeButton");

    Click("GamePlayHudView/shopButton");
    ExpectReadable("the coin shop");
    Click("ShopHudView/Panel/closeButton");

    Click("GamePlayHudView/specialModelBtn");
    ExpectReadable("the challenge invitation");
    Click("SpecialLevelOpenTip/closeBtn");

    Click("GamePlayHudView/leaderBoardButton");
    ExpectReadable("the authorisation panel");
    Click("AuthorizationHudView/closeButton");

    Click("GamePlayHudView/menuButton");
    ExpectReadable("the skin shop");
    Click("PlayersHudView/PlayerGroundButton");
    ExpectReadable("the ground shop");
    Click("PlayersHudView/RandomBuyButton");
    ExpectReadable("the not-enough-coins panel");
    Huds().HideAdditional<Game::UI::Hud::NotEnoughCashHudMediator>();
    Click("PlayersHudView/BackBtn");

    Huds().ShowAdditional<Game::UI::Hud::LevelCompleteHudMediator>();
    ExpectReadable("the level-complete panel");
}

TEST_P(ReadableSizesTest, TheStartScreenAndTheTutorial)
{
    Boot();
    Frames(10);
    ExpectReadable("the start screen");
    Click("startBtn");
    ExpectReadable("the tutorial on the first level");
}

TEST_P(ReadableSizesTest, AChallenge)
{
    Play(ModelAt(5, 0));
    Click("GamePlayHudView/specialModelBtn");
    Click("SpecialLevelOpenTip/SpecialOpenBtn");
    ExpectReadable("a running challenge");
    Click("GamePlayHudView/backModelBtn");
    ExpectReadable("the challenge's leave question");
}

INSTANTIATE_TEST_SUITE_P(Phones, ReadableSizesTest, ::testing::ValuesIn(Phones),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
