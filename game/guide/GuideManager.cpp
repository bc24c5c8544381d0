/*
 * Keeps one manager per engine context, which remembers whether the tutorial is still due and
 * starts the current level's guide on request. Finishing clears the flag, stores the result and
 * lets go of the guide, so later start calls do nothing.
 */
#include "game/guide/GuideManager.hpp"

#include "game/guide/Guide.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <memory>

namespace Game {

namespace {

// Kept in the run's engine context: every run starts without one and nothing of it carries into the next.
struct GuideManagerSlot {
    std::unique_ptr<GuideManager> instance;
};

std::unique_ptr<GuideManager>& Slot()
{
    return engine::EngineContext::Current().Get<GuideManagerSlot>().instance;
}

} // namespace

GuideManager::GuideManager()
{
    // Without a store, or with no value stored, the tutorial counts as due.
    IsNeedGuide = !engine::PrefsStore::HasCurrent() || engine::PrefsStore::Current().GetInt(guideKey, 0) == 0;
}

GuideManager* GuideManager::Instance()
{
    std::unique_ptr<GuideManager>& slot = Slot();
    if (!slot) {
        slot.reset(new GuideManager());
    }
    return slot.get();
}

void GuideManager::ResetForTests()
{
    Slot().reset();
}

void GuideManager::TryStartGuide()
{
    if (!IsNeedGuide) {
        return;
    }
    // A guide already waiting to be destroyed is not started.
    if (Guide* current = guide.Get(); current != nullptr && !current->IsDestroyPending()) {
        current->StartGuide();
    }
}

void GuideManager::SaveGuideFinish()
{
    IsNeedGuide = false;
    if (engine::PrefsStore::HasCurrent()) {
        engine::PrefsStore::Current().SetInt(guideKey, 1);
        engine::PrefsStore::Current().Save();
    }
    guide = {};
}

} // namespace Game
