// A component that writes "<name>.<call-in>" into a shared list, for tests of call-in order.
#pragma once

#include <engine/core/Component.hpp>

#include <functional>
#include <string>
#include <vector>

namespace gs::test {

// Keeps a pointer to the caller's list and writes to it up to OnDestroy, so the list must outlive
// the component.
class CallInRecorder : public engine::Component {
public:
    // With frames false the three per-frame call-ins stay out of the list, which keeps it short;
    // the onUpdate hook runs either way.
    CallInRecorder(std::vector<std::string>& log, std::string name, bool frames = false)
        : _log(&log), _name(std::move(name)), _frames(frames)
    {
    }

    std::function<void()> onUpdate;
    std::function<void()> onEnable;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override
    {
        // Written before the hook runs, so whatever the hook sets off appears after this entry.
        Write("OnEnable");
        if (onEnable) {
            onEnable();
        }
    }
    void Start() override { Write("Start"); }
    void Update() override
    {
        if (_frames) {
            Write("Update");
        }
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override
    {
        if (_frames) {
            Write("LateUpdate");
        }
    }
    void FixedUpdate() override
    {
        if (_frames) {
            Write("FixedUpdate");
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* callIn) { _log->push_back(_name + "." + callIn); }

    std::vector<std::string>* _log;
    std::string _name;
    bool _frames;
};

} // namespace gs::test
