// Player save slots: numbered save points kept as files beside the backup
// memory, taken at the game's safe point and loaded through the save-state
// poll. A slot file is a signature line, the CRC-32 of the dump (little-endian)
// and the dump itself.
#include "runtime/tools/player_state.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "runtime/core/config.h"
#include "runtime/core/data_dir.h"
#include "runtime/core/files/files.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/bup.h"
#include "runtime/devices/smpc.h"
#include "runtime/host/game_options.h"
#include "runtime/host/notices.h"
#include "runtime/host/present.h"
#include "runtime/tools/game_memory.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/roster.h"

namespace {
constexpr int kSlots = 100;
constexpr const char* kSlotRefused = "The slot is empty, damaged or incompatible.";
// Far above any dump of this machine, so that a huge file is refused unread.
constexpr size_t kLargestSlotFile = size_t(64) << 20;

// Set when a slot load resumes the game; apart from the test helper nothing here clears it, so
// protect_scores() holds for the rest of the process.
bool slot_loaded;

// Appends the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void put_le32(std::string& out, u32 v) {
    for (int i = 0; i < 4; i++)
        out.push_back(char(v >> (8 * i)));
}
u32 get_le32(const char* at) {
    u32 v = 0;
    // The u8 cast matters where char is signed: a byte of 0x80 or more would otherwise sign-extend
    // over the higher bytes.
    for (int i = 0; i < 4; i++)
        v |= u32(u8(at[i])) << (8 * i);
    return v;
}

std::string edition() {
    using player_state::ilvo_variant;
    if (!roster::arcade) return ilvo_variant ? "saturn-ilvo" : "saturn";
    if (!enhanced::active) return ilvo_variant ? "stv-ilvo" : "stv";
    std::string name = "enhanced";
    // One digit per rule in this order, so single_step and saturn_music alone give
    // "enhanced10010"; reordering the list would change which slots match.
    for (bool rule : {enhanced::single_step, enhanced::cap_bonus, enhanced::extend_stock,
                      enhanced::saturn_music, enhanced::saturn_bullets})
        name += rule ? '1' : '0';
    return name;
}

// The folder name differs from the signature's edition in the Enhanced
// Edition, whose rule digits only make its slots incompatible.
std::string edition_folder() {
    return roster::arcade && enhanced::active ? "enhanced" : edition();
}

// Fills slot_state only after every check has passed, so a refused file leaves the previous
// contents alone.
bool read_slot(int slot) {
    std::string path = player_state::slot_path(slot);
    if (path.empty()) return false;
    FileRead file = file_read(path, kLargestSlotFile);
    if (file.status != FileRead::loaded) return false;
    const std::string head = player_state::signature();
    const std::string& bytes = file.bytes;
    // The file must hold the signature, four CRC bytes and at least one byte of dump. Testing the
    // size here also keeps the CRC read below inside the buffer.
    if (bytes.size() <= head.size() + 4 || std::string_view(bytes).substr(0, head.size()) != head)
        return false;
    u32 stored = get_le32(bytes.data() + head.size());
    const size_t at = head.size() + 4;
    const u8* dump = reinterpret_cast<const u8*>(bytes.data()) + at;
    if (sh2_crc32(dump, bytes.size() - at, 0) != stored) return false;
    player_state::slot_state.assign(dump, dump + (bytes.size() - at));
    return true;
}

// The caller keeps serializing set around this call. A missing data folder comes back as
// not_written, so the player sees the same notice as for a failed write.
FileReplace write_slot(int slot) {
    std::vector<u8> dump_bytes;
    dump(dump_bytes);
    std::string path = player_state::slot_path(slot);
    if (path.empty()) return FileReplace::not_written;
    std::string bytes = player_state::signature();
    put_le32(bytes, sh2_crc32(dump_bytes.data(), dump_bytes.size(), 0));
    bytes.append(reinterpret_cast<const char*>(dump_bytes.data()), dump_bytes.size());
    return file_replace(path, bytes);
}

