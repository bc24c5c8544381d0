// Coin, gift-box and card flights end where their targets are laid out, on a 16:9 and a 19.5:9 screen, with
// nothing having asked for the target's place before the flight.
#include "CompleteFixture.hpp"

#include "game/config/GiftData.hpp"
#include "game/event/EventCenter.hpp"
#include "game/event/GameEvent.hpp"
#include "game/ui/hud/common/CoinItem.hpp"
#include "game/ui/hud/complete/LevelCompleteHudView.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/RewardItem.hpp"
#include "game/ui/hud/players/PlayersHudMediator.hpp"
#include "game/ui/hud/players/PlayersHudView.hpp"
#include "game/ui/hud/widget/SpecialLevelOpenTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelTipWidget.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/ui/RectTransform.hpp>

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using Game::UI::Hud::GamePlayHudView;

constexpr float Near = 4.0f;

struct Screen {
    int width, height;
};
constexpr Screen Screens[] = {{1080, 1920}, {1080, 2340}};

Game::Domain::GameModel ModelAt(int level, int cash)
{
    Game::Domain::GameModel model;
    model.Level = level;
    model.TrulyLevel = level;
    model.Cash = cash;
    model.stepBackCount = 5;
    model.addPillarCount = 3;
    model.firstGameDate = Game::Domain::GameModel::Today();
    return model;
}

// Where a node stands once laid out, asked of its rectangle (which places it first).
glm::vec2 LaidOut(engine::Node* node)
{
    if (node == nullptr) {
        ADD_FAILURE() << "no such node";
        return glm::vec2(0.0f);
    }
    if (auto* rect = node->GetComponent<engine::RectTransform>()) {
        rect->Refresh();
    }
    return glm::vec2(node->Position());
}

// Samples every frame: where each flying coin was last seen before it went back to the pool, and the path of
// every other node watched.
class FlightRecorder {
public:
    void Watch(const engine::Node* node) { _paths[node]; }
    void Sample(engine::World& world)
    {
        for (Game::UI::Hud::CoinItem* coin : world.FindObjectsOfType<Game::UI::Hud::CoinItem>(true)) {
            const engine::Node& node = coin->GetNode();
            const bool flying = node.ActiveInHierarchy();
            bool& was = _flying[&node];
            if (was && !flying) {
                _coinEnds.push_back(_last[&node]);
            }
            was = flying;
            _last[&node] = glm::vec2(node.Position());
        }
        for (Game::UI::Hud::RewardItem* card : world.FindObjectsOfType<Game::UI::Hud::RewardItem>(true)) {
            _cards[&card->GetNode()].push_back(glm::vec2(card->GetNode().Position()));
        }
        for (auto& [node, path] : _paths) {
            path.push_back(glm::vec2(node->Position()));
        }
    }
    const std::vector<glm::vec2>& CoinEnds() const { return _coinEnds; }
    const std::map<const engine::Node*, std::vector<glm::vec2>>& Cards() const { return _cards; }
    const std::vector<glm::vec2>& Path(const engine::Node* node) { return _paths[node]; }

private:
    std::map<const engine::Node*, bool> _flying;
    std::map<const engine::Node*, glm::vec2> _last;
    std::vector<glm::vec2> _coinEnds;
    std::map<const engine::Node*, std::vector<glm::vec2>> _cards;
    std::map<const engine::Node*, std::vector<glm::vec2>> _paths;
};

float Closest(const std::vector<glm::vec2>& path, glm::vec2 point)
{
    float best = std::numeric_limits<float>::max();
    for (const glm::vec2& at : path) {
        best = std::min(best, glm::distance(at, point));
    }
    return best;
}

