/*
 * Checks how HudManager opens and closes panels, and how views follow an observed model. Opening
 * creates a mediator, injects it, binds it to the view of its class listed in GameView, activates
 * that view and then calls Show; closing disables the view before calling Hide. Views and
 * mediators append their steps to the shared journal, so tests compare the order of effects and
 * clear it when earlier steps would get in the way. The last tests leave HudManager out and check
 * BaseHudWithModel alone with a local world and model.
 */
#include "game/ui/HudManager.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/core/observer/Observable.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/hud/core/BaseHudWithModel.hpp"
#include "game/ui/hud/core/Mediator.hpp"

#include <engine/base/Assert.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::Core::UI::Mediator;
using Game::Managers::HudManager;
using Game::UI::GameView;
using Game::UI::Hud::BaseHud;
using Game::UI::Hud::BaseHudWithModel;

std::vector<std::string> journal;

struct Progress : Core::Observable {};

class MenuView : public BaseHud {
protected:
    void OnEnable() override { journal.push_back("MenuView.OnEnable"); }
    void OnDisable() override { journal.push_back("MenuView.OnDisable"); }
};
class DerivedMenuView : public MenuView {};
class SettingsView : public BaseHud {
protected:
    void OnEnable() override { journal.push_back("SettingsView.OnEnable"); }
    void OnDisable() override { journal.push_back("SettingsView.OnDisable"); }
};
// Never added to GameView by the fixture, so opening its mediator must fail.
class MissingView : public BaseHud {
protected:
    void OnEnable() override {}
    void OnDisable() override {}
};

class ModelView : public BaseHudWithModel<Progress> {
public:
    std::string name;
    int redraws = 0;

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Progress*) override
    {
        ++redraws;
        journal.push_back(name + ".redraw");
    }
};
class OtherModelView : public ModelView {};

// Mediator that journals its constructor, Show and Hide. DeclareSlots names the field the injector
// fills, so _hudManager is usable only after injection, not in the constructor.
template <typename View> class Recording : public Mediator<View> {
public:
    explicit Recording(std::string name = "m") : _name(std::move(name)) { journal.push_back(_name + ".ctor"); }
    void Show() override { journal.push_back(_name + ".Show"); }
    void Hide() override { journal.push_back(_name + ".Hide"); }
    void DeclareSlots(Injection::SlotList& slots) const override { slots.Add<&Recording::_hudManager>(); }
    HudManager* Manager() const { return _hudManager; }

    // Closes its own panel, then keeps using its members.
    void CloseSelf()
    {
        // Asks for Recording<View>, a base of the mediator actually opened, so the manager has to
        // match base classes too. The name is read after the close, which needs the object to be
        // still alive.
        _hudManager->template HideAdditional<Recording>();
        journal.push_back(_name + ".after-close");
    }

protected:
    std::string _name;
    Injection::Inject<HudManager> _hudManager;
};

struct MenuMediator : Recording<MenuView> {
    MenuMediator() : Recording("Menu") {}
};
struct SettingsMediator : Recording<SettingsView> {
    SettingsMediator() : Recording("Settings") {}
};
struct PlayMediator : Recording<ModelView> {
    explicit PlayMediator(std::string name) : Recording(std::move(name)) {}
};
// Shares ModelView with PlayMediator but is a different mediator type, so an open PlayMediator
// cannot be returned in its place.
struct DerivedPlayMediator : PlayMediator {
    DerivedPlayMediator() : PlayMediator("derived") {}
};
struct MissingMediator : Recording<MissingView> {
    MissingMediator() : Recording("Missing") {}
};
struct DerivedMenuMediator : Recording<DerivedMenuView> {
    DerivedMenuMediator() : Recording("DerivedMenu") {}
};

class HudManagerTest : public ::testing::Test {
protected:
    // The context must be applied before a test opens a panel, since it supplies the injector, the
    // manager and GameView. The journal is cleared again at the end to drop anything setup
    // recorded.
    void SetUp() override
    {
        journal.clear();
        engine::Node* root = _world.CreateNode("GameView");
        _gameView = root->AddComponent<GameView>();
        _menu = AddView<MenuView>(root, "Menu");
        _settings = AddView<SettingsView>(root, "Settings");
        _modelView = AddView<ModelView>(root, "Play");
        _modelView->name = "PlayView";
        _context.Install(std::make_shared<Injection::Injector>(&_context), _hud, _gameView);
        _context.ApplyInstall();
        journal.clear();
    }

