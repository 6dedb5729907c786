// The start-up prompts and the start-up sequence, run with the real reading,
// writing, defaults and message routines over a fake backup library; the
// messages shown are told by the message files loaded.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/backup_devices.h"
#include "recompiled/saturn/mnk/main_loop/backup_prompts.h"
#include "recompiled/saturn/mnk/main_loop/startup_backup.h"
#include "runtime/core/config.h"
#include "runtime/devices/bup.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

constexpr u32 kLoad = 0x060121FC;
constexpr u32 kStreamStep = 0x06012F2E;
constexpr u32 kStrncpy = 0x0605745C;
constexpr u32 kApplyPreset = 0x06022478;
constexpr u32 kScrollOff = 0x06044318;
constexpr u32 kSound = 0x060505D0;
constexpr u32 kWrite = kFakeServices + bup_slot::kWrite;
constexpr u32 kRead = kFakeServices + bup_slot::kRead;
constexpr u32 kMessageNames = 0x06069700; // message m's file name at + 16 x m

// Callees of the message screen, the defaults and the presets that only need to return.
constexpr u32 kQuiet[] = {0x060116A8, 0x0601168A, 0x0605CA7C, 0x0605D4C0, 0x0605D1A2, 0x0605F908,
                          0x0605EB50, 0x06056998, 0x06061060, 0x0600DA86, 0x0605E920, 0x0605EFC4,
                          0x0604F438, 0x060124A8, 0x060121E6, 0x0605BDA8, 0x0606116E, 0x0603AC5C,
                          0x0605187A, 0x06012D9C, 0x0603A784, 0x06050800, 0x060223B4};
void quiet(SH2Context& ctx) {
    ctx.pc = ctx.pr;
}
// Unlike quiet it also sets r0, so the caller sees 1 at once and not whatever the register held
// before.
void stream_done(SH2Context& ctx) {
    ctx.r[0] = 1;
    ctx.pc = ctx.pr;
}
// Follows the C library's strncpy with destination, source and count in r4, r5 and r6: a short
// source is padded with zeros up to the count, and a source that fills the count gets no
// terminator. A four-letter name with a count of 8 writes four letters and four zeros.
void strncpy_stand_in(SH2Context& ctx) {
    u32 n = 0;
    for (; n < ctx.r[6] && get8(ctx.r[5] + n) != 0; n++)
        put_bytes(ctx.r[4] + n, {u8(get8(ctx.r[5] + n))});
    for (; n < ctx.r[6]; n++)
        put_bytes(ctx.r[4] + n, {0});
    ctx.r[0] = ctx.r[4];
    ctx.pc = ctx.pr;
}
// Stubs out the screen, sound and loading callees around the prompts and records the calls that
// tell what happened. The tests then read messages and writes from the call log rather than from
// the screen.
class Prompts : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        for (u32 a : kQuiet)
            stand_in(a, quiet);
        stand_in(kLoad, recorder<kLoad>);
        stand_in(kStreamStep, stream_done);
        stand_in(kStrncpy, strncpy_stand_in);
        stand_in(kApplyPreset, recorder<kApplyPreset>);
        stand_in(kScrollOff, recorder<kScrollOff>);
        stand_in(kSound, recorder<kSound>);
        // Fills the table of file name pointers with addresses 16 bytes apart, so that a load's
        // name pointer alone gives the message number. messages() relies on this spacing.
        for (u32 m = 0; m < 16; m++)
            put32(0x0607354C + 4 * m, kMessageNames + 16 * m);
        // The clock pointer has to lead somewhere readable; the library fixture further down puts
        // its clock bytes at this same address.
        put32(kSmpcClockReading, 0x060D9BE4);
        // The flags start at 1, so a 0 found later was written by the routine under test.
        put_bytes(kSaveEnableSettings, {1, 1});
        put32(kBupDeviceCount, 1);
        // This button is down on every frame, which lets the waits for an acknowledgement end.
        // Tests that care about timing set it to 0 first.
        g_every_frame = 0x0800;
    }
    // Only loads to this one destination count as messages, since other files may be loaded
    // elsewhere. A name pointer of 0x06069750 gives 0x50 / 16 = message 5.
    std::vector<u32> messages() {
        std::vector<u32> v;
        for (const Call& c : calls_to(kLoad))
            if (c.r5 == 0x25E00000) v.push_back((c.r4 - kMessageNames) / 16);
        return v;
    }
    // Tells the file from the block it is written from, not from the size handed to the library,
    // and takes whatever is not the settings block for scores. Failed writes are listed too,
    // because the call is logged whatever it answers.
    std::vector<u32> written_sizes() {
        std::vector<u32> v;
        for (const Call& c : calls_to(kWrite))
            v.push_back(c.r6 == kDifficultySetting ? kSettingsFileSize : kScoresFileSize);
        return v;
    }
    // A scores file for device 0, its checksum matching or not.
    void scores_file(u32 answer, bool matching) {
        g_bup.read_answer[0] = answer;
        std::vector<u8> f(kScoresFileSize, 0x11);
        // All summed bytes are 0x11, so the checksum is a plain product; adding 1 makes it wrong.
        u32 s = 0x11 * kScoresLength + (matching ? 0 : 1);
        for (int k = 0; k < 4; k++)
            f[kScoresLength + k] = u8(s >> (24 - 8 * k));
        g_bup.file[0] = f;
    }
};

