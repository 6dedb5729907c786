/*
 * Runs the achievement triggers through the rcheevos runtime and keeps the record of those
 * reached. achievements_start() must come first: it sets up the shared g_engine, decides whether
 * this run may be recorded, loads the record and activates the triggers. Each achievements_frame()
 * then lets the runtime read work RAM through peek() and report through on_event(), which stamps
 * the unlock, rewrites the record and shows a card. An empty record_path is the sign that nothing
 * may be written; cards still appear, with the reason added.
 */
#include "runtime/tools/achievements.h"

#include <rcheevos/rc_error.h>
#include <rcheevos/rc_runtime.h>

#include <ctime>
#include <filesystem>

#include "runtime/core/config.h"
#include "runtime/core/files/files.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/devices/bup.h"
#include "runtime/host/notices.h"

// Neither game program defines achievements.
const SH2Achievement* const g_achievements = nullptr;
// With a count of 0, achievements_start() returns before it looks at any record and
// achievements_frame() does nothing.
const int g_nachievements = 0;

namespace {

// A record is a few kilobytes; anything far larger is not one.
constexpr size_t kRecordLimit = 16u << 20;

// State of the current run. definitions points at the caller's table without copying it, so the
// table must outlive the run; a trigger's id in the runtime is its index there.
struct Engine {
    rc_runtime_t runtime;
    bool runtime_ready = false;
    const SH2Achievement* definitions = nullptr;
    int definition_count = 0;
    std::string record_title;
    std::map<std::string, std::string> unlocked;
    std::string record_path;
    std::string not_recorded_reason;
};
Engine g_engine;
void (*g_show_card)(const char*, const char*) = host_notify;

std::string file_text() {
    auto [product, version] = bios_disc_id();
    return achievements_record::text(g_engine.definitions, g_engine.definition_count, product, version,
                                     g_engine.record_title, g_engine.unlocked);
}

void write_file() {
    sat_replace_file("achievements", g_engine.record_path, file_text());
}

// Work RAM as the engine addresses it: low work RAM from 0, high work RAM from 0x100000.
u32 read_memory(u32 address, u8* buffer, u32 count) {
    u32 read = 0;
    for (u32 i = 0; i < count; i++, address++) {
        // Bytes outside both ranges, or that cannot be read, are not counted in the result; those
        // outside read as 0.
        buffer[i] = 0;
        if (address < 0x100000) {
            if (sh2_mem_read(0x00200000 + address, buffer + i, 1)) read++;
        } else if (address < 0x200000) {
            // Engine address 0x100010 becomes 0x06000010; in the low range, 0x10 becomes
            // 0x00200010.
            if (sh2_mem_read(0x06000000 + (address - 0x100000), buffer + i, 1)) read++;
        }
    }
    return read;
}

// The engine's reads: up to four bytes, the first the lowest.
unsigned peek(unsigned address, unsigned num_bytes, void*) {
    u8 bytes[4] = {};
    // Keeps the read within the four-byte buffer.
    if (num_bytes > 4) num_bytes = 4;
    read_memory(address, bytes, num_bytes);
    unsigned value = 0;
    // Goes from the last byte down, so the first ends up lowest: bytes 34 12 (hex) give 0x1234.
    for (unsigned i = num_bytes; i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

void on_event(const rc_runtime_event_t* event) {
    if (event->type != RC_RUNTIME_EVENT_ACHIEVEMENT_TRIGGERED) return;
    // The id indexes the table below, so it is checked against the table's size first.
    if (event->id >= unsigned(g_engine.definition_count)) return;
    const SH2Achievement& a = g_engine.definitions[event->id];
    sat_note("achievement %s triggered", a.id);
    if (!g_engine.record_path.empty()) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        // The whole record is rewritten at once, so an unlock does not depend on the run ending
        // normally.
        g_engine.unlocked[a.id] = stamp;
        write_file();
    }
    std::string text = a.description;
    if (!g_engine.not_recorded_reason.empty()) {
        if (!text.empty()) text += '\n';
        text += "Not recorded (" + g_engine.not_recorded_reason + ")";
    }
    g_show_card(a.title, text.c_str());
}

// Why this run must not count, or empty.
std::string tool_reason() {
    // The first match wins, so a run with several of these options names just one of them on its
    // cards.
    if (g_cfg.save == "-") return "--save -";
    if (g_cfg.hooked) return "--hook";
    if (!g_cfg.writes.empty()) return "--write";
    if (!g_cfg.state_in.empty()) return "--state-in";
    if (!g_cfg.input.empty()) return "--input";
    if (g_cfg.agent >= 0) return "--agent";
    if (!g_cfg.cheats.empty()) return "--cheat";
    if (!g_cfg.virtual_input.empty()) return "--virtual-input";
    return "";
}

// Reads the record; its text, or empty when there is none. Sets the reason when it cannot be read.
std::string read_record() {
    FileRead f = file_read(g_engine.record_path, kRecordLimit);
    if (f.status == FileRead::missing) return "";
    // A record that loads but does not parse is treated like one that cannot be read.
    if (f.status == FileRead::loaded && achievements_record::parse(f.bytes, g_engine.unlocked))
        return f.bytes;
    sat_note("achievements: not recorded (%s cannot be read as a %s file)", g_engine.record_path.c_str(),
             achievements_record::kFormat);
    g_engine.not_recorded_reason = "achievements.json cannot be read";
    // Without a path write_file() is not reached, so the unreadable file stays as it is for the
    // user instead of being replaced by an empty record.
    g_engine.record_path.clear();
    // parse() stores pairs as it goes and may have added some before it failed.
    g_engine.unlocked.clear();
    return "";
}

} // namespace

std::string achievements_start(const SH2Achievement* table, int count, const char* title) {
    g_engine.record_title = title ? title : "";
    g_engine.unlocked.clear();
    g_engine.not_recorded_reason.clear();
    std::string save = bios_save_path();
    g_engine.record_path.clear();
    if (!save.empty()) {
        std::filesystem::path parent = std::filesystem::path(save).parent_path();
        g_engine.record_path = (parent / "achievements.json").string();
    }
    // A second start in one process must release the previous runtime before initialising it
    // again.
    if (g_engine.runtime_ready) rc_runtime_destroy(&g_engine.runtime);
    rc_runtime_init(&g_engine.runtime);
    g_engine.runtime_ready = true;
    g_engine.definitions = table;
    g_engine.definition_count = count;
    if (count == 0) return "";

    std::string old_text;
    std::string reason = tool_reason();
    if (!reason.empty()) {
        sat_note("achievements: not recorded (%s)", reason.c_str());
        g_engine.not_recorded_reason = reason;
        // Clearing the path also skips read_record(), so in such a run achievements already on
        // record can trigger and show their cards again.
        g_engine.record_path.clear();
    } else if (g_engine.record_path.empty()) {
        sat_note("achievements: not recorded (no user data directory)");
        g_engine.not_recorded_reason = "no user data directory";
    } else {
        old_text = read_record();
    }

    for (int i = 0; i < count; i++) {
        const SH2Achievement& a = table[i];
        int result = rc_runtime_activate_achievement(&g_engine.runtime, unsigned(i), a.trigger, nullptr, 0);
        // Returns before the record is written, so a refused trigger leaves the file untouched.
        if (result != 0)
            return std::string("achievement ") + a.id + ": " + rc_error_str(result) + ": " + a.trigger;
        // Already recorded achievements are activated first and then taken out: their triggers are
        // still checked for errors, but they cannot fire again and replace the first time stamp.
        if (g_engine.unlocked.count(a.id)) rc_runtime_deactivate_achievement(&g_engine.runtime, unsigned(i));
    }
    // Writes only when the text would change, for example when there was no file (old_text is
    // empty) or when the table or title differs from the one recorded.
    if (!g_engine.record_path.empty() && file_text() != old_text) write_file();
    return "";
}

void achievements_frame() {
    if (g_engine.definition_count == 0) return;
    rc_runtime_do_frame(&g_engine.runtime, on_event, peek, nullptr, nullptr);
}

void achievements_cards_for_tests(void (*fn)(const char*, const char*)) {
    g_show_card = fn ? fn : host_notify;
}
