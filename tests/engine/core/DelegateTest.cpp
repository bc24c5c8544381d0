/*
 * Tests when two delegates count as equal, that a call reaches the bound target, and what an empty
 * delegate does. The small types above the tests supply the awkward receivers: a base at a shifted
 * address, a virtual method and a const method. Free functions report through a global counter,
 * and the methods through fields of their receiver.
 */
#include <engine/core/Delegate.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Delegate;

struct Base {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
    virtual void Spin() { hits += 10; }
    virtual ~Base() = default;
};
// Its virtual destructor and field take up room at the start of Derived, which pushes the Base
// part to a later address.
struct Pad {
    int pad = 0;
    virtual ~Pad() = default;
};
// Base is not the first base, so a Derived* and its Base* differ in address.
struct Derived : Pad, Base {
    void Spin() override { hits += 100; }
};
struct Reader {
    int value = 4;
    int Read() const { return value; }
};

int freeCalls = 0;
void FreeOne()
{
    ++freeCalls;
}
// Empty because only its address matters, as a second function to compare with FreeOne.
void FreeTwo()
{
}

TEST(Delegate, IdentityIsTheReceiverAndTheOperation)
{
    Base a, b;
    Derived d;
    struct Case {
        const char* name;
        Delegate<void()> left, right;
        bool equal;
    };
    // Covers both ways to bind a method, the template Bind and the constructor with a method
    // pointer, since they must give equal delegates. The Derived case passes only if the receiver
    // is converted to Base* before it is stored or compared.
    const Case cases[] = {
        {"same method, same receiver", Delegate<void()>::Bind<&Base::Hit>(&a), Delegate<void()>(&a, &Base::Hit), true},
        {"same method, other receiver", Delegate<void()>::Bind<&Base::Hit>(&a), Delegate<void()>::Bind<&Base::Hit>(&b),
         false},
        {"other method, same receiver", Delegate<void()>::Bind<&Base::Hit>(&a),
         Delegate<void()>::Bind<&Base::Other>(&a), false},
        {"derived and base pointer to one object", Delegate<void()>(&d, &Base::Hit),
         Delegate<void()>(static_cast<Base*>(&d), &Base::Hit), true},
        {"same free function", Delegate<void()>(&FreeOne), Delegate<void()>(&FreeOne), true},
        {"other free function", Delegate<void()>(&FreeOne), Delegate<void()>(&FreeTwo), false},
        {"free function and method", Delegate<void()>(&FreeOne), Delegate<void()>::Bind<&Base::Hit>(&a), false},
        {"two empty delegates", Delegate<void()>(), Delegate<void()>(), true},
        {"empty and bound", Delegate<void()>(), Delegate<void()>(&FreeOne), false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.left == item.right, item.equal) << item.name;
    }
}

TEST(Delegate, CallsReachTheBoundOperation)
{
    Base a;
    Derived d;
    Delegate<void()>::Bind<&Base::Hit> (&a)();
    // Bound through Base, yet Derived::Spin runs and adds 100; calling Base::Spin directly would
    // have added 10.
    Delegate<void()>(static_cast<Base*>(&d), &Base::Spin)();
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(d.hits, 100) << "a virtual method dispatches on the receiver";

    Reader reader;
    EXPECT_EQ(Delegate<int()>::Bind<&Reader::Read>(&reader)(), 4);
    // A const method must also bind to a const receiver.
    const Reader constant;
    EXPECT_EQ(Delegate<int()>(&constant, &Reader::Read)(), 4);

    // The counter is global, so it is reset to make the check independent of earlier calls.
    freeCalls = 0;
    Delegate<void()> copy = Delegate<void()>(&FreeOne);
    copy();
    EXPECT_EQ(freeCalls, 1);

    // A lambda without captures converts to a plain function pointer, so it has no object that
    // must stay alive.
    Delegate<int(int)> lambda = [](int x) { return x * 2; };
    EXPECT_EQ(lambda(21), 42);

    int total = 0;
    // This lambda captures and so has no function pointer form. It is a named variable because
    // FromCallable takes its address, and that same address makes the two delegates below equal.
    auto add = [&total](int x) { total += x; };
    Delegate<void(int)> callable = Delegate<void(int)>::FromCallable(&add);
    callable(5);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(callable, Delegate<void(int)>::FromCallable(&add));
}

TEST(Delegate, CallingAnEmptyDelegateThrows)
{
    Delegate<void()> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(), std::bad_function_call);
    // A method bound to a null receiver gives an empty delegate, so a call throws instead of
    // running on a null object.
    Base* none = nullptr;
    EXPECT_FALSE(Delegate<void()>(none, &Base::Hit));
}

} // namespace