class FlightTest : public gs::test::CompleteFixture {
protected:
    void BootOn(const Screen& screen, const Game::Domain::GameModel& model)
    {
        runtime.reset();
        engine::Screen::SetSize(screen.width, screen.height);
        BootInPlay(model);
    }
    // A player at `level` with one full gift box waiting.
    void BootWithABox(const Screen& screen, int level)
    {
        Game::Domain::GameModel model = ModelAt(level, 0);
        model.saveGiftNum = 1;
        BootOn(screen, model);
    }
    void Fly(FlightRecorder& recorder, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            recorder.Sample(runtime->World());
        }
    }
    GamePlayHudView& Hud() const { return *runtime->World().FindObjectOfType<GamePlayHudView>(true); }
    static void Press(engine::Button* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::EventSystem::Current()->Click(&button->GetNode()));
    }
    static void ExpectAllNear(const std::vector<glm::vec2>& ends, glm::vec2 target, std::size_t atLeast)
    {
        EXPECT_GE(ends.size(), atLeast);
        for (const glm::vec2& end : ends) {
            EXPECT_LE(glm::distance(end, target), Near)
                << "ended at " << end.x << "," << end.y << ", target " << target.x << "," << target.y;
        }
    }
};

// The drawn rectangle of a node the player can see now (shown, on the screen); empty when it is not.
engine::Rect SeenRect(engine::Node* node)
{
    auto* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || !node->ActiveInHierarchy()) {
        return {};
    }
    const engine::Rect world = rect->WorldRect();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (world.x < 0.0f || world.y < 0.0f || world.XMax() > w || world.YMax() > h) {
        return {};
    }
    return world;
}

bool Inside(glm::vec2 point, const engine::Rect& rect)
{
    return rect.width > 0.0f && point.x >= rect.x && point.x <= rect.XMax() && point.y >= rect.y &&
           point.y <= rect.YMax();
}

// The last place a card was drawn, one more step of its last speed on (it goes in the frame it arrives).
glm::vec2 CardEnd(const std::vector<glm::vec2>& path)
{
    return path.size() < 2 ? path.back() : path.back() + (path.back() - path[path.size() - 2]);
}

constexpr Screen ScreenShapes[] = {{1080, 1920}, {1080, 2340}, {2340, 1080}, {1536, 2048}};

// The won level's coins land on the in-level coin counter the player sees, whatever the screen's shape.
TEST_F(FlightTest, LevelCompleteCoinsLandOnTheShownCoinCounter)
{
    for (const Screen& screen : ScreenShapes) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        BootOn(screen, ModelAt(3, 0));
        Complete();
        ASSERT_NE(Panel(), nullptr);
        FlightRecorder recorder;
        Press(Panel()->GetView()->CloseButton());
        Fly(recorder, 240);
        // Asked only now: a query before the flight would have laid the target out for it.
        const engine::Rect counter = SeenRect(Hud()._cashIcon);
        ASSERT_GT(counter.width, 0.0f) << "the coin counter is on screen";
        ASSERT_GE(recorder.CoinEnds().size(), 10u);
        for (const glm::vec2& end : recorder.CoinEnds()) {
            EXPECT_TRUE(Inside(end, counter))
                << "a coin ended at " << end.x << "," << end.y << ", the counter is at " << counter.x << ","
                << counter.y << " " << counter.width << "x" << counter.height;
        }
    }
}

