// Records failed invariants (GS_ASSERT and exceptions a callback threw) instead of aborting, while it lives.
// For tests that make a callback throw on purpose: they check that the fault reached the handler.
#pragma once

#include <engine/base/Assert.hpp>

#include <string>
#include <vector>

namespace gs::test {

class AssertRecorder {
public:
    AssertRecorder() : _previous(engine::SetAssertHandler(&Record)), _outer(Active()) { Active() = this; }
    ~AssertRecorder()
    {
        Active() = _outer;
        engine::SetAssertHandler(_previous);
    }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    // The messages in the order they were reported; always empty where asserts are compiled out.
    const std::vector<std::string>& Messages() const { return _messages; }
    int Count() const { return static_cast<int>(_messages.size()); }
    // How many reports a release build, where asserts are compiled out, would give for `count` faults.
    static int Expected(int count) { return GS_ASSERTS_ENABLED ? count : 0; }

private:
    static AssertRecorder*& Active()
    {
        static AssertRecorder* active = nullptr;
        return active;
    }
    static void Record(const char* /*condition*/, const char* message, const char* /*file*/, int /*line*/)
    {
        Active()->_messages.emplace_back(message);
    }

    engine::AssertHandler _previous;
    AssertRecorder* _outer;
    std::vector<std::string> _messages;
};

} // namespace gs::test
