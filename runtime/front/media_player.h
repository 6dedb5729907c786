// The media library's loaded recording: its sound stream, picture and movie
// frames, and the playback controls the window drives.
#pragma once
#include <SDL3/SDL.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/front/media_catalog.h"

namespace ostrel_media {

struct StreamFree {
    void operator()(SDL_AudioStream* s) const { SDL_DestroyAudioStream(s); }
};
struct SamplesFree {
    void operator()(Uint8* p) const { SDL_free(p); }
};
struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Members are released in reverse order: the frame buffer first, the sound
// stream last, so the device never plays from freed samples.
struct Player {
    std::unique_ptr<SDL_AudioStream, StreamFree> stream;
    std::unique_ptr<Uint8, SamplesFree> samples;
    std::unique_ptr<SDL_Texture, TextureFree> picture;
    std::ifstream movie;
    std::vector<Uint8> frame;
    i32 width = 0;
    i32 height = 0;
    i32 frames = 0; // movie frames, 0 without a movie
    i32 shown = -1; // the frame in the texture
    u32 length = 0; // sample frames of the sound
    u32 rate = 0;
    bool paused = false;
};

constexpr u64 kLargestSound = 64ull << 20;
constexpr i32 kMostFrames = 20000;
constexpr int kMovieRate = 15;

// Fills player from item and starts its sound; the error text, empty on success.
std::string load(Player& player, const Item& item, SDL_Renderer* renderer);
double position(const Player& player);
double duration(const Player& player);
// Brings the movie frame for the sound's position into the texture.
std::string show_frame(Player& player);
// Plays on from p seconds.
std::string seek(Player& player, double p);
// Pause, resume, or replay from the start once the sound has run out.
std::string pause_button(Player& player);

} // namespace ostrel_media
