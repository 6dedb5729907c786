// The save-state layout: "SATSTATE", the version word 1, then part records of
// a one-byte name length, the name, a u64 payload length and the payload.
#include "runtime/tools/state_dump.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/core/log.h"
#include "runtime/core/progress.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/state.h"

std::string state_file_name;

namespace {

constexpr char kMagic[8] = {'S', 'A', 'T', 'S', 'T', 'A', 'T', 'E'};
constexpr u32 kVersion = 1;
constexpr size_t kHeader = 12;

const StateParts* g_parts = &kParts;

// Where each part of the table lies in a dump being loaded.
struct Located {
    const u8* data = nullptr;
    size_t size = 0;
    bool found = false;
};
using Index = std::array<Located, kStatePartCount>;

void put_u64(u8* at, u64 v) {
    std::memcpy(at, &v, 8);
}

u64 get_u64(const u8* at) {
    u64 v;
    std::memcpy(&v, at, 8);
    return v;
}

// Every length is compared with what remains, never added to a position, so no
// damaged length can wrap around.
Index index_parts(const u8* data, size_t size) {
    if (size < kHeader || std::memcmp(data, kMagic, 8) != 0) state_fail("not a dump");
    u32 version;
    std::memcpy(&version, data + 8, 4);
    if (version != kVersion) state_fail("a dump in another format's version");
    const StateParts& parts = state_parts();
    Index index;
    size_t pos = kHeader;
    while (pos < size) {
        size_t name_size = data[pos++];
        if (size - pos < name_size + 8) state_fail("cut short");
        std::string_view name(reinterpret_cast<const char*>(data + pos), name_size);
        pos += name_size;
        u64 payload = get_u64(data + pos);
        pos += 8;
        if (payload > size - pos) state_fail("cut short");
        // A name this build does not list is skipped; a repeated name replaces the earlier payload.
        for (int i = 0; i < kStatePartCount; i++)
            if (name == parts[size_t(i)].name) index[size_t(i)] = {data + pos, size_t(payload), true};
        pos += size_t(payload);
    }
    for (int i = 0; i < kStatePartCount; i++)
        if (!index[size_t(i)].found && !parts[size_t(i)].optional)
            state_fail(("no part " + std::string(parts[size_t(i)].name)).c_str());
    return index;
}

void apply(const StatePart& part, const Located& at, bool trial = false) {
    State s(at.data, at.size, trial);
    part.fn(s);
    if (s.position() != at.size)
        state_fail(("the part " + std::string(part.name) + " is longer than this build reads").c_str());
}

// The machine as it was before a load, to put back the parts that a damaged
// dump has already changed. Kept between loads so that its storage is reused.
std::vector<u8>& backup() {
    static std::vector<u8> b;
    return b;
}

} // namespace

const StateParts& state_parts() {
    return *g_parts;
}

void state_use_parts(const StateParts& parts) {
    g_parts = &parts;
}

StateParts state_parts_with(std::initializer_list<std::pair<const char*, StatePartFn>> variants) {
    StateParts parts = kParts;
    for (const auto& [name, fn] : variants) {
        bool known = false;
        for (StatePart& p : parts)
            if (std::strcmp(p.name, name) == 0) {
                p.fn = fn;
                known = true;
            }
        if (!known) sat_fatal("state: no part %s to replace", name);
    }
    return parts;
}

std::string state_format_id(const StateParts& parts) {
    // FNV-1a over each name with its terminating zero and its version's four
    // bytes: a fixed text for a fixed table, on every host and compiler.
    u64 h = 0xCBF29CE484222325ull;
    auto mix = [&h](u8 b) {
        h ^= b;
        h *= 0x100000001B3ull;
    };
    for (const StatePart& part : parts) {
        for (const char* c = part.name; *c; c++)
            mix(u8(*c));
        mix(0);
        for (int i = 0; i < 4; i++)
            mix(u8(part.version >> (8 * i)));
    }
    static const char kHex[] = "0123456789abcdef";
    std::string id(16, '0');
    for (int i = 0; i < 16; i++)
        id[size_t(i)] = kHex[(h >> (60 - 4 * i)) & 15];
    return id;
}

