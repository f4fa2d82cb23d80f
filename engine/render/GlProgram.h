// GlProgram: a linked GLSL program with cached uniform locations. Private to the renderer
// (it includes the GL headers); compile errors are logged with the shader's name.
#pragma once

#include <GL/glew.h>

#include <string>
#include <unordered_map>

#include "engine/math/Math.h"

namespace wk {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    // For sources without a #version line: adds it and `defines` ("#define X\n"...) in front.
    bool BuildVariant(const std::string& name, const std::string& defines, const char* vertexBody,
                      const char* fragmentBody);
    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    GLint Location(const char* uniform);

    void Set(const char* u, int v) { glUniform1i(Location(u), v); }
    void Set(const char* u, float v) { glUniform1f(Location(u), v); }
    void Set(const char* u, const Vec2& v) { glUniform2f(Location(u), v.x, v.y); }
    void Set(const char* u, const Vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
    void Set(const char* u, const Vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
    void Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace wk
