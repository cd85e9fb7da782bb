// The one list of OpenGL and GLU entry points the game uses; expanded into the table, its loader and its fillings.
#pragma once
#include "gl/GlTypes.h"

// X(return type, name, (parameters), (argument names)). Adding a call to the game is one line here.
#define SHOALS_GL_FUNCTIONS(X) SHOALS_GL_CORE_FUNCTIONS(X) SHOALS_GL_FRAMEBUFFER_FUNCTIONS(X)

// OpenGL 1.1 and GLU: exported by libGL and libGLU, required.
#define SHOALS_GL_CORE_FUNCTIONS(X)                                                                          \
    X(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha),                     \
      (red, green, blue, alpha))                                                                             \
    X(void, glClear, (GLbitfield mask), (mask))                                                              \
    X(void, glHint, (GLenum target, GLenum mode), (target, mode))                                            \
    X(void, glEnable, (GLenum cap), (cap))                                                                   \
    X(void, glDisable, (GLenum cap), (cap))                                                                  \
    X(void, glLineWidth, (GLfloat width), (width))                                                           \
    X(void, glPointSize, (GLfloat size), (size))                                                             \
    X(void, glDepthFunc, (GLenum func), (func))                                                              \
    X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                               \
    X(void, glPushMatrix, (), ())                                                                            \
    X(void, glPopMatrix, (), ())                                                                             \
    X(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))                                         \
    X(void, glShadeModel, (GLenum mode), (mode))                                                             \
    X(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))            \
    X(void, glMatrixMode, (GLenum mode), (mode))                                                             \
    X(void, glLoadIdentity, (), ())                                                                          \
    X(void, glFrustum,                                                                                       \
      (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar),        \
      (left, right, bottom, top, zNear, zFar))                                                               \
    X(void, glOrtho,                                                                                         \
      (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar),        \
      (left, right, bottom, top, zNear, zFar))                                                               \
    X(void, glBegin, (GLenum mode), (mode))                                                                  \
    X(void, glEnd, (), ())                                                                                   \
    X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))                                                      \
    X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                        \
    X(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha)) \
    X(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))                                                    \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                      \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                          \
    X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))                   \
    X(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))                   \
    X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))             \
    X(void, glTexGeni, (GLenum coord, GLenum pname, GLint param), (coord, pname, param))                     \
    X(void, glTexImage2D,                                                                                    \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,        \
       GLenum format, GLenum type, const GLvoid* pixels),                                                    \
      (target, level, internalFormat, width, height, border, format, type, pixels))                          \
    X(void, glTexSubImage2D,                                                                                 \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,              \
       GLenum format, GLenum type, const GLvoid* pixels),                                                    \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                \
    X(void, glGenTextures, (GLsizei n, GLuint * textures), (n, textures))                                    \
    X(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                            \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))                               \
    X(void, glPushAttrib, (GLbitfield mask), (mask))                                                         \
    X(void, glPopAttrib, (), ())                                                                             \
    X(void, glGetIntegerv, (GLenum pname, GLint * params), (pname, params))                                  \
    X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))                                      \
    X(void, glReadPixels,                                                                                    \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid * pixels),         \
      (x, y, width, height, format, type, pixels))                                                           \
    X(const GLubyte*, glGetString, (GLenum name), (name))                                                    \
    X(void, glFinish, (), ())                                                                                \
    X(void, glEnableClientState, (GLenum array), (array))                                                    \
    X(void, glDisableClientState, (GLenum array), (array))                                                   \
    X(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),               \
      (size, type, stride, pointer))                                                                         \
    X(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),                \
      (size, type, stride, pointer))                                                                         \
    X(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),             \
      (size, type, stride, pointer))                                                                         \
    X(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                   \
    X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices),                 \
      (mode, count, type, indices))                                                                          \
    X(void, gluLookAt,                                                                                       \
      (GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ,    \
       GLdouble upX, GLdouble upY, GLdouble upZ),                                                            \
      (eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ))

// Framebuffer objects (OpenGL 3.0, ARB_framebuffer_object): the off-screen picture of the desktop full screen.
// Taken from the context, since an old driver may lack them; only that mode needs them.
#define SHOALS_GL_FRAMEBUFFER_FUNCTIONS(X)                                                                   \
    X(void, glGenFramebuffers, (GLsizei n, GLuint * framebuffers), (n, framebuffers))                        \
    X(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                \
    X(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                   \
    X(GLenum, glCheckFramebufferStatus, (GLenum target), (target))                                           \
    X(void, glGenRenderbuffers, (GLsizei n, GLuint * renderbuffers), (n, renderbuffers))                     \
    X(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))             \
    X(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                \
    X(void, glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),    \
      (target, internalformat, width, height))                                                               \
    X(void, glFramebufferRenderbuffer,                                                                       \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                    \
      (target, attachment, renderbuffertarget, renderbuffer))                                                \
    X(void, glFramebufferTexture2D,                                                                          \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),                      \
      (target, attachment, textarget, texture, level))
