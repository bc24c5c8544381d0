// On phone screens held both ways, every text of the HUD and of every panel is drawn with an em of at least 12 CSS
// pixels and inside its rectangle, and every live touch target takes taps over at least 44x44 CSS pixels. Sizes are
// read from what is drawn (the glyph quads of the interface's draw list) and from the live hit test, not from the
// declared font sizes.
#include "DrawnSizes.hpp"
#include "PanelFixture.hpp"

#include "game/ui/hud/cash/NotEnoughCashHudMediator.hpp"
#include "game/ui/hud/complete/LevelCompleteHudMediator.hpp"

#include <engine/asset/ContentRoot.hpp>
#include <engine/core/Screen.hpp>
#include <engine/input/Input.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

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

    // Reports each problem once, on the first screen it shows on.
    void ExpectReadable(const std::string& where)
    {
        Frames(30);
        std::vector<std::string> found;
        _batch.Build();
        gs::test::FindUnreadableTexts(_batch, found);
        gs::test::FindSmallTargets(found);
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
    // Nothing to undo yet: a short line says so.
    Click("GamePlayHudView/stepBackButton");
    ExpectReadable("the short notice");
    Click("GamePlayHudView/btnRoot/HintWidget/hintButton");
    ExpectReadable("a hint with its message");
    Click("GamePlayHudView/subscriptionBtn");
    ExpectReadable("the subscription tip");
    engine::Input::Current()->Tap({engine::Screen::Width() * 0.9f, engine::Screen::Height() * 0.3f});
    Frames(2);

    Click("GamePlayHudView/traditionalSetupButton");
    ExpectReadable("the sound panel");
    Click("TraditionalSettingsHudView/Panel/closeButton");

    runtime->World().FindNode("settingsButton", true)->SetActive(true);
    Click("GamePlayHudView/settingsButton");
    ExpectReadable("the settings panel");
    Click("SettingsHudView/Panel/closeButton");

    Click("GamePlayHudView/shopButton");
    ExpectReadable("the coin shop");
    Click("ShopHudView/Panel/NoAdsSlot/Button");
    ExpectReadable("the coin shop's notice");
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
