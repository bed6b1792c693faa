/*
 * Builds a GL program from two shader sources and owns its handle. The constructor compiles both
 * stages, links them and frees the shader objects; a failure at any step releases what was created
 * and throws with the driver's log. Afterwards callers find a location with Location, make the
 * program current with Use, then pass the location to Set. A handle of 0 marks an object that has
 * been moved from and owns nothing.
 */
#include "ember/render/ShaderProgram.h"

#include "ember/platform/Gl.h"
#include "ember/platform/GlFlavour.h"
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace ember {

namespace {

// Returns the driver's log for a shader or a program, chosen by `isProgram` because GL has
// separate calls for each. The reported length counts the terminating zero, so trailing zeros and
// newlines are stripped; with no log the one-byte buffer shrinks to an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(std::string_view program, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    // The platform's header comes first, so one source serves desktop GL and OpenGL ES.
    const char* header = GlFlavour::Current().shaderHeader;
    const char* texts[] = {header, source.data()};
    // Lengths are passed explicitly because a string_view need not end in a zero.
    const GLint lengths[] = {static_cast<GLint>(std::strlen(header)), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader is deleted.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("ShaderProgram '{}': the {} shader does not compile: {}", program,
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : name(name) {
    // Plain GL handles have no destructors, so a failing fragment stage must delete the vertex
    // shader by hand before the exception passes on.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL keeps it until the program itself goes, so the
    // linked program is unaffected.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        // The destructor doesn't run when a constructor throws, so the program is deleted here.
        glDeleteProgram(program);
        throw std::runtime_error(fmt::format("ShaderProgram '{}': the program does not link: {}", name, log));
    }
}

ShaderProgram::~ShaderProgram() {
    if (program != 0) glDeleteProgram(program);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : name(std::move(other.name)), program(std::exchange(other.program, 0)) {}

// Frees the program already held before taking the other's. The self-check keeps a self-move from
// deleting the handle it is about to keep.
ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (program != 0) glDeleteProgram(program);
        name = std::move(other.name);
        program = std::exchange(other.program, 0);
    }
    return *this;
}

void ShaderProgram::Use() const { glUseProgram(program); }

int ShaderProgram::Location(const char* uniform) const {
    const GLint location = glGetUniformLocation(program, uniform);
    // GL returns -1 for a misspelt name and also for a uniform the compiler dropped as unused.
    // Setting location -1 is silently ignored, hence the exception here.
    if (location < 0)
        throw std::invalid_argument(fmt::format("ShaderProgram '{}': no active uniform '{}'", name, uniform));
    return location;
}

void ShaderProgram::Set(int location, int value) { glUniform1i(location, value); }
void ShaderProgram::Set(int location, float value) { glUniform1f(location, value); }
void ShaderProgram::Set(int location, const glm::vec2& value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const glm::vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const glm::vec4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
// GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
void ShaderProgram::Set(int location, const glm::mat3& value) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace ember
