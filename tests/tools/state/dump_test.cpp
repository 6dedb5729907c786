// The save-state layout: dump and load of the whole machine, the order and the
// optional parts, and every message of a damaged dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/frame.h"
#include "runtime/core/memory.h"
#include "runtime/core/progress.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/video.h"
#include "tests/devices/bios/bios_fixture.h"
#include "tests/tools/state/state_machine.h"

using namespace statetest;

namespace {

std::vector<u8> dumped() {
    std::vector<u8> d;
    dump(d);
    return d;
}

// The message of a refused load, or "" when it loaded.
std::string refusal(const std::vector<u8>& d) {
    try {
        load_or_throw(d.data(), d.size());
    } catch (const StateError& e) {
        return e.message;
    }
    return "";
}

const Part& part(const std::vector<Part>& parts, const std::string& name) {
    for (const Part& p : parts)
        if (p.name == name) return p;
    ADD_FAILURE() << "no part " << name;
    return parts.front();
}

bool is_optional(const std::string& name) {
    for (const StatePart& p : kParts)
        if (name == p.name) return p.optional;
    return false;
}

// A "core" payload: both work RAMs, the slot names, then tail_bytes of tails.
std::vector<u8> core_payload(const std::vector<std::string>& names, size_t tail_bytes, u8 fill = 0x5A) {
    State s(false);
    std::vector<u8> ram(kWorkRamSize, fill);
    s.bytes(ram.data(), ram.size());
    s.bytes(ram.data(), ram.size());
    for (int i = 0; i < sh2_active_slots(); i++) {
        std::string n = i < int(names.size()) ? names[size_t(i)] : "";
        s.str(n);
    }
    std::vector<u8> tail(tail_bytes, 0x01);
    if (tail_bytes) s.bytes(tail.data(), tail.size());
    return s.buffer();
}

std::vector<Part> with_part(std::vector<Part> parts, const std::string& name, std::vector<u8> payload) {
    for (Part& p : parts)
        if (p.name == name) p.payload = std::move(payload);
    return parts;
}

class StateDump : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
};

TEST_F(StateDump, the_table_lists_22_parts_with_the_last_seven_optional) {
    const char* names[] = {"machine", "video",   "core",    "mmio",           "bios", "scu",
                           "scudsp",  "onchip",  "smpc",    "cdblock",        "vdp1", "vdp2",
                           "sound",   "scsp",    "tasks",   "cddrive",        "cdfs", "clock",
                           "cdpos",   "scspdsp", "cdpause", "ostrel-gameplay"};
    ASSERT_EQ(kParts.size(), std::size(names));
    for (size_t i = 0; i < kParts.size(); i++) {
        EXPECT_STREQ(kParts[i].name, names[i]);
        EXPECT_EQ(kParts[i].optional, i >= 15) << names[i];
    }
    std::vector<Part> parts = parts_of(dumped());
    ASSERT_EQ(parts.size(), kParts.size());
    for (size_t i = 0; i < parts.size(); i++)
        EXPECT_EQ(parts[i].name, names[i]) << "dump writes the table's order";
}

