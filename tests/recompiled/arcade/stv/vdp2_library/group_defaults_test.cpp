// The register-group resets: the defaults they leave from any old contents,
// the change bits they set, and the bit set again after a commit that falls
// between two of their steps.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kBlockBytes = 62;

class GroupDefaults : public Vdp2Test {
  protected:
    void fill(u32 word, u32 changes) {
        for (u32 k = 0; k < kBlockBytes; k += 2)
            put16(kSpctlImage + k, word);
        put8(kRegisterChanges, changes);
    }
    void reset(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
    }
    std::vector<u32> words(u32 from, u32 count) const {
        std::vector<u32> out;
        for (u32 k = 0; k < count; k++)
            out.push_back(get16(from + 2 * k));
        return out;
    }
};

TEST_F(GroupDefaults, sprite_and_colour_control_defaults) {
    struct Case {
        u32 old;
        std::vector<u32> after; // SPCTL to SFCCMD
    };
    const Case cases[] = {
        {0x0000, {0x3027, 0, 0, 0, 0, 0, 0x0100, 0}},
        {0xFFFF, {0x3FE7, 0xFEC0, 0, 0xFF00, 0xFFC0, 0xFC00, 0x0980, 0xFC00}},
        {0x0500, {0x3527, 0x0400, 0, 0x0500, 0x0500, 0x0400, 0x0100, 0x0400}}, // SPCCN 5 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        fill(c.old, 0x15);
        reset(f_0605A7C8);
        EXPECT_EQ(words(kSpctlImage, 8), c.after);
        EXPECT_EQ(get16(kPrisaImage), c.old); // the next group is not touched
        EXPECT_EQ(get8(kRegisterChanges), 0x95u);
        reset(f_0605A7C8); // a second run changes nothing more
        EXPECT_EQ(words(kSpctlImage, 8), c.after);
    }
}

TEST_F(GroupDefaults, priority_and_ratio_defaults_in_the_caller_order) {
    struct Case {
        u32 old, changes, changes_after, sprite_priority;
    };
    for (const Case& c : {Case{0x0000, 0x00, 0x78, 0x0000}, Case{0xFFFF, 0xFF, 0xFF, 0xF0F0},
                          Case{0x5A5A, 0x81, 0xF9, 0x5050}}) {
        SCOPED_TRACE(c.old);
        fill(c.old, c.changes);
        for (SH2Fn fn : {f_0605AB0C, f_0605AB7C, f_0605ABCE, f_0605AC60})
            reset(fn);
        EXPECT_EQ(words(kPrisaImage, 4), std::vector<u32>(4, c.sprite_priority));
        EXPECT_EQ(words(kPrinaImage, 3), (std::vector<u32>{0x0203, 0x0001, 0x0004}));
        EXPECT_EQ(words(kCcrsaImage, 8), std::vector<u32>(8, 0));
        EXPECT_EQ(get8(kRegisterChanges), c.changes_after);
        EXPECT_EQ(words(kSpctlImage, 8), std::vector<u32>(8, c.old));
        EXPECT_EQ(words(kColourOffsetEnable, 8), std::vector<u32>(8, c.old));
    }
}

TEST_F(GroupDefaults, each_reset_sets_its_own_bit_only) {
    struct Case {
        SH2Fn fn;
        u32 bit;
    };
    for (const Case& c : {Case{f_0605A7C8, 0x80}, Case{f_0605AB0C, 0x40}, Case{f_0605AB7C, 0x20},
                          Case{f_0605ABCE, 0x10}, Case{f_0605AC60, 0x08}}) {
        fill(0, 0x03);
        reset(c.fn);
        EXPECT_EQ(get8(kRegisterChanges), 0x03 | c.bit);
    }
}

