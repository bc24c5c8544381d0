/*
 * Words game events as Chinese lines and queues them until a caller drains them with Take. The
 * wording methods only build text; Raise broadcasts a line through EventCenter, and an Announcer,
 * subscribed from construction to destruction, logs it and adds it to a bounded queue.
 */
#include "game/managers/Announcer.hpp"

#include "game/event/EventCenter.hpp"

#include <engine/base/EngineLog.hpp>

#include <utility>

namespace Game::Managers {

namespace {

std::string Column(int index)
{
    // Indices count from 0 but are spoken from 1: index 0 gives 第1列.
    return "第" + std::to_string(index + 1) + "列";
}

} // namespace

Announcer::Announcer()
{
    EventCenter::AddListener<std::string>(GameEvent::AccessEvent_Announce,
                                          engine::Delegate<void(std::string)>::Bind<&Announcer::Announce>(this));
}

Announcer::~Announcer()
{
    // Must name the same event, method and object as the constructor did, or the event could still
    // call a destroyed Announcer.
    EventCenter::RemoveListener<std::string>(GameEvent::AccessEvent_Announce,
                                             engine::Delegate<void(std::string)>::Bind<&Announcer::Announce>(this));
}

void Announcer::Raise(std::string line)
{
    EventCenter::BroadCast<std::string>(GameEvent::AccessEvent_Announce, std::move(line));
}

void Announcer::Announce(std::string line)
{
    if (line.empty()) {
        return;
    }
    engine::EngineLog::Info(std::string(LogPrefix) + line);
    // A full queue drops its oldest line. Lines arrive one at a time, so testing for equality is
    // enough to hold the limit.
    if (_waiting.size() == MaxWaiting) {
        _waiting.pop_front();
    }
    _waiting.push_back(std::move(line));
}

std::vector<std::string> Announcer::Take()
{
    std::vector<std::string> lines(std::make_move_iterator(_waiting.begin()), std::make_move_iterator(_waiting.end()));
    // Moving the strings out leaves emptied elements behind; without this the next Take would
    // return them as well.
    _waiting.clear();
    return lines;
}

std::string Announcer::LevelStarted(int level, int columns)
{
    // The level is printed as given, unlike a column index: 3 and 5 give 第3关，共5列.
    return "第" + std::to_string(level) + "关，共" + std::to_string(columns) + "列";
}

std::string Announcer::ChallengeStarted(int columns)
{
    return "每日挑战，共" + std::to_string(columns) + "列";
}

std::string Announcer::Lifted(int column, int figures)
{
    return "拿起" + Column(column) + "的" + std::to_string(figures) + "个棋子";
}

std::string Announcer::Moved(int from, int to)
{
    return "从" + Column(from) + "移到" + Column(to);
}

std::string Announcer::PutBack(int column)
{
    return "放回" + Column(column);
}

std::string Announcer::Refused(int target, int back)
{
    // Both arguments are indices from 0: target 2 and back 0 give 不能放到第3列，已放回第1列.
    return "不能放到" + Column(target) + "，已放回" + Column(back);
}

std::string Announcer::Revealed(int column, int figures)
{
    return Column(column) + "翻开了" + std::to_string(figures) + "个棋子";
}

std::string Announcer::ColumnCompleted(int column)
{
    return Column(column) + "已集齐";
}

std::string Announcer::SpareGrown(int segments)
{
    return "备用柱加高到" + std::to_string(segments) + "段";
}

std::string Announcer::LevelComplete(int level, int reward)
{
    return "第" + std::to_string(level) + "关完成，奖励" + std::to_string(reward) + "金币";
}

std::string Announcer::ChallengeComplete(int reward)
{
    return "挑战完成，奖励" + std::to_string(reward) + "金币";
}

} // namespace Game::Managers
