// Host audio: the sound chip's 16-bit stereo 44,100 Hz output queued on an SDL
// stream, kept at most a quarter second deep and primed with silence when dry.
#pragma once
#include "runtime/core/types.h"

// Opens the stream on the default playback device; false without a window
// (headless runs have no sound) or when SDL cannot open it.
bool host_audio_open();
// Queues count stereo frames of interleaved signed 16-bit samples (left, right).
void host_audio_push(const i16* frames, int count);
// Prints the stream's counters at the stop.
void host_audio_report();
// Throws away what the stream has queued (after a save state is loaded).
void host_audio_clear();

struct HostAudioCounters {
    i32 empty = 0;   // chunks that found the queue empty
    i32 dropped = 0; // chunks thrown away because the queue was full
};
HostAudioCounters host_audio_counters();

struct SDL_AudioStream;
// The open stream, or null.
SDL_AudioStream* host_audio_stream();