// Every card out of the box ends on something shown that counts it: the add-pillar button on a board with a spare
// column, else in sight where it showed its count, never on the hidden button; coins on the coin counter.
TEST_F(FlightTest, GiftCardsEndOnWhatIsShown)
{
    struct Case {
        int level;
        bool spare;
    };
    for (const Screen& screen : ScreenShapes) {
        for (const Case& c : {Case{3, false}, Case{4, true}}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " level " +
                         std::to_string(c.level));
            BootWithABox(screen, c.level);
            Frames(20);
            Config().giftDatas.clear();
            Game::Config::GiftData pillar;
            pillar.propTypes = Game::Config::E_PropType::AddPillar;
            pillar.propNum = 1;
            Config().giftDatas.push_back(pillar);
            GamePlayHudView& hud = Hud();
            ASSERT_EQ(hud._addPillarButton->GetNode().ActiveInHierarchy(), c.spare);
            const int pillarsBefore = Model().addPillarCount;
            FlightRecorder recorder;
            Press(hud._giftBtn);
            Fly(recorder, 320);
            EXPECT_EQ(Model().addPillarCount, pillarsBefore + 1);
            const engine::Rect button = SeenRect(&hud._addPillarButton->GetNode());
            const engine::Rect counter = SeenRect(hud._cashIcon);
            const engine::Rect whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
            ASSERT_EQ(recorder.Cards().size(), 2u) << "the add-pillar and the coin card";
            int onCounter = 0;
            for (const auto& [card, path] : recorder.Cards()) {
                const glm::vec2 end = CardEnd(path);
                if (Inside(end, counter)) {
                    ++onCounter;
                    continue;
                }
                if (c.spare) {
                    EXPECT_TRUE(Inside(end, button)) << "ended at " << end.x << "," << end.y;
                } else {
                    EXPECT_TRUE(Inside(end, whole)) << "ended off screen at " << end.x << "," << end.y;
                    EXPECT_GT(glm::distance(end, glm::vec2(hud._addPillarButton->GetNode().Position())), 100.0f)
                        << "ended on the hidden button";
                }
            }
            EXPECT_EQ(onCounter, 1) << "the coin card ends on the coin counter";
        }
    }
}

// The box flies to its opening place, each card stops at its start point, and the coins' card ends on the
// cash icon; the subscription's coins fly to the coin counter.
TEST_F(FlightTest, GiftBoxCardsAndSubscriptionCoinsReachTheirPlaces)
{
    for (const Screen& screen : Screens) {
        SCOPED_TRACE(screen.height);
        BootWithABox(screen, 3);
        // One step back and one add pillar come with the coins, so all three cards fly.
        Config().giftDatas.clear();
        Game::Config::GiftData stepBack;
        stepBack.propTypes = Game::Config::E_PropType::StepBack;
        stepBack.propNum = 2;
        Config().giftDatas.push_back(stepBack);
        GamePlayHudView& hud = Hud();
        FlightRecorder recorder;
        recorder.Watch(hud._gift);
        Press(hud._giftBtn);
        Fly(recorder, 60);
        EXPECT_LE(Closest(recorder.Path(hud._gift), LaidOut(hud._giftTrans)), Near) << "the box's opening place";
        Fly(recorder, 240);
        ASSERT_EQ(recorder.Cards().size(), 2u) << "the step-back and the coin card";
        for (const auto& [card, path] : recorder.Cards()) {
            const float atStepBack = Closest(path, LaidOut(hud._addPillarInitPos));
            const float atCoins = Closest(path, LaidOut(hud._coinInitPos));
            EXPECT_LE(std::min(atStepBack, atCoins), Near) << "a card stops at its start point";
        }
        // The second leg is linear and the card goes in the frame it arrives: one more step of its last speed.
        float atCashIcon = std::numeric_limits<float>::max();
        for (const auto& [card, path] : recorder.Cards()) {
            ASSERT_GE(path.size(), 2u);
            const glm::vec2 end = path.back() + (path.back() - path[path.size() - 2]);
            atCashIcon = std::min(atCashIcon, glm::distance(end, LaidOut(hud._cashIcon)));
        }
        EXPECT_LE(atCashIcon, Near) << "the coin card ends on the cash icon";

        FlightRecorder coins;
        Press(hud._subscriptionBtn);
        Press(hud._subscriptionGetRewardBtn);
        Fly(coins, 240);
        ExpectAllNear(coins.CoinEnds(), LaidOut(hud._coinMoveEnd ? &hud._coinMoveEnd->GetNode() : nullptr), 15);
    }
}

