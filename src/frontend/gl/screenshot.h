#pragma once
// Reading the rendered picture back and saving it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace hm::frontend {

// 8-bit RGBA pixels, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads the currently bound framebuffer (the window's back buffer before SwapBuffers). Alpha is set
// to opaque, since the window shows no transparency.
Image ReadFramebuffer(int width, int height);

// Both return false and say why (naming the file) when the file cannot be written or read.
bool WritePng(const std::string& path, const Image& image, std::string* error);
bool ReadPng(const std::string& path, Image* image, std::string* error);

}  // namespace hm::frontend
