/*
 * Builds a GL program from two stage bodies, with the vertex stage compiled first, then the
 * fragment stage, then the link. The first failure ends the work, deletes the GL objects made so
 * far and returns 0, so a caller only ever owns a finished program. All of it needs a current GL
 * context.
 */
#include "desktop/ShaderProgram.h"

#include <algorithm>
#include <vector>

#include "desktop/GlContext.h"

namespace centurion::desktop {
namespace {

// The driver's log of a shader or a program, on one line, at most a few hundred characters.
template <typename GetLength, typename GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
  GLint length = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating null in the length, so 1 also means an empty log.
  if (length <= 1) return "no log";
  std::vector<char> text(static_cast<std::size_t>(length));
  getLog(object, length, nullptr, text.data());
  std::string log(text.data());
  std::replace(log.begin(), log.end(), '\n', ' ');
  while (!log.empty() && log.back() == ' ') log.pop_back();
  constexpr std::size_t kMaxLog = 400;
  // A log of 1000 characters becomes its first 400 plus three dots.
  if (log.size() > kMaxLog) log = log.substr(0, kMaxLog) + "...";
  return log;
}

GLuint Compile(GLenum kind, const std::string& body, std::string* log) {
  const char* parts[2] = {GlContext::ShaderPreamble(), body.c_str()};
  const GLuint shader = glCreateShader(kind);
  // Null lengths make GL read both parts up to their terminating null.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  *log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint LinkProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
                   std::string* error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, &log);
  if (!vs) {
    if (error) *error = "the vertex shader of " + name + " does not compile: " + log;
    return 0;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, &log);
  if (!fs) {
    glDeleteShader(vs);
    if (error) *error = "the fragment shader of " + name + " does not compile: " + log;
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log has to be read before the program is deleted.
    if (error)
      *error = "the program of " + name +
               " does not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    program = 0;
  }
  return program;
}

}  // namespace centurion::desktop
