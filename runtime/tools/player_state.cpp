#include "runtime/tools/player_state.h"

#include "runtime/host/notices.h"

// Save states are not in this build yet: everything answers "not available"
// and every request is refused with a notice.
namespace {
void refuse() { host_notify("Save states unavailable", "This build cannot save or load play yet."); }
}  // namespace

namespace player_state {
bool practising;
bool restoring;
bool serializing;
bool ilvo_variant;
bool resume_scene;
bool resume_combat;

namespace standin {
bool available = false;
bool can_capture = false;
bool front_end = false;
}  // namespace standin

bool available() { return standin::available; }
bool can_capture() { return standin::can_capture; }
bool occupied(int) { return false; }
bool request(int, int) {
    refuse();
    return false;
}
}  // namespace player_state

namespace practise {
int phase = 0;
bool repeat_section = true;

bool start(const Options&) {
    refuse();
    return false;
}
void cancel_wait() { phase = 0; }
bool front_end() { return player_state::standin::front_end; }
}  // namespace practise
