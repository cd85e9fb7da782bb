// The pictures in texture objects, and the texture state: the environment, the filters, sphere mapping.
#include "picture/Textures.h"

#include "gl/GlTable.h"

namespace shoals {
namespace {

const TextureImage NoPicture;

void SetBothFilters(GLint filter) {
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

void SendPicture(const TextureImage& image) {
    const void* pixels = image.Pixels.empty() ? nullptr : image.Pixels.data();
    gl.glTexImage2D(GL_TEXTURE_2D, 0, 3, image.Width, image.Height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

// A texture object of its own for the picture, with the filter the game has chosen, made once. Without a
// name from GL the picture keeps going through the default texture.
void KeepInTexture(KeptPicture& picture, uint8_t filterMode) {
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    if (name == 0) return;
    gl.glBindTexture(GL_TEXTURE_2D, name);
    SetTextureFilter(filterMode);
    SendPicture(picture.Image != nullptr ? *picture.Image : NoPicture);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    picture.Name = name;
}

template <typename Visit> void ForEachPicture(PictureTextures& textures, Visit visit) {
    for (KeptPicture* picture : {&textures.Logo, &textures.Logo2, &textures.GameOver, &textures.Sky, &textures.Water})
        visit(*picture);
    for (KeptPicture& picture : textures.Level) visit(picture);
}

} // namespace

PictureTextures PicturesOf(const Assets& loaded) {
    PictureTextures textures;
    textures.Logo.Image = &loaded.LogoTexture;
    textures.Logo2.Image = &loaded.Logo2Texture;
    textures.GameOver.Image = &loaded.GameOverTexture;
    textures.Sky.Image = &loaded.SkyTexture;
    textures.Water.Image = &loaded.WaterTexture;
    for (size_t k = 0; k < textures.Level.size(); ++k) textures.Level[k].Image = &loaded.LevelTextures[k];
    return textures;
}

// DECAL takes the colour from the texture and the alpha from glColor4f: the fades depend on it.
void SetTextureEnv() {
    gl.glEnable(GL_TEXTURE_2D);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
}

// A picture kept in a texture object is only bound: a software renderer would otherwise convert and copy it
// again in every frame. One without (start-up stopped before it was kept) replaces the image of the default
// texture right before it is drawn.
void UploadTexture(const KeptPicture& picture) {
    gl.glBindTexture(GL_TEXTURE_2D, picture.Name);
    if (picture.Name == 0) SendPicture(picture.Image != nullptr ? *picture.Image : NoPicture);
}

// The filter of the default texture is set first, as start-up always set it once the pictures were read.
void KeepPicturesInTextures(PictureTextures& textures, uint8_t filterMode) {
    SetTextureEnv();
    SetTextureFilter(filterMode);
    ForEachPicture(textures, [filterMode](KeptPicture& picture) { KeepInTexture(picture, filterMode); });
}

void SetTextureFilter(uint8_t mode) {
    if (mode == 0)
        SetBothFilters(GL_NEAREST);
    else if (mode == 1)
        SetBothFilters(GL_LINEAR);
}

void EnableSphereMap() {
    gl.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    gl.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    gl.glEnable(GL_TEXTURE_GEN_S);
    gl.glEnable(GL_TEXTURE_GEN_T);
}

void DisableSphereMap() {
    gl.glDisable(GL_TEXTURE_GEN_S);
    gl.glDisable(GL_TEXTURE_GEN_T);
}

} // namespace shoals