// A won challenge pays through coins that leave the won panel's coin point for the in-level coin counter.
TEST_F(FlightTest, ChallengeRewardCoinsReachTheCoinCounter)
{
    for (const Screen& screen : Screens) {
        SCOPED_TRACE(screen.height);
        BootOn(screen, ModelAt(5, 40));
        GamePlayHudView& hud = Hud();
        Press(hud._specialModelBtn);
        ASSERT_NE(hud._specialLevelOpenTipWidget, nullptr);
        Press(hud._specialLevelOpenTipWidget->SpecialOpenBtn);
        Frames(100);
        EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
        Frames(2);
        Game::UI::Hud::SpecialLevelTipWidget* tip = Hud()._specialLevelTipWidget;
        ASSERT_NE(tip, nullptr);
        FlightRecorder recorder;
        Press(tip->normalGetRewardBtn);
        Fly(recorder, 240);
        ASSERT_GT(Model().Cash, 40) << "the reward was paid";
        ExpectAllNear(recorder.CoinEnds(), LaidOut(&Hud()._coinMoveEnd->GetNode()), 10);
    }
}

TEST_F(FlightTest, SkinShopVideoCoinsReachTheShopCounter)
{
    for (const Screen& screen : Screens) {
        SCOPED_TRACE(screen.height);
        BootOn(screen, ModelAt(3, 10));
        Press(engine::EventSystem::FindButton("menuButton"));
        Frames(2);
        auto* view = runtime->World().FindObjectOfType<Game::UI::Hud::PlayersHudView>(true);
        ASSERT_NE(view, nullptr);
        FlightRecorder recorder;
        Press(view->_adGetCashButton);
        Fly(recorder, 300);
        ASSERT_EQ(Model().Cash, 510) << "the video played to its end";
        ExpectAllNear(recorder.CoinEnds(), LaidOut(&view->_coinTargetRoot->GetNode()), 5);
    }
}

} // namespace

namespace {

engine::Rect DrawnRect(engine::Node* node)
{
    auto* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->WorldRect() : engine::Rect{};
}

glm::vec2 Centre(const engine::Rect& rect)
{
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// The box opens and comes back as large as it was, and its red dot keeps its place on the box all the way.
TEST_F(FlightTest, GiftBoxComesBackItsOwnSizeWithItsDotOnIt)
{
    for (const Screen& screen : Screens) {
        SCOPED_TRACE(screen.height);
        BootWithABox(screen, 3);
        Frames(40);
        GamePlayHudView& hud = Hud();
        ASSERT_TRUE(hud._boxTipRoot->ActiveInHierarchy()) << "a full box shows its dot";
        const engine::Rect before = DrawnRect(hud._gift);
        // Where the dot sits on the box art, in the art's own units: the same while the box flies, grows or rocks.
        const auto dotOnBox = [&] {
            DrawnRect(hud._boxTipRoot);
            const glm::vec4 dot =
                glm::inverse(hud._closeGift->LocalToWorld()) * glm::vec4(hud._boxTipRoot->Position(), 1.0f);
            return glm::vec2(dot);
        };
        const glm::vec2 dotBefore = dotOnBox();
        Press(hud._giftBtn);
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            if (hud._boxTipRoot->ActiveInHierarchy() && hud._closeGift->ActiveInHierarchy()) {
                const glm::vec2 dot = dotOnBox();
                ASSERT_LE(glm::distance(dot, dotBefore), 2.0f) << "frame " << frame << ": the dot left the box";
            }
        }
        Frames(300);
        ASSERT_FALSE(hud.GiftOpening) << "the box has closed again";
        const engine::Rect after = DrawnRect(hud._gift);
        EXPECT_NEAR(after.width, before.width, 1.0f);
        EXPECT_NEAR(after.height, before.height, 1.0f);
        EXPECT_LE(glm::distance(Centre(after), Centre(before)), Near) << "back in its place";
    }
}

} // namespace