bool refused_everywhere() {
    return g_cfg.sync >= 0 || g_cfg.realtime || ostrel_replay::mode != 0;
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

bool available() {
    return !refused_everywhere();
}

bool can_capture() {
    // The word spans the mode byte and the sub-mode byte after it: 0x0602 is mode 6, sub-mode 2.
    u32 mode = rt::ld16(game_memory().mode);
    return mode == 0x0602 || (!roster::arcade && mode == 0x0702);
}

std::string slot_path(int slot) {
    std::filesystem::path folder;
    // With a save path of "game.bup", slot 7 of the plain Saturn edition lives at
    // game.bup.states/saturn/slot-7.oqs. An empty path or "-" falls back to the data folder.
    if (!g_cfg.save.empty() && g_cfg.save != "-") {
        folder = g_cfg.save + ".states";
    } else {
        std::string data = sat_data_dir();
        if (data.empty()) return {};
        folder = std::filesystem::path(data) / "OstrelQuindle" / "states";
    }
    return (folder / edition_folder() / ("slot-" + std::to_string(slot) + ".oqs")).string();
}

// read_slot() compares this as a prefix, so the closing newline keeps a longer format identity
// that merely begins with this one from matching.
std::string signature() {
    // The format identity keeps out a dump whose parts this build reads in
    // another layout: such a slot is refused with a notice, never half-loaded.
    return "OQSTATE/1/" + edition() + "/8/8/" + state_format_id(state_parts()) + "\n";
}

bool occupied(int slot) {
    std::string path = slot_path(slot);
    // The error_code form does not throw: a path that cannot be examined counts as empty. The
    // contents are not looked at until a load is requested.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Phase 1 is included because the walk through the front end begins before practising is set.
bool protect_scores() {
    return practising || slot_loaded || practise::phase == 1;
}

void notice(const std::string& title, const char* text) {
    sat_note("%s %s", title.c_str(), text);
    if (!g_cfg.headless) host_notify(title.c_str(), text);
}

// Only records the request: a save or practise point then waits in capture, while a load, retry or
// finish waits in pending for the poll. One request is held at a time, so a second is refused
// until pending returns to 0.
bool request(int action, int slot) {
    if (refused_everywhere() || slot < 0 || slot >= kSlots || pending != 0) return false;
    if (action < save || action > finish_practise) return false;
    bool practise_action = action == retry_point || action == finish_practise;
    // Retry and finish need a practise session, and the other three actions need none; saving a
    // slot while practising is therefore refused.
    if (practise_action != practising) return false;
    if (practise::phase == 1 && !practising) return false;
    // While the stage is starting or the boss is sought, there is no finished practise point yet,
    // so only leaving practise is accepted.
    if (action != finish_practise && (practise::phase == 2 || practise::phase == 3)) return false;
    served_slot = slot;
    // The file is read now, so a bad slot is refused before anything is pending and the later load
    // works from slot_state alone.
    if (action == load && !read_slot(slot)) {
        notice("Could not load slot " + std::to_string(slot), kSlotRefused);
        return false;
    }
    if (action == save || action == practise_here) {
        if (!can_capture()) {
            notice("Start a stage first", "You can capture a point during gameplay.");
            return false;
        }
        capture = capture_here;
    }
    // Finishing can be asked for while stage_ready or seek_boss still waits in capture; dropping
    // it keeps that step from running on.
    if (practise_action) capture = nullptr;
    request_vblank = sat_vblanks();
    pending = action;
    return true;
}

// An early return leaves capture and pending untouched, so the attempt is repeated at the next
// safe point until the machine can be dumped.
void capture_here() {
    if (sat_in_interrupt() || !player_slave_parked() || !can_capture()) return;
    capture = nullptr;
    int action = pending;
    pending = 0;
    serializing = true;
    if (action == practise_here) {
        dump(practise_point);
        practising = true;
        practise::mark_section();
        notice("Practise mode", "Open Practise to retry this point.");
    } else if (action == save) {
        const FileReplace written = write_slot(served_slot);
        if (written == FileReplace::replaced)
            notice("Saved to slot " + std::to_string(served_slot), "");
        else if (written == FileReplace::not_flushed)
            notice("Saved to slot " + std::to_string(served_slot),
                   "It is in place, but cannot be flushed to the disk.");
        else
            notice("Could not save state", "Check free space and write access.");
    }
    serializing = false;
}

SlotCheck check_slot() {
    // A busy slave CPU postpones the check unless it is parked; pending stays set, so the load is
    // still waiting afterwards.
    if (state_slave_busy() && !player_slave_parked()) return SlotCheck::wait;
    // A slot whose part is shorter or longer than this build reads (a layout
    // changed without its version) gets past the signature; tried now, it is
    // refused while the run can still go on as it was.
    serializing = true;
    bool loads = true;
    try {
        check_or_throw(slot_state.data(), slot_state.size());
    } catch (const StateError&) {
        loads = false;
    }
    serializing = false;
    if (loads) return SlotCheck::loads;
    // The request ends here, which lets request() accept another one.
    pending = 0;
    slot_state.clear();
    notice("Could not load slot " + std::to_string(served_slot), kSlotRefused);
    return SlotCheck::refused;
}

u32 resume_game() {
    if (pending == finish_practise) {
        practising = false;
        practise_point.clear();
        // begin_stage() dumps the run only when this is empty, so clearing it makes the next
        // practise session remember the run as it is then.
        run_state.clear();
        practise::phase = 0;
        capture = nullptr;
        notice("Returned to your run", "");
    } else if (practise::practise_restart) {
        // Must be tested before retry_point: practise::start() asks for new options through a
        // retry_point request, which would otherwise just restart the old section.
        practise::practise_restart = false;
        practise::phase = 1;
        // run_state is still filled at this point, so begin_stage() keeps the original run rather
        // than dumping the practised one.
        capture = practise::begin_stage;
    } else if (pending == retry_point) {
        notice("Practise point restarted", "");
    } else {
        slot_loaded = true;
        slot_state.clear();
        notice("Loaded slot " + std::to_string(served_slot), "High scores are kept for this session only.");
    }
    // Cleared after the branches, which read it to tell the kinds of load apart.
    pending = 0;
    restoring = false;
    resume_combat = true;
    resume_scene = true;
    host_restored();
    return game_memory().main_loop;
}

void attach() {
    BiosLinks bios;
    bios.protect_scores = protect_scores;
    bios_set_links(bios);
    // The current pad links are fetched, changed in two members and set back, so the others keep
    // their values.
    SmpcLinks pads = smpc_links();
    // phase is a plain variable, so the lambda reads its value at each call instead of fixing the
    // one at attach time.
    pads.practise_phase = [] { return practise::phase; };
    pads.practise_buttons = practise::start_buttons;
    smpc_set_links(pads);
    practise::attach_hooks();
}
} // namespace player_state

// Chosen anew on every call, so the addresses follow roster::arcade.
const GameMemory& game_memory() {
    return roster::arcade ? kArcadeMemory : kSaturnMemory;
}

namespace player_state_test {
void forget_loaded_slot() {
    slot_loaded = false;
}
} // namespace player_state_test
