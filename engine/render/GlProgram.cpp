// GlProgram: compile, link, look up uniforms.
#include "engine/render/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace wk {
namespace {

// Returns the shader name, or 0 once the driver's log has been reported and the failed shader
// deleted. The caller owns the result.
GLuint Compile(const std::string& name, GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so log.data() is a valid empty string even when the driver
        // reports no log.
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error(Str() << "shader " << name << (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)")
                         << " does not compile: " << log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vs, const char* fs) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint v = Compile(name, GL_VERTEX_SHADER, vs), f = Compile(name, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL releases them when the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(Str() << "shader " << name << " does not link: " << log);
        glDeleteProgram(p);
        return false;
    }
    // Set only after a successful link, so a failed first build leaves valid() false.
    id_ = p;
    return true;
}

// GLSL wants #version ahead of everything but comments and whitespace, so it leads, then the
// defines, then the body. The joined strings are temporaries that last until Build returns.
bool GlProgram::BuildVariant(const std::string& name, const std::string& defines, const char* vs, const char* fs) {
    const std::string head = "#version 330 core\n" + defines;
    return Build(name, (head + vs).c_str(), (head + fs).c_str());
}

// Asks the driver once per name. A result of -1, for a uniform that is absent or optimized out, is
// cached too, and glUniform calls silently ignore that location.
GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace wk