// The watch stands for a commit that copies the group between two steps and
// clears its bit: every later step and the end mark it again.
TEST_F(GroupDefaults, a_commit_between_steps_leaves_the_bit_set_at_the_end) {
    struct Case {
        SH2Fn fn;
        u32 bit, words;
    };
    static u32 bit, marked_writes, writes;
    sh2_set_watch(kSpctlImage & 0xDFFFFFFF, kBlockBytes);
    g_sh2_watch_report = [](u32, u32, int, const void*) {
        writes++;
        marked_writes += (ld8(kRegisterChanges) & bit) != 0;
        st8(kRegisterChanges, ld8(kRegisterChanges) & ~bit);
    };
    for (const Case& c : {Case{f_0605A7C8, 0x80, 45}, Case{f_0605AB0C, 0x40, 8}, Case{f_0605AB7C, 0x20, 5},
                          Case{f_0605ABCE, 0x10, 8}, Case{f_0605AC60, 0x08, 7}}) {
        SCOPED_TRACE(c.bit);
        bit = c.bit;
        marked_writes = writes = 0;
        fill(0xFFFF, 0);
        reset(c.fn);
        EXPECT_EQ(writes, c.words);
        EXPECT_EQ(marked_writes, c.words);
        EXPECT_EQ(get8(kRegisterChanges), c.bit);
    }
}

// In combat a vertical blank taken inside a step finds the step's mark once
// the mark's own instruction has been reported, and the field only after its
// store: the first step of the sprite-ratio reset, its words planted.
struct Seen {
    u32 at, changed, field;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
constexpr u32 kFirstStep = 0x0605ABCE + 2 * 6;
void record_what_the_commit_sees(SH2Context&) {
    const u32 at = sh2_issue::exception_address();
    if (at >= kFirstStep && at <= kFirstStep + 12)
        g_seen.push_back({at, ld8(kRegisterChanges), ld16(kCcrsaImage)});
}

TEST_F(GroupDefaults, in_combat_a_commit_inside_a_step_sees_what_the_instructions_before_it_stored) {
    // MOV.B @R5,R0; OR #16,R0; MOV.B R0,@R5; MOV.W @R4,R1; AND R6,R1; MOV.W R1,@R4
    const u16 words[] = {0x6050, 0xCB10, 0x2500, 0x6141, 0x2169, 0x2411};
    for (u32 k = 0; k < std::size(words); k++)
        put16(kFirstStep + 2 * k, words[k]);
    fill(0xFFFF, 0);
    set({1});
    g_seen.clear();
    const auto saved = sh2_issue::interrupt_check;
    sh2_issue::interrupt_check = record_what_the_commit_sees;
    reset(f_0605ABCE);
    sh2_issue::interrupt_check = saved;
    constexpr u32 s = kFirstStep, kBit = 0x10;
    const std::vector<Seen> expected{{s, 0, 0xFFFF},        {s + 2, 0, 0xFFFF},    {s + 4, 0, 0xFFFF},
                                     {s + 6, kBit, 0xFFFF}, {s + 8, kBit, 0xFFFF}, {s + 10, kBit, 0xFFFF},
                                     {s + 12, kBit, 0xFF00}};
    EXPECT_EQ(g_seen, expected);
}

// The last mark reads the changed byte before the return and stores it in
// the return's delay slot: a commit that clears the byte before that read
// leaves the reset's bit alone; one after it is undone by the store, which
// brings back the bits the reset read (as on the board).
u32 g_clear_at = 0;
void clear_the_changes_at(SH2Context&) {
    if (sh2_issue::exception_address() == g_clear_at) st8(kRegisterChanges, 0);
}

TEST_F(GroupDefaults, in_combat_the_last_mark_reads_the_changes_where_its_load_stands) {
    constexpr u32 kClose = 0x0605ABCE + 2 * (6 + 8 * 6);
    // MOV.B @R5,R0; OR #16,R0; RTS; MOV.B R0,@R5
    const u16 words[] = {0x6050, 0xCB10, 0x000B, 0x2500};
    for (u32 k = 0; k < std::size(words); k++)
        put16(kClose + 2 * k, words[k]);
    set({1});
    const auto saved = sh2_issue::interrupt_check;
    for (u32 i = 0; i < std::size(words); i++) {
        SCOPED_TRACE(i);
        fill(0xFFFF, 0x08);
        g_clear_at = kClose + 2 * i;
        sh2_issue::interrupt_check = clear_the_changes_at;
        reset(f_0605ABCE);
        sh2_issue::interrupt_check = saved;
        EXPECT_EQ(get8(kRegisterChanges), i == 0 ? 0x10u : 0x18u);
    }
}

} // namespace