namespace {

void dump_or_throw(std::vector<u8>& out) {
    out.clear();
    out.resize(kHeader);
    std::memcpy(out.data(), kMagic, 8);
    std::memcpy(out.data() + 8, &kVersion, 4);
    for (const StatePart& part : state_parts()) {
        size_t name_size = std::strlen(part.name);
        size_t at = out.size();
        out.resize(at + 1 + name_size + 8);
        out[at] = u8(name_size);
        std::memcpy(out.data() + at + 1, part.name, name_size);
        size_t length_at = at + 1 + name_size;
        // The part's function appends straight into out: no second copy of the memories.
        State s(false, std::move(out));
        part.fn(s);
        out = std::move(s.buffer());
        put_u64(out.data() + length_at, u64(out.size() - length_at - 8));
    }
}

[[noreturn]] void fatal(const StateError& e) {
    sat_fatal("state %s: %s", state_file_name.empty() ? "dump" : state_file_name.c_str(), e.message.c_str());
}

} // namespace

void dump(std::vector<u8>& out) {
    try {
        dump_or_throw(out);
    } catch (const StateError& e) {
        fatal(e);
    }
}

namespace {

// Puts the parts of a dump that were applied, from last down, back as backup()
// holds them. Last applied first: a part may check what an earlier one holds
// (the machine part compares the disc with work RAM).
void put_back(const Index& index, int last, bool trial) {
    const Index before = index_parts(backup().data(), backup().size());
    const StateParts& parts = state_parts();
    try {
        for (int j = last; j >= 0; j--)
            if (index[size_t(j)].found) apply(parts[size_t(j)], before[size_t(j)], trial);
    } catch (const StateError& e) {
        sat_fatal("state: the machine could not be put back after a damaged dump: %s", e.message.c_str());
    }
}

// keep false: a trial, which needs the copy of the machine and puts it back
// once every part has been read. host_clock: the run goes by the host's clock.
void apply_all(const u8* data, size_t size, bool guarded, bool keep, bool host_clock) {
    const Index index = index_parts(data, size);
    const StateParts& parts = state_parts();
    // A machine that cannot be dumped now (the slave CPU running) cannot be
    // put back either; the load then goes ahead unguarded.
    if (!keep) {
        dump_or_throw(backup());
    } else if (guarded) {
        try {
            dump_or_throw(backup());
        } catch (const StateError&) {
            guarded = false;
        }
    }
    int i = 0;
    try {
        for (; i < kStatePartCount; i++)
            if (index[size_t(i)].found) apply(parts[size_t(i)], index[size_t(i)], !keep);
        state_parts_agree(host_clock);
    } catch (const StateError&) {
        if (guarded || !keep) put_back(index, std::min(i, kStatePartCount - 1), !keep);
        throw;
    }
    if (!keep) put_back(index, kStatePartCount - 1, true);
}

// A started run's loads: its options say which clock it goes by.
bool run_on_host_clock() {
    return sat_poll_options().realtime;
}

} // namespace

void check_or_throw(const u8* data, size_t size) {
    apply_all(data, size, true, false, run_on_host_clock());
}

void check_before_start_or_throw(const u8* data, size_t size, bool host_clock) {
    const Index index = index_parts(data, size);
    sh2_registry_init();
    u8 booted[kMachineDiscBytes];
    std::memcpy(booted, machine_disc(), sizeof booted);
    const StateParts& parts = state_parts();
    for (int i = 0; i < kStatePartCount; i++)
        if (std::strcmp(parts[size_t(i)].name, "machine") == 0 && index[size_t(i)].size >= sizeof booted)
            std::memcpy(machine_disc(), index[size_t(i)].data, sizeof booted);
    try {
        apply_all(data, size, true, false, host_clock);
    } catch (const StateError&) {
        std::memcpy(machine_disc(), booted, sizeof booted);
        throw;
    }
    std::memcpy(machine_disc(), booted, sizeof booted);
}

void load_or_throw(const u8* data, size_t size) {
    apply_all(data, size, true, true, run_on_host_clock());
}

void load(const std::vector<u8>& in) {
    try {
        apply_all(in.data(), in.size(), true, true, run_on_host_clock());
    } catch (const StateError& e) {
        fatal(e);
    }
}

void load_own(const std::vector<u8>& in) {
    try {
        apply_all(in.data(), in.size(), false, true, run_on_host_clock());
    } catch (const StateError& e) {
        fatal(e);
    }
}
