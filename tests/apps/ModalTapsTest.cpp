// Every modal pop-up and panel, on a phone, a tablet and a landscape phone: drawn over everything of the level
// (read from the frame's draw list), and a tap at the laid-out centre of every other live button and of every
// column, sent through the pointer input, lands in the modal and changes nothing of the game.
#include "AdOverlay.hpp"
#include "Driver.hpp"
#include "ModalAudit.hpp"

#include "game/GameStartBehaviour.hpp"
#include "game/core/inject/Context.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/cash/NotEnoughCashHudMediator.hpp"
#include "game/ui/hud/gameplay/NoWayForwardFlow.hpp"

#include <engine/asset/ContentRoot.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using gs::soak::ModalAudit;

struct Shape {
    const char* name;
    int width;
    int height;
};

constexpr Shape Shapes[] = {
    {"phone 390x844", 390, 844}, {"tablet 1536x2048", 1536, 2048}, {"landscape phone 844x390", 844, 390}};

struct Modal {
    const char* name;
    // The root node of the modal once the lines have run.
    const char* root;
    int level;
    std::vector<std::string> lines;
    // A tap beside it closes it (the sound settings, the notice): the first tap ends the taps sent.
    bool closesOnATap = false;
};

const std::vector<std::string> Challenge = {"click GamePlayHudView/specialModelBtn", "frames 5",
                                            "click SpecialLevelOpenTip/SpecialOpenBtn", "frames 20"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const std::vector<Modal>& Modals()
{
    static const std::vector<Modal> modals = {
        {"challenge start", "SpecialLevelOpenTip", 6, {"click GamePlayHudView/specialModelBtn"}},
        {"challenge leave", "SpecialLevelTip", 5, Then(Challenge, {"click GamePlayHudView/backModelBtn"})},
        {"challenge time-out", "SpecialLevelTip", 5, Then(Challenge, {"seconds 91"})},
        {"coin shop", "ShopHudView", 6, {"click GamePlayHudView/shopButton"}},
        {"skin shop", "PlayersHudView", 6, {"click GamePlayHudView/menuButton"}},
        {"settings",
         "SettingsHudView",
         6,
         {"set show GamePlayHudView/settingsButton", "click GamePlayHudView/settingsButton"}},
        {"sound settings", "TraditionalSettingsHudView", 6, {"click GamePlayHudView/traditionalSetupButton"}, true},
        {"not enough coins",
         "NotEnoughCashHudView",
         6,
         {"click GamePlayHudView/menuButton", "frames 5", "open-not-enough-cash"}},
        {"video player",
         "AdOverlay",
         4,
         {"click GamePlayHudView/btnRoot/addPillarButton", "frames 5", "click GamePlayHudView/btnRoot/addPillarButton",
          "frames 5", "click GamePlayHudView/btnRoot/addPillarButton", "frames 5",
          "click GamePlayHudView/btnRoot/addPillarButton"}},
        {"no way forward",
         Game::UI::Hud::NoWayForwardFlow::BlockerName.data(),
         8,
         {"tap-column 3", "frames 4", "tap-column 7", "frames 60", "tap-column 1", "frames 4", "tap-column 6",
          "frames 60", "tap-column 7", "frames 4", "tap-column 1", "frames 60", "tap-column 3", "frames 4",
          "tap-column 7", "frames 60"},
         true},
    };
    return modals;
}

// What a tap that reached the game would change.
nlohmann::json Snapshot(const nlohmann::json& state)
{
    nlohmann::json kept = nlohmann::json::object();
    for (const char* key :
         {"flow", "mode", "level", "cash", "stepBackCount", "addPillarCount", "hintCount", "hint", "columns", "lifted",
          "panels", "video", "undoDepth", "specialLevelIndex", "challengeTotalCount"}) {
        kept[key] = state.value(key, nlohmann::json());
    }
    return kept;
}

class ModalTaps : public ::testing::Test {
protected:
    void TearDown() override
    {
        Close();
        engine::Screen::Reset();
    }

    void Close()
    {
        _overlay.reset();
        _driver.reset();
        engine::Settings::Remove("ads.behaviour");
    }

    nlohmann::json Send(const std::string& line)
    {
        if (line == "open-not-enough-cash") {
            // The skin shop's buy press without the coins, opened directly: which skin is under the finger does
            // not matter here.
            engine::World& world = _driver->GetRuntime()->World();
            auto* startUp = world.FindObjectOfType<Game::GameStartBehaviour>(true);
            startUp->Context()
                ->Get<Game::Managers::HudManager>()
                ->ShowAdditional<Game::UI::Hud::NotEnoughCashHudMediator>();
            return Send("frames 5");
        }
        nlohmann::json result = nlohmann::json::parse(_driver->Execute(line));
        EXPECT_TRUE(result.value("ok", false)) << line << ": " << result.dump();
        return result;
    }

    void Open(const Shape& shape, const Modal& modal)
    {
        const bool player = std::string(modal.root) == "AdOverlay";
        if (player) {
            // Videos play in the on-screen player of the desktop and web games.
            engine::Settings::Set("ads.behaviour", "interactive");
        }
        _driver = std::make_unique<gs::cli::Driver>();
        Send("set screen " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Send("set date 2026-03-02");
        Send("set level " + std::to_string(modal.level));
        Send("frames 10");
        _driver->GetRuntime()->Prefs().SetInt("guide", 1);
        if (player) {
            gs::app::Runtime& runtime = *_driver->GetRuntime();
            _overlay = std::make_unique<gs::app::AdOverlay>(runtime.Loop(), runtime.World(), runtime.Ads());
        }
        if (modal.level == 5) {
            Send("set special-layout 1");
        }
        Send("click startBtn");
        Send("frames 10");
        for (const std::string& line : modal.lines) {
            Send(line);
        }
        // Whatever loads late (the hint aid's widget) has arrived.
        Send("frames 30");
    }

    engine::World& World() const { return _driver->GetRuntime()->World(); }

    // No quad of anything outside the open modals is drawn after the first quad of a modal.
    void ExpectDrawnOnTop(const std::vector<engine::Node*>& modals)
    {
        if (!_atlas.IsLoaded()) {
            _atlas.Load(engine::ContentRoot::Get() / "fonts/NotoSansSC-Subset.otf");
        }
        engine::InterfaceBatch batch(_atlas);
        // What stands on a picture is held back until the picture has loaded: a few frames for the batch's own.
        for (int frame = 0; frame < 30; ++frame) {
            batch.Build();
            const auto& drawn = batch.QuadGraphics();
            if (std::any_of(drawn.begin(), drawn.end(), [&modals](const engine::Graphic* graphic) {
                    return graphic != nullptr && ModalAudit::Within(graphic->GetNode(), modals);
                })) {
                break;
            }
            Send("frames 1");
        }
        const auto& graphics = batch.QuadGraphics();
        std::size_t firstModal = graphics.size();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            if (graphics[i] != nullptr && ModalAudit::Within(graphics[i]->GetNode(), modals)) {
                firstModal = std::min(firstModal, i);
            } else if (graphics[i] != nullptr && i > firstModal) {
                ADD_FAILURE() << ModalAudit::PathOf(graphics[i]->GetNode()) << " is drawn over "
                              << modals.back()->Name();
                return;
            }
        }
        EXPECT_LT(firstModal, graphics.size()) << "the modal draws nothing";
    }

    static bool OnAModalButton(glm::vec2 point, const std::vector<engine::Node*>& modals)
    {
        const engine::Graphic* hit = engine::EventSystem::Current()->Raycast(point);
        for (const engine::Node* at = hit != nullptr ? &hit->GetNode() : nullptr; at != nullptr; at = at->Parent()) {
            if (at->GetComponent<engine::Button>() != nullptr) {
                return true;
            }
            if (std::find(modals.begin(), modals.end(), at) != modals.end()) {
                return false;
            }
        }
        return false;
    }

    std::unique_ptr<gs::cli::Driver> _driver;
    std::unique_ptr<gs::app::AdOverlay> _overlay;
    engine::GlyphAtlas _atlas;
};

TEST_F(ModalTaps, EveryModalIsDrawnOnTopAndTakesEveryTapOnEveryScreen)
{
    for (const Shape& shape : Shapes) {
        for (const Modal& modal : Modals()) {
            SCOPED_TRACE(std::string(modal.name) + " on a " + shape.name);
            Open(shape, modal);
            if (HasFailure()) {
                return;
            }
            const std::vector<engine::Node*> modals = ModalAudit::OpenModals(World());
            engine::Node* root = World().FindNode(modal.root, true);
            ASSERT_TRUE(root != nullptr && root->ActiveInHierarchy()) << modal.root << " is not open";
            ExpectDrawnOnTop(modals);

            const std::vector<ModalAudit::Target> targets = ModalAudit::TargetsOutside(World(), modals);
            EXPECT_GE(targets.size(), 3u) << "the level's buttons and columns lie under the modal";
            const nlohmann::json before = Snapshot(Send("state"));
            for (const ModalAudit::Target& target : targets) {
                const engine::Graphic* hit = engine::EventSystem::Current()->Raycast(target.point);
                EXPECT_TRUE(hit != nullptr && ModalAudit::Within(hit->GetNode(), modals))
                    << target.name << " takes the tap: "
                    << (hit != nullptr ? ModalAudit::PathOf(hit->GetNode()) : std::string("nothing is hit"));
            }
            for (const ModalAudit::Target& target : targets) {
                if (OnAModalButton(target.point, modals)) {
                    continue; // the modal's own button there (its cancel, say) does what it says
                }
                Send("tap " + std::to_string(target.point.x) + " " + std::to_string(target.point.y));
                Send("frames 3");
                nlohmann::json expected = before;
                // A tap beside some modals closes them (the sound settings, the notice): only that may change.
                const bool closed = !root->ActiveInHierarchy();
                if (closed) {
                    auto& panels = expected["panels"];
                    panels.erase(std::remove(panels.begin(), panels.end(), nlohmann::json(modal.root)), panels.end());
                }
                const nlohmann::json after = Snapshot(Send("state"));
                for (const auto& [key, value] : expected.items()) {
                    EXPECT_EQ(after[key], value) << key << " after a tap on " << target.name;
                }
                if (closed) {
                    EXPECT_TRUE(modal.closesOnATap) << "a tap on " << target.name << " closed " << modal.root;
                    break;
                }
            }
            Close();
        }
    }
}

} // namespace