// Read a table row in this order: {{1, 3}, 1, 0, 0, {S}} means message 1 then message 3, answer 1,
// both flags 0 and one attempt to write the settings.
struct Outcome {
    std::vector<u32> messages;
    u32 result;
    u8 settings_flag, scores_flag;
    std::vector<u32> writes;
};
void expect(const Outcome& got, const Outcome& want) {
    EXPECT_EQ(got.messages, want.messages);
    EXPECT_EQ(got.result, want.result);
    EXPECT_EQ(got.settings_flag, want.settings_flag);
    EXPECT_EQ(got.scores_flag, want.scores_flag);
    EXPECT_EQ(got.writes, want.writes);
}

TEST_F(Prompts, settings_prompt_outcomes) {
    const u32 S = kSettingsFileSize;
    // The settings file needs 0x64C free and the scores file 0xF28, together 0x1574. The answer is
    // 0 in just one row, where both files are missing, both fit and the write succeeds. The prompt
    // writes the settings only; a scores flag of 1 there leaves the scores file to its own prompt.
    struct Case {
        const char* name;
        u32 read;
        u32 scores_answer;
        bool scores_matching;
        u32 free;  // device 0's free size (both files need 0x1574)
        u32 write; // answer of every library write
        Outcome want;
    };
    const Case cases[] = {
        {"settings damaged: nothing read or written", 8, 0, true, 0x8000, 0, {{1}, 1, 0, 0, {}}},
        {"scores good, room", 5, 0, true, 0x64C, 0, {{}, 1, 1, 1, {S}}},
        {"scores good, write fails", 5, 0, true, 0x8000, 3, {{3}, 1, 0, 1, {S}}},
        {"scores good, a byte short", 5, 0, true, 0x64B, 0, {{6}, 1, 0, 1, {}}},
        {"scores damaged, room", 5, 0, false, 0x8000, 0, {{1}, 1, 1, 0, {S}}},
        {"scores damaged, write fails", 5, 8, true, 0x8000, 3, {{1, 3}, 1, 0, 0, {S}}},
        {"scores damaged, no room", 5, 0, false, 0x100, 0, {{1, 6}, 1, 0, 0, {}}},
        {"both missing, room for both", 5, 5, true, 0x8000, 0, {{}, 0, 1, 1, {S}}},
        {"both missing, room for both, write fails", 5, 5, true, 0x8000, 3, {{3}, 1, 0, 0, {S}}},
        {"both missing, room for settings only", 5, 5, true, 0x64C, 0, {{5}, 1, 1, 0, {S}}},
        {"same, write fails", 5, 5, true, 0x64C, 3, {{3}, 1, 0, 0, {S}}},
        {"both missing, no room for settings", 5, 5, true, 0x64B, 0, {{2}, 1, 0, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        scores_file(c.scores_answer, c.scores_matching);
        g_bup.free_size[0] = c.free;
        g_bup.write_answer = c.write;
        // Values that neither the scores file nor the defaults contain, so the checks below can
        // tell a block that was read, one reset to defaults and one left alone.
        put_bytes(kStageLimit, {4});
        put_bytes(kScoresSave, {0x99});
        ctx.r[4] = c.read;
        run(f_06007116);
        expect({messages(), ctx.r[0], u8(get8(kSaveEnableSettings)), u8(get8(kSaveEnableScores)),
                written_sizes()},
               c.want);
        EXPECT_EQ(get32(kDifficultySetting), 3u); // the settings defaults on every path
        // An answer of 8 counts as read, because the damaged file's bytes stay in the block.
        const bool scores_read = c.read != 8 && (c.scores_answer == 0 || c.scores_answer == 8);
        // Scores defaults are set here only when saving scores is ruled out by room. At 0x64C free
        // they are set, while at 0x8000 the block keeps its 0x99 even if the settings write fails.
        const bool scores_defaults = c.read != 8 && c.scores_answer == 5 && c.free < 0x1574;
        EXPECT_EQ(get8(kStageLimit), scores_read ? 0x11u : scores_defaults ? 1u : 4u);
        EXPECT_EQ(get8(kScoresSave), scores_read ? 0x11u : scores_defaults ? get8(0x06068FB0) : 0x99u);
        // Damaged settings end the prompt before it looks for a scores file.
        if (c.read == 8) {
            EXPECT_TRUE(calls_to(kRead).empty());
        }
    }
}

TEST_F(Prompts, two_devices_with_room_let_the_player_choose) {
    struct Case {
        const char* name;
        u16 buttons;
        u32 free; // of each device
        u32 chosen;
        Outcome want;
    };
    const u32 S = kSettingsFileSize;
    // A, B or C picks device 0 and X, Y or Z device 1. 0x0250 holds C together with X and Z, and
    // device 0 wins. The last row has 0x1573 free, one byte under the 0x1574 both files need, so
    // message 5 follows the choice; its 0x0800 bit is what acknowledges that message.
    const Case cases[] = {
        {"room for both, Y picks device 1", 0x0820, 0x1574, 1, {{0}, 0, 1, 1, {S}}},
        {"room for both, A picks device 0", 0x0C00, 0x2000, 0, {{0}, 0, 1, 1, {S}}},
        {"A, C or B wins over X, Y or Z", 0x0250, 0x2000, 0, {{0}, 0, 1, 1, {S}}},
        {"room for settings alone on both, Z picks device 1", 0x0810, 0x1573, 1, {{0, 5}, 1, 1, 0, {S}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kBupDeviceCount, 2);
        // The device count alone is not enough: device 1 must also answer the status call for its
        // free size to be considered.
        g_bup.stat_answer[1] = 0;
        g_bup.free_size[0] = g_bup.free_size[1] = c.free;
        g_every_frame = c.buttons;
        ctx.r[4] = 5;
        run(f_06007116);
        expect({messages(), ctx.r[0], u8(get8(kSaveEnableSettings)), u8(get8(kSaveEnableScores)),
                written_sizes()},
               c.want);
        EXPECT_EQ(get32(kBupChosenDevice), c.chosen);
        // Stops the test here if nothing was written, since back() on an empty list is undefined.
        ASSERT_FALSE(calls_to(kWrite).empty());
        EXPECT_EQ(calls_to(kWrite).back().r4, c.chosen);
    }
}

TEST_F(Prompts, scores_prompt_outcomes) {
    const u32 F = kScoresFileSize;
    struct Case {
        const char* name;
        u32 read, free, write;
        Outcome want;
    };
    // The settings flag stays 1 in all rows, as this prompt decides about scores alone. A damaged
    // file is reported but not overwritten, even with 0x8000 free. A missing one is created when
    // 0xF28 is free, and the answer is 0 only if that write succeeds.
    const Case cases[] = {
        {"damaged", 8, 0x8000, 0, {{1}, 1, 1, 0, {}}},
        {"missing, exactly room", 5, 0xF28, 0, {{}, 0, 1, 1, {F}}},
        {"missing, write fails", 5, 0x8000, 3, {{3}, 1, 1, 0, {F}}},
        {"missing, a byte short", 5, 0xF27, 0, {{5}, 1, 1, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_bup.free_size[0] = c.free;
        g_bup.write_answer = c.write;
        put_bytes(kStageLimit, {4});
        ctx.r[4] = c.read;
        run(f_060072B0);
        expect({messages(), ctx.r[0], u8(get8(kSaveEnableSettings)), u8(get8(kSaveEnableScores)),
                written_sizes()},
               c.want);
        EXPECT_EQ(get8(kStageLimit), 1u); // defaults on every path
    }
}

// An answer of 1 is what the reading routines give when no device was counted. Both prompts then
// show message 4 and leave through Exited rather than return, so nothing after them in the caller
// runs.
TEST_F(Prompts, no_device_shows_message_four_and_exits) {
    for (SH2Fn prompt : {f_06007116, f_060072B0}) {
        SetUp();
        ctx.r[4] = 1;
        EXPECT_THROW(prompt(ctx), Exited);
        EXPECT_EQ(messages(), std::vector<u32>{4});
        EXPECT_TRUE(calls_to(kWrite).empty());
    }
}

TEST_F(Prompts, acknowledge_wait_clears_flags_by_mode) {
    struct Case {
        u32 mode;
        u8 settings, scores;
    };
    // Mode 0 clears both flags and mode 2 the settings flag; modes 1 and 7 show that other values
    // clear the scores flag.
    const Case cases[] = {{0, 0, 0}, {2, 0, 1}, {1, 1, 0}, {7, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        g_every_frame = 0;
        // The press on frame 59 comes too early and is ignored; the one on frame 61 ends the wait,
        // which the frame count below confirms. The button held by the fixture is switched off
        // above, or it would hide this.
        g_presses = {{59, 0x0800}, {61, 0x0800}};
        ctx.r[4] = c.mode;
        run(f_06007318);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(g_frames, 61);
        EXPECT_EQ(get8(kSaveEnableSettings), c.settings);
        EXPECT_EQ(get8(kSaveEnableScores), c.scores);
        EXPECT_EQ(calls_to(kSound).at(0).r4, 0x8033u);
        EXPECT_EQ(calls_to(kScrollOff).at(0).r4, 63u);
    }
}

class BackupStartUp : public Prompts {};

TEST_F(BackupStartUp, empty_backup_memory_creates_both_files_without_a_message) {
    // The flags start at 0 here, so the 1s checked below must come from the sequence itself.
    put_bytes(kSaveEnableSettings, {0, 0});
    run(f_060061C8);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(messages().empty());
    // The order matters: the settings prompt writes its file and answers 0, and that answer lets
    // the sequence go on to the scores.
    EXPECT_EQ(written_sizes(), (std::vector<u32>{kSettingsFileSize, kScoresFileSize}));
    EXPECT_EQ(get8(kSaveEnableSettings), 1u);
    EXPECT_EQ(get8(kSaveEnableScores), 1u);
    EXPECT_EQ(get32(kMessageScreenFirstUse), 1u); // armed, never used
    const auto init = calls_to(kFakeInit).at(0);
    EXPECT_EQ(init.r4, 0x060DC000u);
    EXPECT_EQ(init.r5, 0x06092EB0u);
    EXPECT_EQ(init.r6, 0x06094EB0u);
    EXPECT_EQ(get32(kBupDeviceCount), 1u);
}

// Files by name for the start-up tests: the settings file always reads.
std::vector<u8> g_settings_file, g_scores_file;
u32 g_scores_answer;
// The fake keeps one answer and one file per device, not per name, so both are swapped in just
// before each read is passed on. A name other than the scores file's gets the settings file.
void read_by_name(SH2Context& ctx) {
    const bool scores = ctx.r[5] == kScoresFileName;
    g_bup.read_answer[0] = scores ? g_scores_answer : 0;
    g_bup.file[0] = scores ? g_scores_file : g_settings_file;
    fake_read(ctx);
}
// Works on its own copy, which must be at least length + 4 bytes long. A delta of 0 gives a valid
// file, and 1 a checksum that is off by one.
std::vector<u8> with_checksum(std::vector<u8> f, u32 length, u32 delta) {
    u32 s = delta;
    for (u32 i = 0; i < length; i++)
        s += f[i];
    for (int k = 0; k < 4; k++)
        f[length + k] = u8(s >> (24 - 8 * k));
    return f;
}

TEST_F(BackupStartUp, saved_settings_reapply_presets_and_set_top_score) {
    struct Case {
        const char* name;
        u32 scores_answer, checksum_delta;
        u32 result;
        std::vector<u32> messages;
        std::vector<u32> writes;
    };
    // Reading the settings is enough to apply the presets and set the top score, whatever becomes
    // of the scores. Missing scores are created and still answer 0, while a wrong checksum shows
    // message 1, answers 1 and writes nothing.
    const Case cases[] = {
        {"both files good", 0, 0, 0, {}, {}},
        {"scores missing: created by its prompt", 5, 0, 0, {}, {kScoresFileSize}},
        {"scores checksum wrong", 0, 1, 1, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Difficulty 5, whose table starts with a score of 0x4321.
        std::vector<u8> settings(kSettingsFileSize, 0);
        // The difficulty is a big-endian long at the start of the file, so its low byte is byte 3.
        settings[3] = 5;
        // Difficulty 5's table starts at 0x88 + 160 x 5 = 0x3A8. Its bytes 6 and 7 are the low
        // half of the second long, which gives 0x4321.
        settings[0x88 + 160 * 5 + 6] = 0x43;
        settings[0x88 + 160 * 5 + 7] = 0x21;
        // The checksum has to be added last, after the edits above, or the file would be reported
        // as damaged.
        g_settings_file = with_checksum(settings, kSettingsLength, 0);
        g_scores_file = with_checksum(std::vector<u8>(kScoresFileSize, 2), kScoresLength, c.checksum_delta);
        g_scores_answer = c.scores_answer;
        stand_in(kRead, read_by_name);
        run(f_060061C8);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get32(kTopScore), 0x4321u);
        EXPECT_EQ(calls_to(kApplyPreset).size(), 2u);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(written_sizes(), c.writes);
    }
}

TEST_F(BackupStartUp, settings_prompt_that_answers_one_ends_the_sequence) {
    g_bup.read_answer[0] = 8; // settings damaged
    // Zero bytes sum to 0 and match a zero checksum, so the failure here comes from the library's
    // answer alone.
    g_bup.file[0] = std::vector<u8>(kSettingsFileSize, 0);
    run(f_060061C8);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(calls_to(kRead).size(), 1u); // the scores file is not read
    EXPECT_TRUE(calls_to(kApplyPreset).empty());
    EXPECT_EQ(messages(), std::vector<u32>{1});
}

TEST_F(BackupStartUp, an_unusable_device_ends_in_message_four) {
    struct Case {
        u16 config1;
        u32 answers[2];
    };
    // One unusable device is enough to stop the start-up, even when the other works, as in the
    // second case.
    const Case cases[] = {{0, {2, 1}}, {1, {0, 2}}, {1, {2, 2}}};
    for (const Case& c : cases) {
        SetUp();
        stand_in(kFakeInit, [](SH2Context& ctx) {
            log_call(kFakeInit, ctx);
            // Marks both devices as configured in every case, since a lambda without captures
            // cannot see the case's own setting.
            put_words(ctx.r[6], {1, 0, 1, 0, 0, 0});
            ctx.pc = ctx.pr;
        });
        g_bup.stat_answer[0] = c.answers[0];
        g_bup.stat_answer[1] = c.answers[1];
        // Device 1 then stands for an unconfigured one by answering 1, which detection leaves
        // uncounted without calling it unusable.
        if (c.config1 == 0) g_bup.stat_answer[1] = 1;
        EXPECT_THROW(f_060061C8(ctx), Exited);
        EXPECT_EQ(messages(), std::vector<u32>{4});
        EXPECT_EQ(get32(kMessageScreenFirstUse), 0u); // the message did the set-up
        EXPECT_TRUE(calls_to(kRead).empty());
    }
}

} // namespace

namespace {
using namespace saves_test;
using namespace p_mnk;

// The same start-up over the runtime's own backup library, kept for this run alone.
class BackupStartUpWithTheLibrary : public Prompts {
  protected:
    void SetUp() override {
        Prompts::SetUp();
        // The configuration is global, so it is kept here for TearDown to put back before other
        // tests run.
        saved_cfg_ = g_cfg;
        g_cfg.save = "-";
        std::vector<u8> ip(0x8000, ' ');
        bios_select_save(ip.data());
        put32(kBupInitCell, 0x00001358);
        // The cell is empty until BUP_Init fills it, so the start-up has to run once before
        // detection can be called by itself.
        put32(kBupTableCell, 0);
        for (u32 slot = 0; slot < 64; slot += 4)
            put32(0x06000A00 + slot, 0x00003000 + slot);
        for (auto [at, text] :
             {std::pair{kSettingsFileName, "STG_SETTING"}, std::pair{kSettingsComment, "SETTINGS"},
              std::pair{kScoresFileName, "STG_SCORES"}, std::pair{kScoresComment, "SCORES"}})
            for (u32 i = 0; text[i]; i++)
                put_bytes(at + i, {u8(text[i])});
        // A clock reading at the address the base fixture's pointer leads to; the first-start test
        // expects a nonzero date in the write entry.
        put_bytes(0x060D9BE4, {0x00, 0x30, 0x21, 0x09, 0x03, 0x26, 0x20});
    }
    // The save is selected again while this test's configuration still applies, and the old
    // configuration comes back only afterwards.
    void TearDown() override {
        std::vector<u8> ip(0x8000, ' ');
        bios_select_save(ip.data());
        g_cfg = saved_cfg_;
        Prompts::TearDown();
    }

  private:
    SaturnConfig saved_cfg_;
};

TEST_F(BackupStartUpWithTheLibrary, first_start_creates_both_files_that_the_next_start_reads) {
    run(f_060061C8);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(get32(kBupDeviceCount), 1u);
    EXPECT_EQ(get32(kBupChosenDevice), 0u);
    // The three status values agree with each other: 512 x 64 = 32768 = 0x8000.
    EXPECT_EQ(get32(kBupStatus), 0x8000u);
    EXPECT_EQ(get32(kBupStatus + 4), 512u);
    EXPECT_EQ(get32(kBupStatus + 8), 64u);
    EXPECT_TRUE(bios_save_held("STG_SETTING"));
    EXPECT_TRUE(bios_save_held("STG_SCORES"));
    EXPECT_EQ(get8(kSaveEnableSettings), 1u);
    EXPECT_EQ(get8(kSaveEnableScores), 1u);
    EXPECT_NE(get32(kBupWriteEntry + write_entry::kDate), 0u);

    // The next start reads both back, checksums and all.
    const auto settings = get_block(kDifficultySetting, kSettingsFileSize);
    const auto scores = get_block(kScoresSave, kScoresFileSize);
    // Clears memory from the settings to the end of the scores checksum, so the blocks compared
    // below can only match if the second start read them back.
    for (u32 a = kDifficultySetting; a < kScoresChecksum + 4; a++)
        put_bytes(a, {0});
    // Drops the first start's calls, so the message and preset checks below describe the second
    // start alone.
    g_calls.clear();
    run(f_060061C8);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get_block(kDifficultySetting, kSettingsFileSize), settings);
    EXPECT_EQ(get_block(kScoresSave, kScoresFileSize), scores);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(calls_to(kApplyPreset).size(), 2u);
}

TEST_F(BackupStartUpWithTheLibrary, detection_on_an_empty_memory) {
    // A marker for device 1, which is not configured here, so detection must leave it as it is.
    put32(kBupResults + 4, 0x99);
    run(f_060061C8); // BUP_Init fills the table cell and the configuration
    // The start-up above has created both files; selecting the save again brings back an empty
    // memory, on which the free size below depends.
    bios_select_save(std::vector<u8>(0x8000, ' ').data());
    run(f_060058C0);
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(get32(kBupDeviceCount), 1u);
    EXPECT_EQ(get32(kBupChosenDevice), 0u);
    EXPECT_EQ(get32(kBupResults), 0u);
    EXPECT_EQ(get32(kBupResults + 4), 0x99u);
    EXPECT_EQ(get32(kBupStatus + kStatusFreeSize), 29550u);
}

} // namespace
