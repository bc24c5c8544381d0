/*
 * Builds a linked GL program from a vertex and a fragment source and owns its name. The stages
 * compile separately, and a failure in either one or in linking is logged with the driver's info
 * log and returns before _program is set. A move hands the name over and zeroes the source, so one
 * object at a time deletes it.
 */
#include <engine/gles3/Gles3Program.hpp>

#include "Gles3.hpp"

#include <engine/base/EngineLog.hpp>

#include <string>
#include <utility>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length GL reports counts the terminating null, while written does not, so the resize
    // below drops it.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        GLsizei written = 0;
        if (isProgram) {
            glGetProgramInfoLog(object, length, &written, text.data());
        } else {
            glGetShaderInfoLog(object, length, &written, text.data());
        }
        text.resize(static_cast<std::size_t>(written));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? std::string("no log") : text;
}

GLuint CompileStage(std::string_view name, GLenum stage, std::string_view source)
{
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    // The length is passed explicitly because a string_view need not end in a null.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        EngineLog::Error("Shader \"" + std::string(name) + "\": " + stageName +
                         " stage failed to compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

Gles3Program::Gles3Program(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
{
    const GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // GL ignores a delete of name 0, so the stage that failed needs no test of its own.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Every mesh program reads the same attribute slots, so one vertex array serves them all.
    glBindAttribLocation(program, 0, "aPosition");
    // Slots 1 and 2 each get two names, and GL ignores a name the shader does not declare.
    // Bindings take effect at link time, so they must precede glLinkProgram.
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glBindAttribLocation(program, 1, "aCorner");
    glBindAttribLocation(program, 2, "aColor");
    glLinkProgram(program);
    // Shaders still attached are only marked here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        EngineLog::Error("Shader \"" + std::string(name) + "\": failed to link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return;
    }
    _program = program;
}

Gles3Program::~Gles3Program()
{
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

Gles3Program::Gles3Program(Gles3Program&& other) noexcept : _program(std::exchange(other._program, 0))
{
}

Gles3Program& Gles3Program::operator=(Gles3Program&& other) noexcept
{
    // A self-move would otherwise delete the program and keep its dead name.
    if (this != &other) {
        if (_program != 0) {
            glDeleteProgram(_program);
        }
        _program = std::exchange(other._program, 0);
    }
    return *this;
}

int Gles3Program::Uniform(const char* name) const
{
    // GL also answers -1 for a name that is not active, and glUniform calls ignore that location.
    return _program != 0 ? glGetUniformLocation(_program, name) : -1;
}

} // namespace engine
