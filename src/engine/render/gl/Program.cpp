/*
 * Builds shader variants from source text and feature flags, and feeds them their uniforms.
 * Programs::Use looks a variant up by the address of its source and its flags, constructs a
 * Program on a miss, and leaves it current. The constructor compiles and links both stages, then
 * stores the uniform locations in enum order, which is what lets At index them by the enum's
 * value. The Set overloads write to whichever program is current, so Use has to come before them.
 */
#include "engine/render/gl/Program.h"

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"

namespace gl {
namespace {

// GLSL demands the version line before anything else, so this heading leads both stages. TEXTURED
// | MASKED, for example, adds one `#define` for each of the two.
std::string ShaderHeading(Features features) {
    std::string heading = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";
    heading += Format("#define MAX_BONES {0}\n", Mesh::kMaxBones);
    for (const Features feature : EnumValues<Features>()) {
        if (HasAny(features, feature)) heading += Format("#define {0}\n", EnumName(feature));
    }
    return heading;
}

GLuint AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    // A rejected stage is still attached, so the link fails too and is logged in its turn.
    if (!isCompiled) {
        char report[1024] = "";
        glGetShaderInfoLog(shader, sizeof report, nullptr, report);
        Log::Error("The graphics driver rejected a shader: {0}", report);
    }
    glAttachShader(program, shader);
    return shader;
}

/// Once linked, a stage's own compiled form is only memory: the driver drops it when the stage is detached and deleted.
void DropStage(GLuint program, GLuint shader) {
    glDetachShader(program, shader);
    glDeleteShader(shader);
}

}  // namespace

Program::Program(const ShaderSource& source, Features features) : id(glCreateProgram()) {
    const std::string heading = ShaderHeading(features);
    const GLuint vertex = AttachStage(id, GL_VERTEX_SHADER, heading + kVertexPrelude + source.vertex);
    const GLuint fragment = AttachStage(id, GL_FRAGMENT_SHADER, heading + source.fragmentPrelude + source.fragment);
    glLinkProgram(id);
    DropStage(id, vertex);
    DropStage(id, fragment);
    GLint isLinked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        char report[1024] = "";
        glGetProgramInfoLog(id, sizeof report, nullptr, report);
        Log::Error("The graphics driver could not link a shader: {0}", report);
    }

    // A uniform that this variant's linked code doesn't use gets location -1, which the glUniform
    // calls ignore.
    for (const Uniform uniform : EnumValues<Uniform>()) {
        locations.push_back(glGetUniformLocation(id, std::string(EnumName(uniform)).c_str()));
    }
    // Sampler units are stored in the program that is current, so setting them once here lasts for
    // its lifetime.
    Use();
    glUniform1i(At(Uniform::mainTexture), kMainUnit);
    glUniform1i(At(Uniform::emissionTexture), kEmissionUnit);
    glUniform1i(At(Uniform::maskTexture), kMaskUnit);
    glUniform1i(At(Uniform::underTexture), kUnderUnit);
}

Program::~Program() {
    glDeleteProgram(id);
}

void Program::Set(Uniform uniform, float value) const {
    glUniform1f(At(uniform), value);
}

void Program::Set(Uniform uniform, Vec2 value) const {
    glUniform2f(At(uniform), value.x, value.y);
}

void Program::Set(Uniform uniform, Vec3 value) const {
    glUniform3f(At(uniform), value.x, value.y, value.z);
}

void Program::Set(Uniform uniform, Vec4 value) const {
    glUniform4f(At(uniform), value.x, value.y, value.z, value.w);
}

void Program::Set(Uniform uniform, std::span<const Vec4> values) const {
    glUniform4fv(At(uniform), GLsizei(values.size()), &values.data()->x);
}

void Program::Set(Uniform uniform, const Mat4& value) const {
    glUniformMatrix4fv(At(uniform), 1, GL_FALSE, &value[0].x);
}

Program& Programs::Use(const ShaderSource& source, Features features) {
    // The program is built in place, and only for a new key. Map nodes never move, so the
    // reference stays good as more variants are added.
    Program& program = built.try_emplace({&source, features}, source, features).first->second;
    program.Use();
    return program;
}

}  // namespace gl
