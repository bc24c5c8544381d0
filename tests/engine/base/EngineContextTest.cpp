/*
 * Checks that engine contexts form a chain: creating one makes it current, and ending it restores
 * the one around it. Each context owns typed slots made on demand, and the static engine services
 * read their state through the current context, so a run can change settings, the frame rate or
 * the random state without touching its host. The slot tests use small types that record their
 * construction and destruction. Tests running in the process-wide context must undo their changes,
 * since that context outlives them.
 */
#include "AssertRecorder.hpp"

#include <engine/base/Application.hpp>
#include <engine/base/Assert.hpp>
#include <engine/base/EngineContext.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Random.hpp>
#include <engine/base/Settings.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::EngineContext;

// Shared by every Recorder, so the order across different slots can be compared. A test clears it
// before the part it measures.
std::vector<std::string> g_events;

// Records its life; when it goes it also notes which context is current by then.
template <char Name> struct Recorder {
    Recorder() { g_events.push_back(std::string("make ") + Name); }
    ~Recorder()
    {
        g_events.push_back(std::string("end ") + Name);
        // The count lands in whichever context is current at this moment, which reveals whether
        // the dying context has already stepped aside.
        ++EngineContext::Current().Get<Recorder<'z'>>().count;
    }
    int count = 0;
};

TEST(EngineContext, SlotsAreMadeOnFirstUseAndEndInReverseOrderOutsideTheirContext)
{
    EngineContext& outer = EngineContext::Current();
    // Fetching this slot now also creates it here, before the log is cleared. The later check
    // works on the difference because the outer context may hold counts from earlier.
    const int heardBefore = outer.Get<Recorder<'z'>>().count;
    outer.Get<Recorder<'a'>>().count = 3;
    // Drops the constructions caused by the outer context's own slots.
    g_events.clear();
    {
        EngineContext run;
        EXPECT_TRUE(g_events.empty());
        EXPECT_EQ(run.Get<Recorder<'a'>>().count, 0) << "a plain slot starts empty in each context";
        run.Get<Recorder<'a'>>().count = 5;
        // Made after 'a', so it has to end before it.
        run.Get<Recorder<'b'>>();
        EXPECT_EQ(run.Get<Recorder<'a'>>().count, 5) << "the same slot on every later use";
        EXPECT_EQ(g_events, (std::vector<std::string>{"make a", "make b"}));
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"make a", "make b", "end b", "end a"}));
    EXPECT_EQ(outer.Get<Recorder<'a'>>().count, 3);
    // Both destructors found the enclosing context current, never the one being torn down.
    EXPECT_EQ(outer.Get<Recorder<'z'>>().count, heardBefore + 2);
}

TEST(EngineContext, NestedContextsRestoreTheOneAroundThem)
{
    EngineContext& process = EngineContext::Current();
    // An optional keeps its storage, so the second emplace below builds a different context at the
    // very same address.
    std::optional<EngineContext> first;
    first.emplace();
    EXPECT_EQ(&EngineContext::Current(), &*first);
    EXPECT_EQ(first->Enclosing(), &process);
    const EngineContext::Ref firstRef = first->MakeRef();
    {
        EngineContext second;
        EXPECT_EQ(&EngineContext::Current(), &second);
        EXPECT_EQ(second.Enclosing(), &*first);
        EXPECT_EQ(firstRef.Resolve(), &*first) << "a context around the current one is live";
    }
    EXPECT_EQ(&EngineContext::Current(), &*first);
    first.reset();
    EXPECT_EQ(&EngineContext::Current(), &process);
    // A Ref to an ended context resolves to null instead of dangling.
    EXPECT_EQ(firstRef.Resolve(), nullptr);
    first.emplace();
    EXPECT_EQ(firstRef.Resolve(), nullptr) << "a new context at the old one's address is another context";
}

#if GS_ASSERTS_ENABLED
std::vector<std::string> g_failures;

TEST(EngineContext, EndingOutOfOrderIsAnAssertAndLeavesTheChainWhole)
{
    g_failures.clear();
    // The lambda captures nothing and therefore reports through the global list.
    const engine::AssertHandler previous = engine::SetAssertHandler(
        [](const char*, const char* message, const char*, int) { g_failures.emplace_back(message); });
    EngineContext& process = EngineContext::Current();
    auto* outer = new EngineContext;
    EngineContext inner;
    // The chain is process, outer, inner. Removing the middle one must link inner straight to
    // process, or inner would later restore a dead context.
    delete outer;
    // Put back before inner ends, so that its ordinary end runs under the usual handler.
    engine::SetAssertHandler(previous);
    EXPECT_EQ(g_failures, (std::vector<std::string>{"engine contexts end in reverse order of their start"}));
    EXPECT_EQ(&EngineContext::Current(), &inner);
    EXPECT_EQ(inner.Enclosing(), &process);
}
#endif

