/*
 * Checks the service container and the injector that fills slots from it. A Context maps types to
 * objects in installation order and lists itself first; an Injector asks an object for its slots
 * and fills each from the context. ApplyInstall does this for the installed objects, using the
 * Injector that must itself be installed. The helper classes give services to look up, consumers
 * with slots in a known order, and an object that counts its disposals.
 */
#include "game/core/inject/Context.hpp"
#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Injector.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Injection::Context;
using Injection::Inject;
using Injection::Injector;

struct ServiceA : engine::Object {
    int id = 0;
    explicit ServiceA(int i = 0) : id(i) {}
};
struct ServiceB : engine::Object {};
struct ServiceC : engine::Object {};

// Counts calls so that a second disposal of the same object shows up as 2.
struct CountingDisposable : engine::Object, engine::Disposable {
    int disposed = 0;
    void Dispose() override { ++disposed; }
};

class Consumer : public engine::Object, public Injection::IInjectable {
public:
    // The order given here is the order of filling, which decides what is already set when a later
    // type is missing.
    void DeclareSlots(Injection::SlotList& slots) const override { slots.Add<&Consumer::_a, &Consumer::_b>(); }
    ServiceA* A() const { return _a; }
    ServiceB* B() const { return _b; }

protected:
    Inject<ServiceA> _a;
    Inject<ServiceB> _b;
};

// Own slot first, then the base's.
class DerivedConsumer : public Consumer {
public:
    void DeclareSlots(Injection::SlotList& slots) const override
    {
        slots.Add<&DerivedConsumer::_c>();
        Consumer::DeclareSlots(slots);
    }
    ServiceC* C() const { return _c; }

private:
    Inject<ServiceC> _c;
};

// Has no slots and does not implement IInjectable.
struct Plain : engine::Object {
    int value = 7;
};

// A second install under the same type swaps the object but keeps its place in the order: ServiceA
// stays ahead of ServiceB although its replacement arrived last.
TEST(Context, InstallingTheSameClassTwiceKeepsTheSecondAtTheFirstPosition)
{
    Context context;
    auto first = std::make_shared<ServiceA>(1);
    auto b = std::make_shared<ServiceB>();
    auto second = std::make_shared<ServiceA>(2);
    context.Install(first, b);
    context.Install(second);

    EXPECT_EQ(context.Get<ServiceA>(), second.get());
    const std::vector<std::type_index> expected{typeid(Context), typeid(ServiceA), typeid(ServiceB)};
    EXPECT_EQ(context.Keys(), expected);
}

TEST(Context, ApplyInstallInjectsEveryStoredValueInMapOrder)
{
    Context context;
    auto consumer = std::make_shared<Consumer>();
    auto a = std::make_shared<ServiceA>();
    // The consumer is installed before the services it needs. This works because injection waits
    // for ApplyInstall, when they are all present.
    context.Install(std::make_shared<Injector>(&context), consumer, a, std::make_shared<ServiceB>());
    context.ApplyInstall();

    EXPECT_EQ(consumer->A(), a.get());
    EXPECT_EQ(consumer->B(), context.Get<ServiceB>());
}

// The child copies the parent's entries when constructed. Later installs do not cross over in
// either direction, and the copied Context entry is replaced by the child itself.
TEST(Context, ChildIsASnapshotThatHoldsItselfUnderContext)
{
    Context parent;
    auto a = std::make_shared<ServiceA>();
    auto b = std::make_shared<ServiceB>();
    parent.Install(a, b);
    Context child(&parent);
    parent.Install(std::make_shared<ServiceC>());
    child.Install(std::make_shared<Plain>());

    EXPECT_EQ(child.Get<ServiceA>(), a.get());
    EXPECT_EQ(child.Get<ServiceB>(), b.get());
    EXPECT_EQ(child.Get<Context>(), &child);
    EXPECT_EQ(parent.Get<Context>(), &parent);
    EXPECT_THROW(child.Get<ServiceC>(), std::out_of_range);
    EXPECT_THROW(parent.Get<Plain>(), std::out_of_range);
    EXPECT_EQ(child.Keys().front(), std::type_index(typeid(Context)));
}

// Slots are filled when Inject runs, so a consumer has to be injected again to pick up a service
// installed later under the same type.
TEST(Context, ReinjectingReadsTheReplacedService)
{
    Context context;
    Injector injector(&context);
    context.Install(std::make_shared<ServiceA>(1), std::make_shared<ServiceB>());
    Consumer consumer;
    injector.Inject(&consumer);
    ASSERT_EQ(consumer.A()->id, 1);

    context.Install(std::make_shared<ServiceA>(2));
    injector.Inject(&consumer);
    EXPECT_EQ(consumer.A()->id, 2);
}

TEST(Context, InjectingAClassWithoutSlotsSucceedsOnAnEmptyContext)
{
    Context context;
    Injector injector(&context);
    Plain plain;
    EXPECT_NO_THROW(injector.Inject(&plain));
    EXPECT_EQ(plain.value, 7);
}