TEST_F(StateDump, load_of_a_dump_gives_back_the_same_bytes_in_each_machine_state) {
    biostest::UserFolder home;
    disc::TempDir dir;
    std::string cue = biostest::make_disc(dir, biostest::make_ip(biostest::Ip{}), disc::pattern(4000, 3));
    struct Case {
        const char* name;
        std::function<std::vector<u8>()> make;
    };
    const Case cases[] = {
        {"devices just started", [] { return dumped(); }},
        {"a booted test disc",
         [&] {
             if (cue.empty()) return std::vector<u8>{};
             start(cue);
             run(kEntry, 2);
             return dumped();
         }},
        {"mid-field with lines already composed",
         [] {
             VideoOptions o;
             o.early_sprites = false;
             o.state_out = "x"; // someone sees the picture
             video_set_options(o);
             run(kEntry, 2);
             video_write(0x05F80000, 0x8000, 2); // display on
             for (int i = 0; i < 20000; i++)
                 tick(g_master);
             video_write(0x05F80070, 0x1234, 2);
             return dumped();
         }},
        {"the sound CPU running",
         [] {
             sound_power(true);
             run(kEntry, 3);
             return dumped();
         }},
        {"tasks on, taken inside a task",
         [] {
             std::vector<u8> d;
             each_frame = [&](u64 v) {
                 if (v == 3) dump(d);
             };
             run(kEntry, 5);
             return d;
         }},
        {"the fourth ship in play",
         [] {
             ostrel_roster_state()[1] = true;
             std::memset(ostrel_lock_state(), 0x3C, 208);
             return dumped();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        std::vector<u8> a = c.make();
        if (a.empty()) continue; // no genisoimage
        load(a);
        EXPECT_EQ(dumped(), a);
        video_set_options(VideoOptions{});
    }
    EXPECT_FALSE(cue.empty()) << "genisoimage is missing: the booted disc was not tried";
}

TEST_F(StateDump, a_load_brings_back_memory_time_and_the_active_modules) {
    run(kEntry, 3);
    std::vector<u8> a = dumped();
    u64 now = g_now;
    u32 counter = ld32(kCounter);
    run(kFrame, 7);
    sh2_activate(sh2_module("TSTAGE"));
    ASSERT_NE(ld32(kCounter), counter);
    load(a);
    EXPECT_EQ(sat_vblanks(), 3u);
    EXPECT_EQ(g_now, now);
    EXPECT_EQ(ld32(kCounter), counter);
    for (int i = 0; i < sh2_active_slots(); i++)
        EXPECT_NE(sh2_active_slot(i), sh2_module("TSTAGE")) << "slot " << i;
}

TEST_F(StateDump, parts_in_another_order_load_the_same) {
    run(kEntry, 3);
    std::vector<u8> a = dumped();
    std::vector<Part> parts = parts_of(a);
    std::reverse(parts.begin(), parts.end());
    run(kFrame, 6);
    load(dump_of(parts));
    EXPECT_EQ(dumped(), a);
}

TEST_F(StateDump, missing_optional_parts_leave_those_devices_as_they_are) {
    run(kEntry, 3);
    std::vector<Part> then = parts_of(dumped());
    std::vector<Part> required;
    for (const Part& p : then)
        if (!is_optional(p.name)) required.push_back(p);
    ASSERT_EQ(required.size(), 15u);
    run(kFrame, 6);
    std::vector<Part> now = parts_of(dumped());
    load(dump_of(required));
    for (const Part& p : parts_of(dumped()))
        EXPECT_EQ(p.payload, part(is_optional(p.name) ? now : then, p.name).payload) << p.name;
}

TEST_F(StateDump, an_unknown_part_is_skipped_and_a_repeated_part_replaces_the_first) {
    run(kEntry, 3);
    std::vector<Part> parts = parts_of(dumped());
    run(kFrame, 6);
    parts.push_back({"from-a-later-build", std::vector<u8>(100, 0xEE)});
    parts.push_back(part(parts_of(dumped()), "video"));
    run(kFrame, 8);
    load(dump_of(parts));
    EXPECT_EQ(sat_vblanks(), 6u);
}

TEST_F(StateDump, core_tails_are_read_while_bytes_remain) {
    const std::vector<std::string> names = {"TSTATE"};
    const size_t names_end = core_payload(names, 0).size();
    struct Case {
        const char* name;
        size_t tail;
        const char* error;
        u8 lock_byte;
        bool roster;
    };
    const Case cases[] = {
        {"no tails: block zeroed, flags cleared", 0, "", 0x00, false},
        {"the block alone", 208, "", 0x01, false},
        {"the block and both flags", 210, "", 0x01, true},
        {"one flag byte of two", 209, "a part is shorter than this build reads", 0x00, false},
        {"half a block", 100, "a part is shorter than this build reads", 0x00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        std::vector<Part> parts = parts_of(dumped());
        std::memset(ostrel_lock_state(), 0x77, 208);
        ostrel_roster_state()[0] = true;
        std::string error = refusal(dump_of(with_part(parts, "core", core_payload(names, c.tail))));
        EXPECT_EQ(error, c.error);
        if (*c.error) continue;
        EXPECT_EQ(core_payload(names, c.tail).size(), names_end + c.tail);
        EXPECT_EQ(ostrel_lock_state()[0], c.lock_byte);
        EXPECT_EQ(ostrel_lock_state()[207], c.lock_byte);
        EXPECT_EQ(ostrel_roster_state()[0], c.roster);
        EXPECT_EQ(ostrel_roster_state()[1], c.roster);
    }
}

// Every refusal leaves the machine exactly as it was, also when the damage is
// found only after earlier parts were applied.
TEST_F(StateDump, damaged_dumps_are_refused_with_their_message_and_change_nothing) {
    run(kEntry, 3);
    const std::vector<u8> good = dumped();
    const std::vector<Part> parts = parts_of(good);
    run(kFrame, 5);
    const std::vector<u8> before = dumped();

    auto header = [](u32 version) {
        std::vector<u8> h = {'S', 'A', 'T', 'S', 'T', 'A', 'T', 'E', 0, 0, 0, 0};
        std::memcpy(h.data() + 8, &version, 4);
        return h;
    };
    auto appended = [&](std::vector<u8> bytes) {
        std::vector<u8> d = header(1);
        d.insert(d.end(), bytes.begin(), bytes.end());
        return d;
    };
    auto without = [&](const std::string& name) {
        std::vector<Part> p;
        for (const Part& x : parts)
            if (x.name != name) p.push_back(x);
        return dump_of(p);
    };
    auto longer = [&](const std::string& name) {
        std::vector<u8> payload = part(parts, name).payload;
        payload.push_back(0);
        return dump_of(with_part(parts, name, payload));
    };
    auto shorter = [&](const std::string& name) {
        std::vector<u8> payload = part(parts, name).payload;
        payload.resize(payload.size() / 2);
        return dump_of(with_part(parts, name, payload));
    };
    // The u64 at byte `at` of a part's payload moved on by `by`.
    auto moved = [&](const std::string& name, size_t at, u64 by) {
        std::vector<u8> payload = part(parts, name).payload;
        u64 v;
        std::memcpy(&v, payload.data() + at, 8);
        v += by;
        std::memcpy(payload.data() + at, &v, 8);
        return dump_of(with_part(parts, name, payload));
    };
    std::vector<u8> huge_length = good;
    std::fill(huge_length.begin() + 12 + 1 + 7, huge_length.begin() + 12 + 1 + 7 + 8, 0xFF);
    std::vector<u8> wrong_magic = good;
    wrong_magic[0] = 'X';

    struct Case {
        const char* name;
        std::vector<u8> dump;
        std::string error;
    };
    const Case cases[] = {
        {"empty", {}, "not a dump"},
        {"11 bytes",
         [&] {
             std::vector<u8> h = header(1);
             h.pop_back();
             return h;
         }(),
         "not a dump"},
        {"another magic", wrong_magic, "not a dump"},
        {"version 2", header(2), "a dump in another format's version"},
        {"version 0 with parts",
         [&] {
             std::vector<u8> d = good;
             d[8] = 0;
             return d;
         }(),
         "a dump in another format's version"},
        {"the header alone", header(1), "no part machine"},
        {"a name running past the end", appended({40, 'm', 'a'}), "cut short"},
        {"a name without its length", appended({3, 'a', 'b', 'c', 1, 0}), "cut short"},
        {"a payload length of 2^64 - 1", huge_length, "cut short"},
        {"a payload one byte longer than the rest",
         [&] {
             std::vector<u8> d = good;
             d.pop_back();
             return d;
         }(),
         "cut short"},
        {"no tasks part", without("tasks"), "no part tasks"},
        {"no core part", without("core"), "no part core"},
        {"a video part with a byte too many", longer("video"),
         "the part video is longer than this build reads"},
        {"a sound part with a byte too many", longer("sound"),
         "the part sound is longer than this build reads"},
        {"half a vdp1 part", shorter("vdp1"), "a part is shorter than this build reads"},
        {"half a tasks part", shorter("tasks"), "a part is shorter than this build reads"},
        {"a module of another program", dump_of(with_part(parts, "core", core_payload({"TSTATE", "STV"}, 0))),
         "no module STV in this build"},
        {"a timing flag of 2",
         [&] {
             std::vector<u8> payload = part(parts, "ostrel-gameplay").payload;
             payload[4] = 2;
             return dump_of(with_part(parts, "ostrel-gameplay", payload));
         }(),
         "a timing flag that is neither 0 nor 1"},
        // The clock after the disc's 16 bytes: past it, no frame count follows.
        {"a clock of 2^63 ns", moved("machine", 16, u64(1) << 63),
         "the sound's frame count and the machine's clock disagree"},
        {"a slave interrupt mask of 16",
         [&] {
             std::vector<u8> payload = part(parts, "ostrel-gameplay").payload;
             payload[5 + 4 * 20] = 16;
             return dump_of(with_part(parts, "ostrel-gameplay", payload));
         }(),
         "the slave CPU's status bits are out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(c.dump), c.error);
        EXPECT_TRUE(dumped() == before) << "the machine changed";
    }
}

// Under "--realtime" the sound's count follows the host's time while the saved
// clock follows the slices, so every state such a run writes has the two far
// apart. Every run loads such a state (its loads, its trials and the check
// before the start), and the sound goes on from the frames due at that
// instant on the run's own clock: the loaded clock, or the host's.
TEST_F(StateDump, a_state_whose_sound_and_clock_part_ways_goes_on_from_the_frames_due_on_the_runs_clock) {
    run(kEntry, 3);
    const std::vector<Part> parts = parts_of(dumped());
    // The clock after the disc's 16 bytes, the frames made after the sound CPU's flag.
    auto with = [&](u64 clock, u64 frames) {
        std::vector<u8> machine = part(parts, "machine").payload, sound = part(parts, "sound").payload;
        std::memcpy(machine.data() + 16, &clock, 8);
        std::memcpy(sound.data() + 1, &frames, 8);
        return dump_of(with_part(with_part(parts, "machine", machine), "sound", sound));
    };
    auto due = [](u64 ns) { return ns * 441 / 10'000'000; };
    const u64 now = g_now, hours = 272'520'000'000'000; // 75.7 hours
    const struct {
        const char* name;
        u64 clock;
        std::vector<u8> dump;
    } cases[] = {
        {"the clock 75.7 hours ahead of the sound", now + hours, with(now + hours, due(now))},
        {"the sound two seconds ahead of the clock", now, with(now, due(now) + 88'200)},
        {"the sound 2^63 frames on", now, with(now, u64(1) << 63)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool host_clock : {false, true}) {
            SCOPED_TRACE(host_clock ? "on the host's clock" : "on the emulated clock");
            PollOptions options;
            options.realtime = host_clock;
            sat_set_poll_options(options);
            EXPECT_NO_THROW(check_or_throw(c.dump.data(), c.dump.size()));
            EXPECT_NO_THROW(check_before_start_or_throw(c.dump.data(), c.dump.size(), host_clock));
            const u64 before = due(sat_now());
            EXPECT_EQ(refusal(c.dump), "");
            const u64 after = due(sat_now());
            EXPECT_EQ(g_now, c.clock);
            if (!host_clock) {
                EXPECT_EQ(sound_samples(), due(c.clock));
                sound_tick();
                EXPECT_EQ(sound_samples(), due(c.clock)) << "no frames made up at once";
                continue;
            }
            EXPECT_GE(sound_samples(), before);
            ASSERT_LE(sound_samples(), after);
            // The sound goes on as the host's time does.
            const u64 loaded = sound_samples();
            while (due(sat_now()) <= loaded) {
            }
            sound_tick();
            EXPECT_GT(sound_samples(), loaded);
            EXPECT_LE(sound_samples() - loaded, u64(44'100)) << "no more than one tick's frames";
        }
    }
    sat_set_poll_options(PollOptions{});
}

TEST_F(StateDump, a_refused_load_stops_the_run_naming_the_dump) {
    EXPECT_EXIT(load(std::vector<u8>(5, 0)), testing::ExitedWithCode(1), "state dump: not a dump");
}

TEST_F(StateDump, a_variant_table_replaces_parts_by_name_and_keeps_the_order) {
    static int loads;
    loads = 0;
    auto counted = [](State& s) {
        loads += s.loading();
        u8 v = 7;
        s(v);
    };
    StateParts variant = state_parts_with({{"video", video_state}, {"ostrel-gameplay", counted}});
    for (size_t i = 0; i < variant.size(); i++) {
        EXPECT_STREQ(variant[i].name, kParts[i].name);
        EXPECT_EQ(variant[i].optional, kParts[i].optional);
    }
    state_use_parts(variant);
    std::vector<u8> d = dumped();
    load(d);
    state_use_parts(kParts);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(part(parts_of(d), "ostrel-gameplay").payload, std::vector<u8>{7});
    EXPECT_EXIT(state_parts_with({{"board", counted}}), testing::ExitedWithCode(1),
                "state: no part board to replace");
}

} // namespace
