// A GL ES 3 context without a window (Mesa's surfaceless EGL platform), made once per test program.
#pragma once

#include <string>

namespace gs::test {

class OffscreenGlContext {
public:
    // The shared context, current on this thread; check Ok() and skip with Reason() when it is not.
    static OffscreenGlContext& Get();

    bool Ok() const { return _ok; }
    const std::string& Reason() const { return _reason; }

private:
    OffscreenGlContext();

    bool _ok = false;
    std::string _reason;
};

} // namespace gs::test
