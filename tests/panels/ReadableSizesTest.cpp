// On a 390x844 phone screen every text of the HUD and of every panel is at least 12 CSS pixels high and every
// touch target at least 44x44 CSS pixels, as laid out on the screen.
#include "PanelFixture.hpp"

#include "game/ui/hud/cash/NotEnoughCashHudMediator.hpp"
#include "game/ui/hud/complete/LevelCompleteHudMediator.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kSmallestText = 12.0f;
constexpr float kSmallestTarget = 44.0f;

// Click moves from panel to panel, TooSmall measures what is shown at that moment, and
// ExpectReadable turns its findings into failures without stopping the test, so one run lists the
// problems of all the panels it reaches.
class ReadableSizesTest : public gs::test::PanelFixture {
protected:
    // Recurses to the root first, so the path reads from the outermost node down to this one.
    static std::string PathOf(const engine::Node& node)
    {
        return node.Parent() != nullptr ? PathOf(*node.Parent()) + "/" + node.Name() : node.Name();
    }

    // Every shown text below the smallest size and every shown target below the smallest size, on screen now.
    static std::vector<std::string> TooSmall()
    {
        std::vector<std::string> found;
        // A std::function, because the walk has to call itself by name.
        const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            // Leaves out the whole subtree. As the walk starts at canvases active in the
            // hierarchy, testing the node's own flag is enough further down.
            if (!node.ActiveSelf()) {
                return;
            }
            auto* rect = node.GetComponent<engine::RectTransform>();
            // A node without a rectangle is not measured, but its children are still visited.
            if (rect != nullptr) {
                const engine::Rect screen = rect->WorldRect();
                std::ostringstream line;
                const auto* text = node.GetComponent<engine::Text>();
                // Disabled, fully transparent and empty texts draw nothing a player could read, so
                // they are left out.
                if (text != nullptr && text->Enabled() && text->color.a > 0.0f && !text->GetText().empty()) {
                    // As the interface draws it: the font size times the node's scale on the screen.
                    const float scale = rect->Size().x > 0.0f ? screen.width / rect->Size().x : 1.0f;
                    // A box 200 wide that covers 80 on the screen has scale 0.4: font size 30
                    // gives 12 and passes, 28 gives 11.2 and is reported. A box without width
                    // falls back to scale 1.
                    const float pixels = static_cast<float>(text->fontSize) * scale;
                    if (pixels < kSmallestText - 0.01f) {
                        line << PathOf(node) << ": text \"" << text->GetText() << "\" is " << pixels << " px";
                    }
                }
                const auto* button = node.GetComponent<engine::Button>();
                const auto* toggle = node.GetComponent<engine::Toggle>();
                // Greyed-out controls are not targets, so the models must be chosen to keep the
                // controls of interest interactable.
                const bool target = (button != nullptr && button->Enabled() && button->interactable) ||
                                    (toggle != nullptr && toggle->Enabled() && toggle->interactable);
                if (target && (screen.width < kSmallestTarget - 0.01f || screen.height < kSmallestTarget - 0.01f)) {
                    line << PathOf(node) << ": target is " << screen.width << "x" << screen.height << " px";
                }
                if (!line.str().empty()) {
                    found.push_back(line.str());
                }
            }
            for (engine::Node* child : node.Children()) {
                visit(*child);
            }
        };
        // Nested canvases are reached through their parents; starting at them too would list their
        // nodes twice.
        for (engine::Canvas* canvas : engine::Canvas::LiveCanvases()) {
            if (canvas->IsRootCanvas() && canvas->GetNode().ActiveInHierarchy()) {
                visit(canvas->GetNode());
            }
        }
        return found;
    }

    // Reports each problem once, on the first screen it shows on.
    void ExpectReadable(const std::string& where)
    {
        // Gives a panel that has just opened half a second, at 60 frames a second, to settle
        // before it is measured.
        Frames(30);
        for (const std::string& problem : TooSmall()) {
            // The gameplay HUD stays on screen behind several panels and would otherwise be
            // reported with each. The text includes the size, so a node that shows up with a
            // different size is reported again.
            if (_reported.insert(problem).second) {
                ADD_FAILURE() << where << ": " << problem;
            }
        }
    }

    std::set<std::string> _reported;

    void Click(const std::string& path)
    {
        engine::Button* button = engine::EventSystem::FindButton(path);
        ASSERT_TRUE(button != nullptr && button->Press()) << path;
        Frames(2);
    }
};

TEST_F(ReadableSizesTest, EveryPanelOnAPhoneScreen)
{
    // Set before the game boots, so the interface is laid out for the phone from the start.
    engine::Screen::SetSize(390, 844);
    // Level 5 shows the challenge; enough coins that no offer is greyed out, and a gift waiting.
    Game::Domain::GameModel model = ModelAt(5, 30);
    model.saveGiftNum = 1;
    Play(model);
    ExpectReadable("the gameplay HUD");

    Click("GamePlayHudView/traditionalSetupButton");
    ExpectReadable("the sound panel");
    Click("TraditionalSettingsHudView/Panel/closeButton");

    // Made visible by hand, since a hidden button cannot be pressed.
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
    // The 30 coins of the model do not cover this purchase, which is what brings up the panel
    // measured next.
    Click("PlayersHudView/RandomBuyButton");
    ExpectReadable("the not-enough-coins panel");
    Huds().HideAdditional<Game::UI::Hud::NotEnoughCashHudMediator>();
    Click("PlayersHudView/BackBtn");

    // Shown through the manager, which spares solving the level. It comes last because nothing
    // here closes it.
    Huds().ShowAdditional<Game::UI::Hud::LevelCompleteHudMediator>();
    ExpectReadable("the level-complete panel");
}

TEST_F(ReadableSizesTest, TheTutorialOnAPhoneScreen)
{
    engine::Screen::SetSize(390, 844);
    // Boots without a saved model, as on a first start, which is when the tutorial runs; Play
    // would put a model in the store.
    Boot();
    Frames(10);
    Click("startBtn");
    ExpectReadable("the tutorial on the first level");
}

TEST_F(ReadableSizesTest, AChallengeOnAPhoneScreen)
{
    engine::Screen::SetSize(390, 844);
    Play(ModelAt(5, 0));
    Click("GamePlayHudView/specialModelBtn");
    Click("SpecialLevelOpenTip/SpecialOpenBtn");
    ExpectReadable("a running challenge");
    // Asks before leaving, so the question is measured while the challenge is still on screen.
    Click("GamePlayHudView/backModelBtn");
    ExpectReadable("the challenge's leave question");
}

} // namespace
