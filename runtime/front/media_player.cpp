/*
 * Loads a still picture, or a recording with an optional movie, into a Player and keeps the
 * picture in step with the sound. The sound stream is the clock: position derives the time from
 * the bytes still queued, and show_frame turns that time into a movie frame. load has to come
 * first, because it sets the rate, length and picture size the others calculate with. The first
 * start, seeking and replaying share queue_from, which refills the stream from a chosen sample
 * frame.
 */
#include "runtime/front/media_player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "runtime/core/log.h"

namespace ostrel_media {

namespace {

std::string with_suffix(const Item& item, const char* suffix) {
    return item.file.string() + suffix;
}

std::string sdl_error() {
    const char* e = SDL_GetError();
    return e && *e ? e : "SDL reported a failure without a reason.";
}

// Replaces what the stream holds with the sound from sample frame first to the end. A frame is 4
// bytes, so first 100 of length 1000 queues 3600 bytes from offset 400; first at or past the end
// queues nothing. position relies on the queue reaching to the end of the recording.
std::string queue_from(Player& p, u32 first) {
    first = std::min(first, p.length);
    if (!SDL_ClearAudioStream(p.stream.get())) return sdl_error();
    if (first < p.length && !SDL_PutAudioStreamData(p.stream.get(), p.samples.get() + u64(first) * 4,
                                                    int(u64(p.length - first) * 4)))
        return sdl_error();
    // Flushing tells SDL that no more input follows, so samples held back for resampling are
    // played too.
    if (!SDL_FlushAudioStream(p.stream.get())) return sdl_error();
    return {};
}

std::string load_still(Player& p, const Item& item, SDL_Renderer* renderer) {
    std::string path = with_suffix(item, ".bmp");
    SDL_Surface* still = SDL_LoadBMP(path.c_str());
    if (!still || still->w != item.width || still->h != item.height) {
        sat_note("media library: %s: %s", path.c_str(),
                 still ? "another size than the index says" : SDL_GetError());
        SDL_DestroySurface(still);
        return "Missing or incomplete artwork.";
    }
    p.picture.reset(SDL_CreateTextureFromSurface(renderer, still));
    SDL_DestroySurface(still);
    if (!p.picture) return sdl_error();
    SDL_SetTextureScaleMode(p.picture.get(), SDL_SCALEMODE_NEAREST);
    return {};
}

std::string load_movie(Player& p, const Item& item, SDL_Renderer* renderer) {
    std::string path = with_suffix(item, ".yuv");
    u64 frame_size = u64(item.width) * u64(item.height) * 3 / 2;
    std::error_code ec;
    u64 size = std::filesystem::file_size(path, ec);
    p.movie.open(path, std::ios::binary);
    // ec is tested first because size holds no real length after a failure.
    if (ec || !p.movie || size < 1 || size % frame_size || size / frame_size > u64(kMostFrames))
        return "Missing or incomplete movie frames.";
    p.frame.resize(size_t(frame_size));
    p.frames = i32(size / frame_size);
    // load_sound has set length and rate by now. 150 frames at 15 a second last 10 s, so the sound
    // may last from 9.9 to 10.1 s.
    if (std::fabs(double(p.frames) / kMovieRate - double(p.length) / p.rate) > 0.1)
        return "Movie and audio durations differ.";
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_FORMAT_NUMBER, SDL_PIXELFORMAT_IYUV);
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_ACCESS_NUMBER, SDL_TEXTUREACCESS_STREAMING);
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_COLORSPACE_NUMBER, SDL_COLORSPACE_JPEG);
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_WIDTH_NUMBER, item.width);
    SDL_SetNumberProperty(props, SDL_PROP_TEXTURE_CREATE_HEIGHT_NUMBER, item.height);
    p.picture.reset(SDL_CreateTextureWithProperties(renderer, props));
    SDL_DestroyProperties(props);
    if (!p.picture) return sdl_error();
    SDL_SetTextureScaleMode(p.picture.get(), SDL_SCALEMODE_NEAREST);
    return {};
}

