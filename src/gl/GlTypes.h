// OpenGL 1.1 and GLU types and the constants the game uses, with their standard values, so that game code needs no GL header.
#pragma once

namespace shoals {

using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLubyte = unsigned char;
using GLfloat = float;
using GLdouble = double;
using GLclampf = float;
using GLvoid = void;

// GL headers define these names as macros, which would rewrite the declarations here, so a source
// file cannot include such a header before this one. The values reach the driver unchanged and
// must stay the standard ones.
inline constexpr GLenum GL_POINTS = 0x0000;
inline constexpr GLenum GL_LINES = 0x0001;
inline constexpr GLenum GL_QUADS = 0x0007;
inline constexpr GLenum GL_FLAT = 0x1D00;
inline constexpr GLenum GL_SMOOTH = 0x1D01;
inline constexpr GLenum GL_POLYGON = 0x0009;
inline constexpr GLenum GL_TRIANGLES = 0x0004;
inline constexpr GLenum GL_LINE_LOOP = 0x0002;

inline constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x00000100;
inline constexpr GLbitfield GL_COLOR_BUFFER_BIT = 0x00004000;
// Covers bits 0 to 19, and so includes both buffer bits above and GL_ENABLE_BIT below.
inline constexpr GLbitfield GL_ALL_ATTRIB_BITS = 0x000fffff;

// Targets for glHint, distinct from the glEnable switches of similar name: GL_LINE_SMOOTH_HINT is
// 0x0C52, GL_LINE_SMOOTH 0x0B20.
inline constexpr GLenum GL_LINE_SMOOTH_HINT = 0x0C52;
inline constexpr GLenum GL_POLYGON_SMOOTH_HINT = 0x0C53;
inline constexpr GLenum GL_POINT_SMOOTH_HINT = 0x0C51;
inline constexpr GLenum GL_PERSPECTIVE_CORRECTION_HINT = 0x0C50;
inline constexpr GLenum GL_NICEST = 0x1102;
inline constexpr GLenum GL_FASTEST = 0x1101;

inline constexpr GLenum GL_LINE_SMOOTH = 0x0B20;
inline constexpr GLenum GL_POLYGON_SMOOTH = 0x0B41;
inline constexpr GLenum GL_POINT_SMOOTH = 0x0B10;
inline constexpr GLenum GL_DEPTH_TEST = 0x0B71;
inline constexpr GLenum GL_BLEND = 0x0BE2;
inline constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
inline constexpr GLenum GL_CULL_FACE = 0x0B44;
inline constexpr GLenum GL_LIGHTING = 0x0B50;
inline constexpr GLenum GL_SCISSOR_TEST = 0x0C11;
// Switches for glEnable; the generation mode itself is set per coordinate through GL_S and GL_T.
inline constexpr GLenum GL_TEXTURE_GEN_S = 0x0C60;
inline constexpr GLenum GL_TEXTURE_GEN_T = 0x0C61;

// GL's default comparison rejects equal depths, so drawing a mesh again over itself needs this
// one.
inline constexpr GLenum GL_LEQUAL = 0x0203;
// With the next factor this is ordinary transparency: alpha 0.25 gives a quarter of the new colour
// and three quarters of the old.
inline constexpr GLenum GL_SRC_ALPHA = 0x0302;
inline constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;

inline constexpr GLenum GL_FRONT = 0x0404;
inline constexpr GLenum GL_BACK = 0x0405;
inline constexpr GLenum GL_FRONT_AND_BACK = 0x0408;
// The singular names are polygon modes for glPolygonMode; the plural GL_POINTS and GL_LINES are
// primitives for glBegin.
inline constexpr GLenum GL_POINT = 0x1B00;
inline constexpr GLenum GL_LINE = 0x1B01;
inline constexpr GLenum GL_FILL = 0x1B02;

inline constexpr GLenum GL_MODELVIEW = 0x1700;
inline constexpr GLenum GL_PROJECTION = 0x1701;
// Selects the texture matrix in glMatrixMode; the target for binding and uploading is
// GL_TEXTURE_2D.
inline constexpr GLenum GL_TEXTURE = 0x1702;

inline constexpr GLenum GL_TEXTURE_ENV = 0x2300;
inline constexpr GLenum GL_TEXTURE_ENV_MODE = 0x2200;
inline constexpr GLenum GL_DECAL = 0x2101;
// Multiplies texel by current colour, which is how DrawText tints its text.
inline constexpr GLenum GL_MODULATE = 0x2100;
inline constexpr GLenum GL_REPLACE = 0x1E01;
inline constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
inline constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
inline constexpr GLenum GL_TEXTURE_WRAP_S = 0x2802;
inline constexpr GLenum GL_TEXTURE_WRAP_T = 0x2803;
inline constexpr GLenum GL_CLAMP = 0x2900;
inline constexpr GLenum GL_NEAREST = 0x2600;
inline constexpr GLenum GL_LINEAR = 0x2601;
inline constexpr GLenum GL_S = 0x2000;
inline constexpr GLenum GL_T = 0x2001;
inline constexpr GLenum GL_TEXTURE_GEN_MODE = 0x2500;
inline constexpr GLenum GL_SPHERE_MAP = 0x2402;
// Asks glGetIntegerv for the bound texture; it is not a target to bind to.
inline constexpr GLenum GL_TEXTURE_BINDING_2D = 0x8069;

// ArrayNamed in the recorder knows these three arrays; enabling another one there changes no
// followed state.
inline constexpr GLenum GL_VERTEX_ARRAY = 0x8074;
inline constexpr GLenum GL_COLOR_ARRAY = 0x8076;
inline constexpr GLenum GL_TEXTURE_COORD_ARRAY = 0x8078;
inline constexpr GLenum GL_FLOAT = 0x1406;
inline constexpr GLenum GL_UNSIGNED_SHORT = 0x1403;
inline constexpr GLenum GL_UNSIGNED_INT = 0x1405;

inline constexpr GLenum GL_RGB = 0x1907;
inline constexpr GLenum GL_RGBA = 0x1908;
inline constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
inline constexpr GLenum GL_PACK_ALIGNMENT = 0x0D05;
// GL starts with 4 here, so it expects each row to begin on a multiple of 4 bytes: an RGB row 5
// pixels wide has 15 bytes but is stepped over as 16.
inline constexpr GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
inline constexpr GLenum GL_VIEWPORT = 0x0BA2;

inline constexpr GLbitfield GL_ENABLE_BIT = 0x00002000;
inline constexpr GLenum GL_RGBA8 = 0x8058;
// Unlike GL_CLAMP, this never mixes the border colour into linearly filtered edges.
inline constexpr GLenum GL_CLAMP_TO_EDGE = 0x812F;
inline constexpr GLenum GL_DEPTH_COMPONENT16 = 0x81A5;
inline constexpr GLenum GL_DEPTH_COMPONENT24 = 0x81A6;
inline constexpr GLenum GL_DEPTH_COMPONENT32 = 0x81A7;
inline constexpr GLenum GL_FRAMEBUFFER = 0x8D40;
inline constexpr GLenum GL_RENDERBUFFER = 0x8D41;
inline constexpr GLenum GL_COLOR_ATTACHMENT0 = 0x8CE0;
inline constexpr GLenum GL_DEPTH_ATTACHMENT = 0x8D00;
// The one status that means a framebuffer can be drawn to; it is a result, not an argument.
inline constexpr GLenum GL_FRAMEBUFFER_COMPLETE = 0x8CD5;

inline constexpr GLenum GL_VENDOR = 0x1F00;
inline constexpr GLenum GL_RENDERER = 0x1F01;
inline constexpr GLenum GL_VERSION = 0x1F02;
inline constexpr GLenum GL_EXTENSIONS = 0x1F03;

} // namespace shoals
