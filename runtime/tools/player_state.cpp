#include "runtime/tools/player_state.h"

#include "runtime/core/memory.h"
#include "runtime/host/notices.h"
#include "runtime/host/present.h"

// Player save slots and practise are not in this build yet: the menu's
// questions answer "not available" and every request is refused with a notice.
// The shared request fields are here already, because the save-state poll
// serves and times out whatever request is pending.
namespace {
constexpr u32 kGameMainLoop = 0x06007A84;
constexpr u32 kStageNumber = 0x06090114;

void refuse() {
    host_notify("Save states unavailable", "This build cannot save or load play yet.");
}
} // namespace

namespace player_state {
bool practising;
bool restoring;
bool serializing;
bool ilvo_variant;
bool resume_scene;
bool resume_combat;
int pending;
void (*capture)();
i32 served_slot;
u64 request_vblank;
std::vector<u8> slot_state;
std::vector<u8> practise_point;
std::vector<u8> run_state;

namespace standin {
bool available = false;
bool can_capture = false;
bool front_end = false;
} // namespace standin

bool available() {
    return standin::available;
}
bool can_capture() {
    return standin::can_capture;
}
bool occupied(int) {
    return false;
}
bool request(int, int) {
    refuse();
    return false;
}
u32 resume_game() {
    restoring = false;
    pending = 0;
    resume_scene = true;
    resume_combat = true;
    host_restored();
    return kGameMainLoop;
}
} // namespace player_state

namespace practise {
int phase = 0;
bool repeat_section = true;
bool practise_restart;
u32 section_stage;
u64 stage_started_at;

bool start(const Options&) {
    refuse();
    return false;
}
void cancel_wait() {
    phase = 0;
}
bool front_end() {
    return player_state::standin::front_end;
}
u32 stage_number() {
    return rt::ld32(kStageNumber);
}
} // namespace practise
