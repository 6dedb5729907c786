// Screenshots and movies: composed pictures as PNG files, and a run recorded
// through the ffmpeg program with its sound.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "runtime/core/types.h"

struct Frame;

// An 8-bit RGB PNG of the frame at path (stored, uncompressed deflate blocks),
// written under a temporary name of its own and renamed into place, so that no
// half-written file carries the name, also while another program writes a
// picture of the same name (the later of the two gives way). True when this
// picture is at the name; a failure is noted in the log, and refusal (when
// given) then holds a sentence for the window saying why.
bool write_png(const std::string& path, const Frame& frame, std::string* refusal = nullptr);
// The PNG file's bytes, as write_png writes them.
std::vector<u8> png_bytes(const Frame& frame);

// True when "--video" names a movie (whether or not the encoder runs yet).
bool movie_on();
// The sound file of the recording: the "--wav" name, else the movie's + ".wav".
std::string movie_wav();
// Records one presented frame; the first one fixes the movie's size. An
// encoder that takes nothing of a frame for 30 s, or for a second once a stop
// signal came, is ended with its group, with a line naming the picture and the
// sound, which stay: the recording ends there, and nothing is joined.
void movie_frame(const Frame& frame);
// Ends the recording and joins picture and sound into the movie file. An
// ffmpeg run that leaves its file as it is for 30 s is ended, with a line
// naming the picture and the sound, which stay.
void movie_finish();
// For tests: the 30 s above (both of them).
void movie_set_patience(std::chrono::milliseconds patience);
