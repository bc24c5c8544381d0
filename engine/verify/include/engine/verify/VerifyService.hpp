// The local player-verification service: Init reports success or failure to its listener in a later frame.
#pragma once

#include "engine/verify/VerifyListener.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FrameLoop;

enum class VerifyOrientation : std::uint8_t { Portrait, Landscape };

// The outcome comes from the setting "verify.result": "success" (default) or a failure code such as "2003";
// "verify.message" replaces the failure message.
class VerifyService {
public:
    static constexpr int InvalidGameIdCode = 1001;
    static constexpr int BadSettingCode = 1099;

    // Attaches to the loop's Resume phase ; destroy it before the loop. The run installs it (EngineContext::Install) as
    // Current(); destroying it withdraws it.
    explicit VerifyService(FrameLoop& loop);
    VerifyService(const VerifyService&) = delete;
    VerifyService& operator=(const VerifyService&) = delete;
    ~VerifyService();

    static VerifyService* Current();
    static VerifyService& Require();

    void Init(const std::string& gameId, VerifyOrientation orientation, std::shared_ptr<VerifyListener> listener);

    const std::string& GameId() const { return _gameId; }
    VerifyOrientation Orientation() const { return _orientation; }
    int InitCount() const { return _initCount; }
    std::size_t PendingCount() const { return _pending.size(); }
    void Pump();

private:
    struct Pending {
        std::int64_t due;
        std::function<void()> run;
    };

    FrameLoop& _loop;
    int _hook = 0;
    std::string _gameId;
    VerifyOrientation _orientation = VerifyOrientation::Portrait;
    int _initCount = 0;
    std::vector<Pending> _pending;
};

} // namespace engine
