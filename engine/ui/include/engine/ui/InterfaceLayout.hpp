// Places every interface rectangle at the start of each frame, so a node that draws nothing (a flight's target,
// a spawn point) stands where its anchors put it when game code reads its position.
#pragma once

namespace engine {

class FrameLoop;

class InterfaceLayout final {
public:
    InterfaceLayout() = default;
    ~InterfaceLayout();
    InterfaceLayout(const InterfaceLayout&) = delete;
    InterfaceLayout& operator=(const InterfaceLayout&) = delete;

    // Lays out in the loop's Input phase until detached or destroyed; attach before the event system.
    void AttachTo(FrameLoop& loop);
    void Detach();

    // Places every rectangle below the enabled root canvases, parents first, hidden nodes included.
    static void LayOutAll();

private:
    FrameLoop* _loop = nullptr;
    int _hook = 0;
};

} // namespace engine