// The context is also listed in its own entries, so Dispose has to skip itself while still
// emptying the whole map, down to a count of 0.
TEST(Context, DisposeDisposesEachServiceOnceAndNotItself)
{
    Context context;
    auto service = std::make_shared<CountingDisposable>();
    context.Install(service);
    // The same object findable under a second type is still disposed once.
    context.InstallByType<ServiceA>(service);
    context.Dispose();

    EXPECT_EQ(service->disposed, 1);
    EXPECT_EQ(context.Count(), 0u);
}

// A raw pointer installs an object that the caller keeps owning. This one lives on the stack, so
// deleting it from the context would be invalid; Uninstall drops the entry before the object goes
// out of scope.
TEST(Context, ScenePointersAreHeldWithoutOwnership)
{
    Context context;
    ServiceA onStack(5);
    context.Install(&onStack);
    EXPECT_EQ(context.Get<ServiceA>()->id, 5);
    context.Uninstall(&onStack);
    EXPECT_THROW(context.Get<ServiceA>(), std::out_of_range);
}

TEST(Context, MissingTypeErrorNamesTheType)
{
    Context context;
    try {
        context.Get<ServiceB>();
        FAIL() << "expected an error";
    } catch (const std::out_of_range& error) {
        // Searches for a part of the message because type names are spelled differently by
        // different compilers.
        EXPECT_NE(std::string(error.what()).find("ServiceB"), std::string::npos) << error.what();
    }
}

// Each case gets a fresh context and only has to throw something; the exact exception type is left
// to other tests. The casts on nullptr select the raw pointer overloads.
TEST(Context, WiringErrorsPropagate)
{
    struct Case {
        const char* name;
        std::function<void(Context&)> act;
    };
    const Case cases[] = {
        {"Install of an absent object", [](Context& c) { c.Install(std::shared_ptr<ServiceA>()); }},
        {"Install of an absent raw pointer", [](Context& c) { c.Install(static_cast<ServiceA*>(nullptr)); }},
        {"Uninstall of an absent object", [](Context& c) { c.Uninstall(static_cast<ServiceA*>(nullptr)); }},
        {"typed Get of an entry of another type",
         [](Context& c) {
             // The install accepts an object that does not match its key; the mismatch is raised
             // by the typed Get.
             c.InstallByType<ServiceA>(std::make_shared<ServiceB>());
             c.Get<ServiceA>();
         }},
        {"child of an absent parent", [](Context&) { Context child(nullptr); }},
        {"Injector without a context", [](Context&) { Injector injector(nullptr); }},
        {"Inject of an absent object", [](Context& c) { Injector(&c).Inject(static_cast<engine::Object*>(nullptr)); }},
    };
    for (const Case& item : cases) {
        Context context;
        EXPECT_ANY_THROW(item.act(context)) << item.name;
    }
}

// Arguments are installed left to right without rollback: ServiceA stays, the empty pointer
// throws, and ServiceC is not reached.
TEST(Context, InstallStopsAtTheAbsentObjectKeepingTheEarlierOnes)
{
    Context context;
    EXPECT_THROW(
        context.Install(std::make_shared<ServiceA>(), std::shared_ptr<ServiceB>(), std::make_shared<ServiceC>()),
        std::invalid_argument);
    EXPECT_TRUE(context.Has(typeid(ServiceA)));
    EXPECT_FALSE(context.Has(typeid(ServiceC)));
}

// The missing Injector is reported before any slot is written, so the consumer stays empty
// although both of its services are installed.
TEST(Context, ApplyInstallWithoutInjectorFailsBeforeInjectingAnything)
{
    Context context;
    auto consumer = std::make_shared<Consumer>();
    context.Install(consumer, std::make_shared<ServiceA>(), std::make_shared<ServiceB>());
    EXPECT_THROW(context.ApplyInstall(), std::out_of_range);
    EXPECT_EQ(consumer->A(), nullptr);
}

// Injection is not undone on failure, so a caller that catches the error may hold a partly filled
// object.
TEST(Injector, OwnSlotsComeBeforeInheritedOnesAndAMissingTypeStopsThere)
{
    Context context;
    Injector injector(&context);
    context.Install(std::make_shared<ServiceC>(), std::make_shared<ServiceB>());
    DerivedConsumer consumer;
    // Slots are _c, _a, _b: _c is filled, _a is missing, _b stays untouched.
    EXPECT_THROW(injector.Inject(&consumer), std::out_of_range);
    EXPECT_EQ(consumer.C(), context.Get<ServiceC>());
    EXPECT_EQ(consumer.A(), nullptr);
    EXPECT_EQ(consumer.B(), nullptr);
}

// A wrong type gives runtime_error, distinct from the out_of_range for a missing one. ServiceB is
// also installed under its own type, so the mismatched slot is the only one that can fail.
TEST(Injector, ASlotGivenAnObjectOfTheWrongTypeIsAnError)
{
    Context context;
    Injector injector(&context);
    context.InstallByType<ServiceA>(std::make_shared<ServiceB>());
    context.Install(std::make_shared<ServiceB>());
    Consumer consumer;
    EXPECT_THROW(injector.Inject(&consumer), std::runtime_error);
}

} // namespace