// A slot whose destructor reaches a sibling already destroyed gets a fresh one: a fault, reported at the handler,
// and the fresh slot is destroyed with the context all the same.
struct Sibling {
    // Counts the live instances; the replacement made during teardown must bring it back to 0 as
    // well.
    static inline int alive = 0;
    Sibling() { ++alive; }
    ~Sibling() { --alive; }
};
struct ReachesBack {
    // While this is null the destructor touches nothing.
    EngineContext* context = nullptr;
    ~ReachesBack()
    {
        if (context != nullptr) {
            context->Get<Sibling>();
        }
    }
};

TEST(EngineContext, ASlotMadeWhileItsContextEndsIsAnAssertAndIsStillDestroyed)
{
    gs::test::AssertRecorder asserts;
    {
        EngineContext run;
        // ReachesBack is made first and Sibling second, so Sibling is destroyed first. The
        // destructor of ReachesBack then asks for a slot that is already gone.
        run.Get<ReachesBack>().context = &run;
        run.Get<Sibling>();
        EXPECT_EQ(Sibling::alive, 1);
    }
    EXPECT_EQ(asserts.Messages(),
              std::vector<std::string>(gs::test::AssertRecorder::Expected(1), "a slot is made while its context ends"));
    EXPECT_EQ(Sibling::alive, 0);
}

TEST(EngineContext, ARunStartsFromTheHostStateAndKeepsItsChangesToItself)
{
    engine::Settings::Set("ads.behaviour", "front");
    engine::Application::SetTargetFrameRate(30);
    engine::Random::Seed(7);
    std::vector<int> drawsInRun;
    {
        EngineContext run;
        EXPECT_EQ(engine::Settings::Get("ads.behaviour"), "front");
        EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
        // These four draws advance only the run's copy of the state seeded with 7.
        for (int i = 0; i < 4; ++i) {
            drawsInRun.push_back(engine::Random::Range(0, 1000000));
        }
        engine::Settings::Set("ads.behaviour", "run");
        engine::Settings::Set("verify.result", "run");
        engine::Application::SetTargetFrameRate(60);
        engine::Application::Quit();
        EXPECT_EQ(engine::Settings::Get("ads.behaviour"), "run");
    }
    EXPECT_EQ(engine::Settings::Get("ads.behaviour"), "front");
    EXPECT_FALSE(engine::Settings::Has("verify.result"));
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    std::vector<int> drawsAfter;
    // Had the run shared the generator, these would be draws five to eight and would differ from
    // the first four.
    for (int i = 0; i < 4; ++i) {
        drawsAfter.push_back(engine::Random::Range(0, 1000000));
    }
    EXPECT_EQ(drawsAfter, drawsInRun) << "the run drew from the seeded state without advancing the front's";
    // The host context lives on after this test, so its changes are taken back by hand.
    engine::Settings::Remove("ads.behaviour");
    engine::Application::Reset();
}

TEST(EngineContext, AListenerAddedBeforeARunHearsItAndIsGoneEverywhereOnceRemovedInIt)
{
    std::vector<std::string> heard;
    // Registered in the host before the run starts, yet it must hear lines logged inside the run.
    const int id =
        engine::EngineLog::AddListener([&heard](engine::LogLevel, std::string_view text) { heard.emplace_back(text); });
    {
        EngineContext run;
        std::vector<std::string> heardInRun;
        const int runOnly = engine::EngineLog::AddListener(
            [&heardInRun](engine::LogLevel, std::string_view text) { heardInRun.emplace_back(text); });
        engine::EngineLog::Info("in the run");
        // Removal inside the run has to reach the host too; otherwise the listener would come back
        // when the run ends and hear "after the run".
        engine::EngineLog::RemoveListener(id);
        engine::EngineLog::Info("after its owner went");
        engine::EngineLog::RemoveListener(runOnly);
        EXPECT_EQ(heardInRun, (std::vector<std::string>{"in the run", "after its owner went"}));
    }
    engine::EngineLog::Info("after the run");
    EXPECT_EQ(heard, (std::vector<std::string>{"in the run"}));
}

} // namespace
