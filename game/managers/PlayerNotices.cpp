/*
 * Queues short notices and hands them to the strip one at a time, driven by the timer. Raise only
 * logs and queues; OnTick first turns store problems into lines through the same Raise, then shows
 * the oldest line if the strip is free. The strip is looked up afresh on each use, because its
 * component can disappear while this object lives on.
 */
#include "game/managers/PlayerNotices.hpp"

#include "game/core/Timer.hpp"
#include "game/core/inject/Context.hpp"
#include "game/managers/INoticeStrip.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/core/Component.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <algorithm>
#include <typeindex>

namespace Game::Managers {

// The view is held through its engine component, since a handle can tell when that has been
// destroyed. A view that is not a component casts to null and counts as no strip.
PlayerNotices::PlayerNotices(std::shared_ptr<Core::Timer> timer, INoticeStrip* view)
    : _timer(std::move(timer)), _view(dynamic_cast<engine::Component*>(view))
{
    if (view == nullptr) {
        engine::EngineLog::Error("PlayerNotices: the scene has no notice strip; notices reach only the log");
    }
    if (_timer != nullptr) {
        _timer->TICK().Add(engine::Delegate<void()>::Bind<&PlayerNotices::OnTick>(this));
    }
}

PlayerNotices::~PlayerNotices()
{
    if (_timer != nullptr) {
        // The delegate must be bound exactly as in the constructor to match the one added there;
        // left in place, it would call into a destroyed object.
        _timer->TICK().Remove(engine::Delegate<void()>::Bind<&PlayerNotices::OnTick>(this));
    }
}

void PlayerNotices::Raise(std::string_view line)
{
    // Logged before the duplicate and limit checks, so dropped lines still reach the log.
    engine::EngineLog::Warning("Notice to the player: " + std::string(line));
    const INoticeStrip* view = Strip();
    if ((view != nullptr && view->Line() == line) ||
        std::find(_waiting.begin(), _waiting.end(), line) != _waiting.end()) {
        return;
    }
    // With six lines waiting, a seventh is dropped and the queued ones keep their places.
    if (_waiting.size() >= MaxWaiting) {
        engine::EngineLog::Warning("PlayerNotices: too many notices at once; this one is not shown");
        return;
    }
    _waiting.emplace_back(line);
}

void PlayerNotices::RaiseIn(const Injection::Context& context, std::string_view line)
{
    if (context.Has(std::type_index(typeid(PlayerNotices)))) {
        context.Get<PlayerNotices>()->Raise(line);
    } else {
        engine::EngineLog::Warning("Notice to the player, with no notice strip: " + std::string(line));
    }
}

void PlayerNotices::OnTick()
{
    // Problems are collected before the strip is checked, so they are logged even when there is no
    // strip.
    if (engine::PrefsStore::HasCurrent()) {
        for (const engine::PrefsProblem problem : engine::PrefsStore::Current().TakeProblems()) {
            Raise(TextOf(problem));
        }
    }
    INoticeStrip* view = Strip();
    if (view == nullptr || _waiting.empty() || view->IsShowing()) {
        return;
    }
    view->Show(_waiting.front());
    // Removed only after Show, which receives a reference to this very string.
    _waiting.pop_front();
}

INoticeStrip* PlayerNotices::Strip() const
{
    return dynamic_cast<INoticeStrip*>(_view.Get());
}

std::string_view PlayerNotices::TextOf(engine::PrefsProblem problem)
{
    switch (problem) {
    case engine::PrefsProblem::RestoredFromDamaged:
        return "存档有损坏，已恢复能读出的进度";
    case engine::PrefsProblem::Unreadable:
        return "存档无法读取，本次进度不会保存";
    case engine::PrefsProblem::SaveFailed:
        return "进度保存失败，游戏可以继续";
    case engine::PrefsProblem::HeldByAnotherGame:
        return "游戏已在别处打开，这里的进度不会保存";
    case engine::PrefsProblem::StorageFull:
        return "浏览器存储已满或被禁用，进度无法保存";
    }
    // Reached only by a value outside the cases above.
    return "存档出了问题，游戏可以继续";
}

std::string PlayerNotices::LevelSkipped(int level, int next)
{
    // LevelSkipped(12, 14) gives "第12关无法载入，已跳到第14关".
    return "第" + std::to_string(level) + "关无法载入，已跳到第" + std::to_string(next) + "关";
}

} // namespace Game::Managers