    // The node is switched off before the component is added, so OnEnable first runs when a panel
    // is opened. Huds gets a raw pointer; the world owns the view.
    template <typename T> T* AddView(engine::Node* root, const char* name)
    {
        engine::Node* node = _world.CreateNode(name, root);
        node->SetActive(false);
        T* view = node->AddComponent<T>();
        _gameView->Huds.push_back(view);
        return view;
    }

    // Declared first and so destroyed last, after the manager and the context, because the raw
    // view pointers below refer to objects in this world.
    engine::Installed<engine::World> _world;
    Injection::Context _context;
    std::shared_ptr<HudManager> _hud = std::make_shared<HudManager>();
    GameView* _gameView = nullptr;
    MenuView* _menu = nullptr;
    SettingsView* _settings = nullptr;
    ModelView* _modelView = nullptr;
};

TEST_F(HudManagerTest, ShowingASinglePanelInjectsBindsActivatesThenShows)
{
    MenuMediator* menu = _hud->ShowSingle<MenuMediator>();
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu.ctor", "MenuView.OnEnable", "Menu.Show"}));
    EXPECT_EQ(menu->GetView(), _menu);
    EXPECT_EQ(menu->Manager(), _hud.get());
    EXPECT_TRUE(_menu->IsActive());
    EXPECT_EQ(_hud->OpenedHud(), menu);
}

TEST_F(HudManagerTest, ASecondSinglePanelClosesTheFirstBeforeItIsCreated)
{
    _hud->ShowSingle<MenuMediator>();
    journal.clear();
    _hud->ShowSingle<SettingsMediator>();
    EXPECT_EQ(journal, (std::vector<std::string>{"MenuView.OnDisable", "Menu.Hide", "Settings.ctor",
                                                 "SettingsView.OnEnable", "Settings.Show"}));
    EXPECT_FALSE(_menu->IsActive());
    _hud->HideSingle();
    EXPECT_EQ(_hud->OpenedHud(), nullptr);
    EXPECT_FALSE(_settings->IsActive());
}

TEST_F(HudManagerTest, HideAdditionalClosesOnlyTheMatchingPanel)
{
    _hud->ShowAdditional<PlayMediator>("play");
    _hud->ShowAdditional<SettingsMediator>();
    journal.clear();
    _hud->HideAdditional<PlayMediator>();
    EXPECT_EQ(journal, (std::vector<std::string>{"play.Hide"}));
    ASSERT_EQ(_hud->AdditionalHuds().size(), 1u);
    EXPECT_NE(dynamic_cast<SettingsMediator*>(_hud->AdditionalHuds()[0].get()), nullptr);
}

// A panel that is open, as the single or an additional one, is not opened again by either call: nothing is
// created or shown, the open mediator is handed back, and each attempt is reported.
TEST_F(HudManagerTest, OpeningAnOpenPanelDoesNothingAndIsReported)
{
    // Static so that the capture-free lambda can count in it; reset for repeated runs in one
    // process.
    static int reported = 0;
    reported = 0;
    const engine::AssertHandler previous =
        engine::SetAssertHandler([](const char*, const char*, const char*, int) { ++reported; });
    PlayMediator* play = _hud->ShowAdditional<PlayMediator>("play");
    MenuMediator* menu = _hud->ShowSingle<MenuMediator>();
    journal.clear();
    EXPECT_EQ(_hud->ShowAdditional<PlayMediator>("again"), play);
    EXPECT_EQ(_hud->ShowSingle<MenuMediator>(), menu);
    EXPECT_EQ(_hud->ShowAdditional<MenuMediator>(), menu) << "open as the single panel";
    EXPECT_EQ(_hud->ShowSingle<PlayMediator>("again"), play) << "open as an additional panel";
    // The view is already taken by a PlayMediator, which is not a DerivedPlayMediator, so there is
    // nothing of the right type to hand back and null is returned.
    EXPECT_EQ(_hud->ShowSingle<DerivedPlayMediator>(), nullptr) << "another mediator of the same view";
    // The streamed front() is evaluated only when the check fails, that is when the journal has an
    // entry.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(_hud->OpenedHud(), menu) << "the single panel was not closed either";
    EXPECT_EQ(_hud->AdditionalHuds().size(), 1u);
    // Five refused calls give five reports; where asserts are compiled out the refusals stay and
    // the count is 0.
    EXPECT_EQ(reported, GS_ASSERTS_ENABLED ? 5 : 0);
    engine::SetAssertHandler(previous);
}

