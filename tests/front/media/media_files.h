// Made-up collection files for the media library's tests.
#pragma once
#include <SDL3/SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace media_files {

// Writes the small WAV, BMP and filler files that the tests load. The put functions append
// little-endian numbers to the header that write_wav builds in memory before it streams the
// samples, while write_bmp leaves the format to SDL.
inline void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += char(v >> (8 * i));
}
inline void put16(std::string& s, uint16_t v) {
    s += char(v);
    s += char(v >> 8);
}

// A PCM WAV of frames sample frames; every sample holds value.
inline void write_wav(const std::filesystem::path& path, uint32_t rate, uint32_t frames,
                      uint16_t channels = 2, uint16_t bits = 16, int16_t value = 0x1234) {
    // Two channels of 16 bits make 4 bytes a frame, so 800 frames give 3200 data bytes. The
    // product is 32 bits wide and must stay below 4 GiB.
    uint32_t block = channels * bits / 8, data = frames * block;
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, channels);
    put32(s, rate);
    put32(s, rate * block);
    put16(s, uint16_t(block));
    put16(s, bits);
    s += "data";
    put32(s, data);
    std::ofstream out(path, std::ios::binary);
    out << s;
    std::string sample =
        bits == 16 ? std::string{char(value), char(value >> 8)} : std::string(1, char(value));
    for (uint64_t i = 0; i < uint64_t(frames) * channels; ++i)
        out << sample;
}

inline void write_bmp(const std::filesystem::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
    SDL_FillSurfaceRect(s, nullptr, 0x00336699);
    SDL_SaveBMP(s, path.string().c_str());
    SDL_DestroySurface(s);
}

inline void write_bytes(const std::filesystem::path& path, size_t n, char fill = 0x40) {
    std::ofstream(path, std::ios::binary) << std::string(n, fill);
}

} // namespace media_files
