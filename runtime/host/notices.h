// Short on-screen messages, shown one at a time for four seconds each.
#pragma once
#include <string>
#include "runtime/core/types.h"

struct Notice {
    std::string title;
    std::string text;  // may hold line feeds, drawn as separate lines
};

inline constexpr u64 kNoticeNs = 4'000'000'000;

// Queues a copy of both texts behind the notices already waiting.
void host_notify(const char* title, const char* text);

// For the frame drawing, with now from the host's steady clock (ns): the notice
// to show in this picture, or null. A notice's time starts when it is first
// shown, so one queued while nothing is drawn still gets its full time.
const Notice* notice_shown(u64 now);
