// ShaderProgram: a linked GLSL vertex + fragment program. Sources carry no #version line: the platform's header
// (GlFlavour) goes first. Uniform locations are looked up once by name (an unknown name is an error, so a typo
// cannot silently draw black) and set by location while the program is in use.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace ember {

class ShaderProgram {
public:
    // `name` labels compile and link errors, which throw std::runtime_error with the driver's log.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // Throws std::invalid_argument when the program has no active uniform of that name.
    int Location(const char* uniform) const;

    // These set a uniform of the program in use.
    static void Set(int location, int value);
    static void Set(int location, float value);
    static void Set(int location, const glm::vec2& value);
    static void Set(int location, const glm::vec3& value);
    static void Set(int location, const glm::vec4& value);
    static void Set(int location, const glm::mat3& value);
    static void Set(int location, const glm::mat4& value);

private:
    std::string name;
    unsigned program = 0;
};

} // namespace ember
