#include "runtime/host/notices.h"

#include <deque>

namespace {
// Main thread only.
std::deque<Notice> notices;
u64 notice_until = 0;  // the front notice's end; 0 until it is first shown
}  // namespace

void host_notify(const char* title, const char* text) {
    notices.push_back({title ? title : "", text ? text : ""});
}

const Notice* notice_shown(u64 now) {
    if (notices.empty()) return nullptr;
    if (notice_until == 0) {
        notice_until = now + kNoticeNs;
        return &notices.front();
    }
    if (now >= notice_until) {
        notices.pop_front();
        notice_until = 0;
        if (notices.empty()) return nullptr;
        notice_until = now + kNoticeNs;
    }
    return &notices.front();
}
