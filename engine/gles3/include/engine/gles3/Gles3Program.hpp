// Compiles and links one GLSL ES 3.00 program; a compile or link failure is an error line naming the shader.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class Gles3Program final {
public:
    Gles3Program() = default;
    // Needs a current GL ES 3 or WebGL2 context; on failure the program is invalid and `name` is in the log.
    Gles3Program(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    // The context that compiled it must still be current.
    ~Gles3Program();
    Gles3Program(Gles3Program&& other) noexcept;
    Gles3Program& operator=(Gles3Program&& other) noexcept;
    Gles3Program(const Gles3Program&) = delete;
    Gles3Program& operator=(const Gles3Program&) = delete;

    bool IsValid() const { return _program != 0; }
    std::uint32_t Id() const { return _program; }
    // -1 when the program has no such active uniform (GL ignores writes to -1).
    int Uniform(const char* name) const;

private:
    std::uint32_t _program = 0;
};

} // namespace engine