TEST_F(HudManagerTest, AMediatorThatClosesItsOwnPanelOutlivesTheCall)
{
    auto* play = _hud->ShowAdditional<PlayMediator>("play");
    play->CloseSelf();
    EXPECT_EQ(journal.back(), "play.after-close");
    EXPECT_TRUE(_hud->AdditionalHuds().empty());
}

// Both calls throw but leave different states: an additional panel is not recorded, while the
// single one is already stored and injected when the view lookup fails, so OpenedHud() is not null
// after the exception.
TEST_F(HudManagerTest, AMissingViewFailsAfterInjectingAndRecordingTheSinglePanel)
{
    EXPECT_THROW(_hud->ShowAdditional<MissingMediator>(), std::logic_error);
    EXPECT_TRUE(_hud->AdditionalHuds().empty());
    EXPECT_THROW(_hud->ShowSingle<MissingMediator>(), std::logic_error);
    auto* recorded = dynamic_cast<MissingMediator*>(_hud->OpenedHud());
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->Manager(), _hud.get());
}

TEST_F(HudManagerTest, OnlyAViewOfTheExactClassMatches)
{
    // A DerivedMenuView would be a MenuView, but the menu mediator's view class is MenuView only.
    engine::Node* node = _world.CreateNode("Derived", &_gameView->GetNode());
    auto* derived = node->AddComponent<DerivedMenuView>();
    // Placed ahead of the plain MenuView, so a lookup that accepted subclasses would find it
    // first.
    _gameView->Huds.insert(_gameView->Huds.begin(), derived);
    EXPECT_EQ(_hud->ShowSingle<MenuMediator>()->GetView(), _menu);
    EXPECT_EQ(_hud->ShowSingle<DerivedMenuMediator>()->GetView(), derived);
}

TEST_F(HudManagerTest, MediateRefusesAViewOfAnotherClass)
{
    MenuMediator menu;
    EXPECT_THROW(menu.Mediate(_settings), std::invalid_argument);
    EXPECT_NO_THROW(menu.Mediate(nullptr));
}

TEST(BaseHudWithModel, SettingTheSameModelAgainReobservesAndRedrawsOnce)
{
    engine::Installed<engine::World> world;
    auto* view = world.CreateNode("view")->AddComponent<ModelView>();
    Progress model;
    view->SetModel(&model);
    // The second call redraws again but must not register twice: two redraws, one observer, and
    // then SetChanged adds one redraw, not two.
    view->SetModel(&model);
    EXPECT_EQ(view->redraws, 2);
    EXPECT_EQ(model.ObserverCount(), 1);
    model.SetChanged();
    EXPECT_EQ(view->redraws, 3);
    view->SetModel(nullptr);
    EXPECT_EQ(model.ObserverCount(), 0);
}

TEST(BaseHudWithModel, AChangeReachesEveryObservingViewInTheOrderTheyStarted)
{
    engine::Installed<engine::World> world;
    auto* later = world.CreateNode("later")->AddComponent<ModelView>();
    auto* earlier = world.CreateNode("earlier")->AddComponent<OtherModelView>();
    later->name = "later";
    earlier->name = "earlier";
    Progress model;
    // Observing starts here, in the reverse of creation order, so the result shows which order
    // counts.
    earlier->SetModel(&model);
    later->SetModel(&model);
    journal.clear();
    model.SetChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"earlier.redraw", "later.redraw"}));
}

TEST(BaseHudWithModel, ADestroyedViewStopsObserving)
{
    engine::Installed<engine::World> world;
    engine::Node* node = world.CreateNode("view");
    auto* view = node->AddComponent<ModelView>();
    Progress model;
    view->SetModel(&model);
    world.Destroy(node);
    // Carries out the pending destruction while the model is still alive, so the view has to
    // unregister itself.
    world.FlushDestroys();
    EXPECT_EQ(model.ObserverCount(), 0);
    EXPECT_NO_THROW(model.SetChanged());
}

TEST(BaseHudWithModel, AViewOutlivingItsModelCanStillBeDestroyedOrGivenAnother)
{
    engine::Installed<engine::World> world;
    auto* first = world.CreateNode("first")->AddComponent<ModelView>();
    auto* second = world.CreateNode("second")->AddComponent<ModelView>();
    Progress next;
    {
        Progress gone;
        first->SetModel(&gone);
        second->SetModel(&gone);
    }
    // The model both views observed is already destroyed here, so switching must not reach into
    // it, and neither may the teardown of `first`. `next` also dies before the world, as locals
    // are destroyed in reverse order.
    second->SetModel(&next);
    EXPECT_EQ(next.ObserverCount(), 1);
    // The world's teardown destroys both views, after their first model is gone.
}

} // namespace
