// The BIOS backup library over a map of named saves. Entries (bup_call index):
//   256 Init  1 SelPart  2 Format  3 Stat  4 Write  5 Read  6 Delete  7 Dir
//   8 Verify  9 GetDate  10 SetDate
// Device 0 is the internal memory; no cartridge or other device exists. A save
// of n data bytes takes (n + 87) / 58 of the 510 free 64-byte blocks.
#include "runtime/devices/bup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/core/config.h"
#include "runtime/core/data_dir.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/files/files.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/video/roster.h"

namespace {

constexpr u32 kFreeBlocks = 510;
// Far more than the 510 blocks of saves can take: a larger file is damaged.
constexpr size_t kMaxFileBytes = 16 << 20;

struct BupFile {
    std::string comment;
    u8 language = 0;
    u32 date = 0;
    std::vector<u8> data;
};

struct Backup {
    std::map<std::string, BupFile> saves;
    bool loaded = false;
    bool dirty = false;
    // The file could be neither read whole nor set aside: never written over.
    bool held_back = false;
    std::string path;
    std::string product, version;
};
Backup g_bup;
BiosLinks g_links;

u32 blocks(size_t size) { return u32((size + 87) / 58); }

void put_le32(std::vector<u8>& out, u32 v) {
    for (int i = 0; i < 4; i++) out.push_back(u8(v >> (8 * i)));
}
u32 le32(const u8* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }

std::string fixed_text(const u8* p, size_t n) {
    size_t len = 0;
    while (len < n && p[len]) len++;
    return std::string(reinterpret_cast<const char*>(p), len);
}

std::string ip_field(const u8* ip, size_t offset, size_t length) {
    std::string s(reinterpret_cast<const char*>(ip + offset), length);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    for (char& c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '.') c = '_';
    }
    return s;
}

struct Parsed {
    std::map<std::string, BupFile> saves;
    size_t held = 0;  // records read before any damage
    bool damaged = false;
};

Parsed parse(const std::vector<u8>& bytes) {
    Parsed p;
    size_t at = 0;
    while (bytes.size() - at >= 32) {
        const u8* r = bytes.data() + at;
        u32 n = le32(r + 28);
        if (n > kBupMaxData || n > bytes.size() - at - 32) {
            p.damaged = true;
            break;
        }
        BupFile f;
        f.comment = fixed_text(r + 12, 11);
        f.language = r[23];
        f.date = le32(r + 24);
        f.data.assign(r + 32, r + 32 + n);
        p.saves[fixed_text(r, 12)] = std::move(f);
        p.held++;
        at += 32 + n;
    }
    // The writer never leaves a fragment shorter than a record's head.
    if (at != bytes.size()) p.damaged = true;
    return p;
}

std::vector<u8> bup_bytes() {
    std::vector<u8> out;
    for (const auto& [name, f] : g_bup.saves) {
        u8 head[23] = {};
        std::memcpy(head, name.data(), std::min<size_t>(name.size(), 12));
        std::memcpy(head + 12, f.comment.data(), std::min<size_t>(f.comment.size(), 11));
        out.insert(out.end(), head, head + 23);
        out.push_back(f.language);
        put_le32(out, f.date);
        put_le32(out, u32(f.data.size()));
        out.insert(out.end(), f.data.begin(), f.data.end());
    }
    return out;
}

