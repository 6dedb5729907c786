// Screenshots: a composed picture as a PNG file.
#pragma once
#include <string>

struct Frame;

// An 8-bit RGB PNG of the frame at path, written under a temporary name and
// renamed into place, so that no half-written file carries the name. A failure
// is noted in the log.
void write_png(const std::string& path, const Frame& frame);