std::string load_sound(Player& p, const Item& item, SDL_Renderer* renderer) {
    std::string path = with_suffix(item, ".wav");
    std::error_code ec;
    u64 size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > kLargestSound) return "Missing or oversized recording.";
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return sdl_error();
    // The player owns the samples from here on, so the error returns below do not leak them.
    p.samples.reset(data);
    if (spec.channels != 2 || spec.format != SDL_AUDIO_S16LE || spec.freq < 1 || bytes == 0 || bytes % 4)
        return "Invalid stereo recording.";
    p.length = bytes / 4;
    p.rate = u32(spec.freq);
    p.stream.reset(SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr));
    if (!p.stream) return sdl_error();
    if (item.width != 0) {
        std::string error = load_movie(p, item, renderer);
        if (!error.empty()) return error;
    }
    std::string error = queue_from(p, 0);
    if (!error.empty()) return error;
    // The device stream opens paused, so playback begins with the whole sound already queued.
    if (!SDL_ResumeAudioStreamDevice(p.stream.get())) return sdl_error();
    return {};
}

} // namespace

std::string load(Player& p, const Item& item, SDL_Renderer* renderer) {
    p.width = item.width;
    p.height = item.height;
    return item.still ? load_still(p, item, renderer) : load_sound(p, item, renderer);
}

double position(const Player& p) {
    if (!p.stream || p.rate == 0) return 0;
    int queued = SDL_GetAudioStreamQueued(p.stream.get());
    // With 441000 sample frames at 44100 Hz and 352800 bytes queued, 88200 frames are left and the
    // position is 8 s. A failed query counts as nothing left, which reads as the end.
    u64 left = queued < 0 ? 0 : u64(queued) / 4;
    u64 played = left >= p.length ? 0 : p.length - left;
    return double(played) / p.rate;
}

double duration(const Player& p) {
    return p.rate ? double(p.length) / p.rate : 0;
}

std::string show_frame(Player& p) {
    if (p.frames <= 0 || !p.picture) return {};
    // At 2.5 s the target is frame 37; the cap holds the last frame when the sound outlasts the
    // movie.
    i32 target = std::min<i64>(p.frames - 1, i64(position(p) * kMovieRate));
    if (target == p.shown) return {};
    // In steady playback the file already stands at the next frame, so a seek is needed just for a
    // jump. clear comes first because seekg fails while the fail bit is set.
    if (target != p.shown + 1) {
        p.movie.clear();
        p.movie.seekg(std::streamoff(u64(target) * p.frame.size()));
    }
    if (!p.movie.read(reinterpret_cast<char*>(p.frame.data()), std::streamsize(p.frame.size()))) {
        sat_note("media library: movie frame %d could not be read", target);
        return "Movie read failed.";
    }
    const Uint8* y = p.frame.data();
    // The full-size Y plane is followed by U and V at a quarter each: for 320 x 240, U starts at
    // 76800, V at 96000, and the frame ends at 115200.
    const Uint8* u = y + size_t(p.width) * size_t(p.height);
    const Uint8* v = u + size_t(p.width) * size_t(p.height) / 4;
    if (!SDL_UpdateYUVTexture(p.picture.get(), nullptr, y, p.width, u, p.width / 2, v, p.width / 2))
        return sdl_error();
    p.shown = target;
    return {};
}

// Leaves the paused flag and the device state alone, so a paused recording stays paused at its new
// place. 2.5 s at 44100 Hz becomes sample frame 110250.
std::string seek(Player& p, double to) {
    to = std::clamp(to, 0.0, duration(p));
    return queue_from(p, u32(to * p.rate));
}

std::string pause_button(Player& p) {
    if (position(p) >= duration(p)) p.paused = true;
    if (position(p) >= duration(p)) {
        std::string error = queue_from(p, 0);
        if (!error.empty()) return error;
    }
    bool was_paused = p.paused;
    p.paused = !p.paused;
    if (!(was_paused ? SDL_ResumeAudioStreamDevice(p.stream.get())
                     : SDL_PauseAudioStreamDevice(p.stream.get())))
        return sdl_error();
    return {};
}

} // namespace ostrel_media