// Moves a file that was not read whole out of the way of the next save, to
// path + ".damaged" or, when an earlier copy holds that name, ".damaged-2" and
// on; the rename never replaces anything. The new name, or empty when none.
std::string set_aside(const std::string& path) {
    for (int n = 1; n <= 100; n++) {
        std::string aside = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        // File systems without the no-replace rename: a link fails as well when the name is taken.
        if (errno != EINVAL && errno != ENOSYS) return {};
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

void bup_load() {
    if (g_bup.loaded) return;
    g_bup.loaded = true;
    if (g_bup.path.empty()) return;
    FileRead file = file_read(g_bup.path, kMaxFileBytes);
    if (file.status == FileRead::missing) return;
    std::string damage;
    size_t held = 0;
    if (file.status == FileRead::loaded) {
        Parsed p = parse(std::vector<u8>(file.bytes.begin(), file.bytes.end()));
        for (auto& [name, f] : p.saves)
            g_bup.saves[name] = std::move(f);
        if (!p.damaged) return;
        held = p.held;
    }
    const char* path = g_bup.path.c_str();
    // Only a regular file is moved: a device, a FIFO or a folder in its place
    // is the player's own doing, and stays where it is.
    struct stat st;
    bool regular = ::lstat(path, &st) == 0 && S_ISREG(st.st_mode);
    std::string aside = regular ? set_aside(g_bup.path) : std::string();
    if (aside.empty()) {
        g_bup.held_back = true;
        if (file.status == FileRead::loaded)
            sat_note(
                "backup memory: %s is damaged after %zu saves and cannot be set aside, so it is not written "
                "over; saves last for this run alone",
                path, held);
        else if (!regular)
            sat_note(
                "backup memory: %s cannot be read (%s), so it is not written over; saves last for this run "
                "alone",
                path, file.why.c_str());
        else
            sat_note(
                "backup memory: %s cannot be read (%s) nor set aside, so it is not written over; saves last "
                "for this run alone",
                path, file.why.c_str());
        return;
    }
    // What was read goes back under the file's name at the next save point.
    g_bup.dirty = !g_bup.saves.empty();
    if (file.status == FileRead::loaded) {
        sat_note(
            "backup memory: %s is damaged after %zu saves; it is kept as %s and the saves before the damage "
            "are used",
            path, held, aside.c_str());
    } else {
        sat_note("backup memory: %s cannot be read (%s); it is kept as %s and the saves start empty", path,
                 file.why.c_str(), aside.c_str());
    }
}

// Names and comments as the game wrote them: bytes up to a zero, at most max.
std::string read_text(u32 address, u32 max) {
    std::string s;
    for (u32 i = 0; i < max; i++) {
        u8 c = u8(rt::ld8(address + i));
        if (!c) break;
        s.push_back(char(c));
    }
    return s;
}

void store_bytes(u32 address, const u8* p, size_t n) {
    for (size_t i = 0; i < n; i++) st8(address + u32(i), p[i]);
}
void store32(u32 address, u32 v) {
    for (int i = 0; i < 4; i++) st8(address + u32(i), v >> (24 - 8 * i));
}
void store16(u32 address, u32 v) {
    st8(address, v >> 8);
    st8(address + 1, v);
}

// The write's cost in peripheral clocks, spent from the caller's poll budget.
void charge_write(SH2Context& ctx, u32 size, bool replacing) {
    u64 b = blocks(size);
    u64 clocks = b * b * 42 / 5 + u64(size) * 74 + (replacing ? 171900 : 123000);
    u64 ns = onchip_phi_ns(clocks);
    for (u64 t = ns / 400; t > 0; t--)
        if (ctx.poll_budget-- <= 0) sh2_poll(ctx);
}

const u8 kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
bool leap(u32 year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
u32 days_in(u32 year, u32 month) {
    static const u8* md = kMonthDays;
    return month == 2 && leap(year) ? 29 : md[month - 1];
}

const char* const kNames[11] = {"?",    "SelPart", "Format", "Stat",   "Write",  "Read",
                                "Delete", "Dir",   "Verify", "GetDate", "SetDate"};

}  // namespace

void bios_set_links(const BiosLinks& links) { g_links = links; }

u32 bup_minutes(u32 year, u32 month, u32 day, u32 hour, u32 minute) {
    u64 days = 0;
    for (u32 y = 1980; y < 1980 + year; y++) days += leap(y) ? 366 : 365;
    u32 m = month > 12 ? 13 : month;
    for (u32 k = 1; k < m; k++) days += k <= 12 ? days_in(1980 + year, k) : 0;
    days += day ? day - 1 : 0;
    return u32((days * 24 + hour) * 60 + minute);
}

BupDate bup_date(u32 minutes) {
    BupDate d{};
    d.minute = minutes % 60;
    d.hour = minutes / 60 % 24;
    u32 days = minutes / 1440;
    d.weekday = (days + 2) % 7;  // 1980-01-01 was a Tuesday
    u32 year = 1980;
    while (days >= (leap(year) ? 366u : 365u)) days -= leap(year++) ? 366 : 365;
    u32 month = 1;
    while (days >= days_in(year, month)) days -= days_in(year, month++);
    d.year = year - 1980;
    d.month = month;
    d.day = days + 1;
    return d;
}

void bios_select_save(const u8* ip) {
    g_bup.saves.clear();
    g_bup.loaded = g_bup.dirty = g_bup.held_back = false;
    g_bup.product = ip_field(ip, 32, 10);
    g_bup.version = ip_field(ip, 42, 6);
    if (!g_cfg.save.empty()) {
        g_bup.path = g_cfg.save == "-" ? std::string() : g_cfg.save;
    } else {
        std::string dir = sat_data_dir();
        g_bup.path = dir.empty() ? std::string()
                                 : dir + "/vessner/" + g_bup.product + "_" + g_bup.version + "/backup.bin";
    }
    if (g_bup.path.empty())
        sat_note("backup memory: kept for this run alone");
    else
        sat_note("backup memory: %s", g_bup.path.c_str());
}

void bios_save() {
    // In the arcade program the scores live in the cabinet memory, whose own
    // writer holds them back; the backup memory is written even then.
    if (!roster::arcade && g_links.protect_scores && g_links.protect_scores()) return;
    if (!g_bup.dirty || g_bup.path.empty() || g_bup.held_back) return;
    std::vector<u8> bytes = bup_bytes();
    // The change stays pending until the file is in place, so a full disk costs
    // no save: the next save point or the stop tries again.
    if (sat_replace_file("backup memory", g_bup.path,
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        g_bup.dirty = false;
}

std::vector<u8> bios_backup() {
    bup_load();
    return bup_bytes();
}

bool bios_backup_install(const std::vector<u8>& bytes, const std::string& from) {
    if (g_bup.loaded) return false;
    // Received bytes are checked whole before any of them can reach the game:
    // a damaged record or more saves than the memory holds refuses them all.
    Parsed p = parse(bytes);
    u64 used = 0;
    for (const auto& [name, f] : p.saves) used += blocks(f.data.size());
    if (p.damaged || used > kFreeBlocks) {
        sat_note("backup memory: the saves from %s are not a sound backup; none are taken", from.c_str());
        return false;
    }
    g_bup.loaded = true;
    g_bup.dirty = false;
    g_bup.path.clear();
    g_bup.saves = std::move(p.saves);
    size_t n = g_bup.saves.size();
    sat_note("backup memory: %zu %s from %s, kept for this run alone", n, n == 1 ? "save" : "saves", from.c_str());
    return true;
}

bool bios_save_held(const std::string& name) {
    bup_load();
    return g_bup.saves.count(name) != 0;
}

std::string bios_product(const u8* ip) { return ip_field(ip, 32, 10) + "_" + ip_field(ip, 42, 6); }
std::pair<std::string, std::string> bios_disc_id() { return {g_bup.product, g_bup.version}; }
std::string bios_save_path() { return g_bup.path; }

void bup_call(SH2Context& ctx, u32 index) {
    bup_load();
    u32 r4 = ctx.r[4], r5 = ctx.r[5], r6 = ctx.r[6], r7 = ctx.r[7];
    sat_trace("BUP_%s(%08X, %08X, %08X, %08X)", index == 256 ? "Init" : index <= 10 ? kNames[index] : "?", r4, r5,
              r6, r7);
    switch (index) {
    case 256:
        for (u32 i = 0; i < 6; i++) store16(r6 + 2 * i, i < 2 ? 1 : 0);
        st32(0x06000354, 0x06000A00);
        return;
    case 1:
    case 2:
        ctx.r[0] = r4 == 0 ? 0 : 1;
        return;
    case 3: {
        if (r4 != 0) {
            ctx.r[0] = 1;
            return;
        }
        u32 used = 0;
        for (const auto& [name, f] : g_bup.saves) used += blocks(f.data.size());
        // Past the 510 blocks nothing is free (rather than a wrapped count).
        u32 free_blocks = used >= kFreeBlocks ? 0 : kFreeBlocks - used;
        u32 per = blocks(r5);
        const u32 table[6] = {0x8000, 512, 64, free_blocks ? free_blocks * 58 - 30 : 0, free_blocks,
                              per ? free_blocks / per : 0};
        for (u32 i = 0; i < 6; i++) store32(r6 + 4 * i, table[i]);
        ctx.r[0] = 0;
        return;
    }
    case 4: {
        std::string name = read_text(r5, 11);
        auto it = g_bup.saves.find(name);
        bool exists = it != g_bup.saves.end();
        if (exists && r7 != 0) {
            ctx.r[0] = 6;
            return;
        }
        u32 size = rt::ld32(r5 + 28);
        // The file reader drops a save this large and every save after it, so
        // it is never taken in: "not enough memory".
        if (size > kBupMaxData) {
            sat_note("BUP: %s (%u bytes) is larger than a save can be; not written", name.c_str(), size);
            ctx.r[0] = 4;
            return;
        }
        BupFile f;
        f.comment = read_text(r5 + 12, 10);
        f.language = u8(rt::ld8(r5 + 23));
        f.date = rt::ld32(r5 + 24);
        f.data.resize(size);
        for (u32 i = 0; i < size; i++) f.data[i] = u8(rt::ld8(r6 + i));
        charge_write(ctx, size, exists);
        g_bup.saves[name] = std::move(f);
        sat_note("BUP: wrote %s (%u bytes)", name.c_str(), size);
        g_bup.dirty = true;
        bios_save();
        ctx.r[0] = 0;
        return;
    }
    case 5: {
        auto it = g_bup.saves.find(read_text(r5, 11));
        if (r4 != 0 || it == g_bup.saves.end()) {
            ctx.r[0] = 5;
            return;
        }
        store_bytes(r6, it->second.data.data(), it->second.data.size());
        ctx.r[0] = 0;
        return;
    }
    case 6: {
        bool removed = g_bup.saves.erase(read_text(r5, 11)) != 0;
        // A change still waiting for its write (scores protected) stays pending.
        if (removed) g_bup.dirty = true;
        bios_save();
        ctx.r[0] = removed ? 0 : 5;
        return;
    }
    case 7: {
        std::string prefix = read_text(r5, 11);
        u32 room = r6 & 0xFFFF, found = 0;
        for (const auto& [name, f] : g_bup.saves) {
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            if (found < room) {
                u32 e = r7 + 36 * found;
                u8 text[23] = {};
                std::memcpy(text, name.data(), std::min<size_t>(name.size(), 12));
                std::memcpy(text + 12, f.comment.data(), std::min<size_t>(f.comment.size(), 11));
                store_bytes(e, text, 23);
                st8(e + 23, f.language);
                store32(e + 24, f.date);
                store32(e + 28, u32(f.data.size()));
                store16(e + 32, blocks(f.data.size()));
            }
            found++;
        }
        ctx.r[0] = r4 == 0 ? found : 0xFFFFFFFF;
        return;
    }
    case 8: {
        auto it = g_bup.saves.find(read_text(r5, 11));
        if (it == g_bup.saves.end()) {
            ctx.r[0] = 5;
            return;
        }
        const std::vector<u8>& d = it->second.data;
        u32 result = 0;
        for (size_t i = 0; i < d.size() && !result; i++)
            if (rt::ld8(r6 + u32(i)) != d[i]) result = 7;
        ctx.r[0] = result;
        return;
    }
    case 9: {
        BupDate d = bup_date(r4);
        const u8 out[6] = {u8(d.year), u8(d.month), u8(d.day), u8(d.hour), u8(d.minute), u8(d.weekday)};
        store_bytes(r5, out, 6);
        return;
    }
    case 10:
        ctx.r[0] = bup_minutes(rt::ld8(r4), rt::ld8(r4 + 1), rt::ld8(r4 + 2), rt::ld8(r4 + 3), rt::ld8(r4 + 4));
        return;
    default:
        sat_data_fatal(nullptr, "BUP function %u not implemented", index);
    }
}

void bup_state(State& s) {
    u8 loaded = g_bup.loaded, dirty = g_bup.dirty;
    s(loaded);
    s(dirty);
    u64 count = g_bup.saves.size();
    s(count);
    if (s.loading()) {
        g_bup.loaded = loaded;
        g_bup.dirty = dirty;
        std::map<std::string, BupFile> saves;
        for (u64 i = 0; i < count; i++) {
            std::string name;
            BupFile f;
            s.str(name);
            s.str(f.comment);
            s(f.language);
            s(f.date);
            s.vec(f.data);
            // What backup.bin could not hold would be cut or lost at the next write.
            if (name.size() > 12 || f.comment.size() > 11 || f.data.size() > kBupMaxData)
                state_fail("a save is larger than the backup memory holds");
            saves[name] = std::move(f);
        }
        g_bup.saves = std::move(saves);
        return;
    }
    for (auto& [name, f] : g_bup.saves) {
        std::string n = name;
        s.str(n);
        s.str(f.comment);
        s(f.language);
        s(f.date);
        s.vec(f.data);
    }
}
