/*
 * Copies the bound GL framebuffer into a top-row-first RGBA image, and moves such images to and
 * from PNG files through libpng's simplified API. The two PNG functions return false on failure
 * and fill the error text if the caller gave a place for it. The browser build leaves libpng out,
 * so there both of them just fail.
 */
#include "frontend/gl/screenshot.h"

#include <cerrno>
#include <cstring>

#include "frontend/gl/gl_api.h"
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

namespace hm::frontend {
Image ReadFramebuffer(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> rows(image.rgba.size());
    // Rows come back without padding, as the stride below assumes. The setting stays in the GL
    // context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)  // GL's first row is the bottom one
        std::memcpy(&image.rgba[y * stride], &rows[(height - 1 - y) * stride], stride);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write PNG '" + path + "': " + why;
        return false;
    };
    // libpng gets a bare pointer to the pixels, so a short buffer would be read past its end. A 2
    // x 2 image must hold exactly 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return fail("image is empty or its pixel count does not match its size");
#ifdef __EMSCRIPTEN__
    return fail("the browser build writes no files");
#else
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        std::string why = png.message[0] ? png.message : std::strerror(errno);
        png_image_free(&png);
        return fail(why);
    }
    return true;
#endif
}

bool ReadPng(const std::string& path, Image* image, std::string* error) {
#ifdef __EMSCRIPTEN__
    (void)image;
    if (error) *error = "cannot read PNG '" + path + "': the browser build reads no pictures";
    return false;
#else
    auto fail = [&](png_image& png) {
        if (error) *error = "cannot read PNG '" + path + "': " + png.message;
        png_image_free(&png);
        return false;
    };
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return fail(png);
    // Set after the header is read, since that call fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    png.format = PNG_FORMAT_RGBA;  // whatever was stored, hand back 8-bit RGBA
    Image out;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba.resize(PNG_IMAGE_SIZE(png));
    // The caller's image is assigned after this succeeds, so a failed read leaves it untouched.
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) return fail(png);
    *image = std::move(out);
    return true;
#endif
}

}  // namespace hm::frontend
