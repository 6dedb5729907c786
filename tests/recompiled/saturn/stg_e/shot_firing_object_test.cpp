// The shot-firing object and its child: set-up with the reserved second
// record, the fall with NBG2 and its bound, the actions on the animation's
// flags byte, the two draws, and the child's sound, shrink and end.
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Slot 220 of the 192-byte object records. The record handed to the animation and the draws starts
// 16 bytes into it.
constexpr u32 kSlot = 0x0607DEF8 + 220 * 192;
constexpr u32 kPool = 0x060BF44C; // the first shot pool: 128 records of 96 bytes
constexpr u32 kSeed = 0x0607AD6C;
constexpr u32 kScriptStart = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kChild = 0x0603217A;
constexpr u32 kAimed = 0x06032014;
constexpr u32 kLinked = 0x06032562;
constexpr u32 kBiased = 0x0600EB0C;
constexpr u32 kDrawHeld = 0x0600E89C;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kAppend = 0x0600F068;
constexpr u32 kNbg2X = 0x060EFB08;
constexpr u32 kNbg2Y = 0x060EFB0C;

// The seed that makes the game's next random number r.
u32 seed_for(u32 r) {
    // The generator computes seed * 5 + 0x3573 modulo 2^32. 0xCCCCCCCD is the inverse of 5 there,
    // as their product is 0x400000001, so this undoes one step: r = 0x3578 gives seed 1.
    return (r - 0x3573) * 0xCCCCCCCDu;
}

// The animation step in place of the script walker: writes the flags byte
// the test chose (or leaves it when none) and a pattern.
struct Animation {
    static int& flags() {
        static int f;
        return f;
    }
    static void fn(SH2Context& c) {
        log().push_back({kAnimate, c.r[4], 0, 0, 0, 0});
        // r4 is the slot plus 16, so this writes byte 19 of the slot, and the pattern below goes
        // to +20.
        if (flags() >= 0) put_bytes(c.r[4] + 3, {u8(flags())});
        put16(c.r[4] + 4, 9);
        c.r[0] = 0;
        rts(c);
    }
};
// The child spawner with its four stack longs.
struct ChildSpawner {
    static std::vector<u32>& stack() {
        static std::vector<u32> s;
        return s;
    }
    static void fn(SH2Context& c) {
        log().push_back({kChild, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
        stack().clear();
        // The four longs are copied during the call, because the caller's stack may be reused once
        // it returns. The log entry keeps only the first.
        for (u32 i = 0; i < 16; i += 4)
            stack().push_back(get32(c.r[15] + i));
        c.r[0] = 0;
        rts(c);
    }
};

class ShotFiringTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kScriptStart>();
        stand_in(kAnimate, Animation::fn);
        stand_in(kChild, ChildSpawner::fn);
        record<kAimed>();
        record<kLinked>();
        record<kBiased>();
        record<kDrawHeld>();
        record<kSound>();
        record<kAppend>();
        // The static outlives a single test, so it is reset here.
        Animation::flags() = -1;
    }
    void spawn(u8 phase, u32 y = 0x00100000) {
        // The 0x5A fill makes stale contents visible: a field that set-up fails to write keeps
        // 0x5A instead of passing as zero.
        for (u32 i = 0; i < 192; i += 4)
            put32(kSlot + i, 0x5A5A5A5A);
        put_bytes(kSlot, {1, 0, phase, 0});
        put_bytes(kSlot + 0x9D, {0});
        put32(kSlot + 52, 0x00400000);
        put32(kSlot + 56, y);
        put32(kSlot + 60, 0x02000000);
    }
    void running(u32 y = 0x00100000) {
        spawn(1, y);
        // Starting in phase 1 skips set-up, so the pointer to the reserved record, which the frame
        // moves and draws, must be supplied. Record 3 is used.
        put32(kSlot + 0xBC, kPool + 96 * 3);
    }
    void step() {
        log().clear();
        run(p_stg_e::f_060E567C, kSlot);
    }
};

TEST_F(ShotFiringTest, set_up_reserves_a_second_record_and_runs_the_first_frame) {
    spawn(0);
    // The scroll steps are whole dots and are shifted up 16 bits before being added, so 2 moves x
    // from 0x00400000 to 0x00420000.
    put32(kNbg2X, 2);
    put32(kNbg2Y, 1);
    step();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get32(kSlot + 108), 0x060EF640u);
    EXPECT_EQ(get16(kSlot + 20), 9u); // the first entry's pattern replaced 1
    EXPECT_EQ(get16(kSlot + 24), 0u);
    EXPECT_EQ(get16(kSlot + 98), 0x0100u);
    EXPECT_EQ(get16(kSlot + 122), 0u);
    EXPECT_EQ(get8(kSlot + 0x9D), 1u);
    // The pool is empty, so the search takes record 0. The 0x80 in its first byte marks it as
    // taken.
    EXPECT_EQ(get32(kSlot + 0xBC), kPool);
    EXPECT_EQ(get8(kPool), 0x80u);
    EXPECT_EQ(get16(kPool + 4), 21u);
    EXPECT_EQ(get16(kPool + 6), 0x0080u);
    EXPECT_EQ(get16(kPool + 8), 0u);
    EXPECT_EQ(get16(kPool + 82), 0x0100u);
    EXPECT_EQ(get32(kPool + 92), 0x060EF640u);
    // Moved before both draws, the held record at the moved position.
    EXPECT_EQ(get32(kSlot + 52), 0x00420000u);
    // The fall is 0x12000, or 1.125, a frame, and the y scroll of 1 adds 0x10000. The set-up frame
    // already includes this move.
    EXPECT_EQ(get32(kSlot + 56), 0x00100000u + 0x00012000 + 0x00010000);
    EXPECT_EQ(get32(kPool + 36), get32(kSlot + 52));
    EXPECT_EQ(get32(kPool + 40), get32(kSlot + 56));
    EXPECT_EQ(get32(kPool + 44), 0x02000000u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kScriptStart, kAnimate, kBiased, kDrawHeld}));
    EXPECT_EQ(log()[0].r4, kSlot + 16);
    EXPECT_EQ(log()[0].r5, 0x060E9F12u);
    EXPECT_EQ(log()[1].r4, kSlot + 16);
    EXPECT_EQ(log()[2].r4, kSlot + 16);
    EXPECT_EQ(log()[2].r5, 0x00100000u);
    EXPECT_EQ(log()[3].r4, kPool);
}

TEST_F(ShotFiringTest, no_free_record_frees_the_slot_in_its_first_frame) {
    // Marks all 128 records as taken. The script has been started by the time the search fails,
    // but the slot is freed before any move, animation or draw, and the phase stays 0.
    for (u32 i = 0; i < 128; i++)
        put_bytes(kPool + 96 * i, {0x80});
    spawn(0);
    step();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
    EXPECT_EQ(get32(kSlot + 56), 0x00100000u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kScriptStart}));
}

TEST_F(ShotFiringTest, bound_at_192_frees_before_the_animation_and_the_draws) {
    struct Case {
        const char* name;
        u32 y_after;
        bool freed;
    } const cases[] = {
        {"exactly 192.0", 0x00C00000, true},
        {"just below", 0x00BFFFFF, false},
        {"negative", 0xFFF00000, false},
    };
    // A y scroll of -1 cancels most of the fall, leaving a net 0x2000 a frame.
    put32(kNbg2Y, 0xFFFFFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works back from the wanted result: 0x00BFE000 + 0x12000 - 0x10000 gives exactly 192.0,
        // which already frees the slot. The comparison is signed, or 0xFFF00000 would count as
        // past the bound.
        running(c.y_after - 0x00012000 + 0x00010000);
        step();
        EXPECT_EQ(get32(kSlot + 56), c.y_after);
        EXPECT_EQ(get8(kSlot), c.freed ? 0u : 1u);
        const std::vector<u32> frame{kAnimate, kBiased, kDrawHeld};
        EXPECT_EQ(addresses(), c.freed ? std::vector<u32>() : frame);
    }
}

// 192 / 1.125 is about 170.7, so the bound is first met in frame 171, at 171 * 0x12000 =
// 0x00C06000. The set-up frame counts as the first.
TEST_F(ShotFiringTest, still_scroll_steps_free_an_object_from_0_in_its_171st_frame) {
    spawn(0, 0);
    int frames = 0;
    // The cap of 200 makes an object that never ends fail the test instead of hanging it.
    while (get8(kSlot) != 0 && frames < 200) {
        step();
        frames++;
    }
    EXPECT_EQ(frames, 171);
    EXPECT_EQ(get32(kSlot + 56), 0x00C06000u);
}

TEST_F(ShotFiringTest, flags_byte_picks_the_action_and_what_it_leaves) {
    // Values 1 and 3 act once and clear the byte. Value 2 fires the first volley, stores 4 and
    // goes on into the kept volley in the same frame, hence two aimed calls. Other values are left
    // as they are.
    struct Case {
        const char* name;
        u8 flags;
        std::vector<u32> spawns;
        std::vector<u32> lists; // r5 of the spawns
        u8 flags_after;
    } const cases[] = {
        {"1: a child", 1, {kChild}, {0xFF800001}, 0},
        {"2: first volley, then the kept one", 2, {kAimed, kAimed}, {0x060EC090, 0x060EC09C}, 4},
        {"3: linked shots", 3, {kLinked}, {0x060EC638}, 0},
        {"4: the kept volley", 4, {kAimed}, {0x060EC09C}, 4},
        {"0: nothing", 0, {}, {}, 0},
        {"5: nothing", 5, {}, {}, 5},
        {"0x80: nothing", 0x80, {}, {}, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        running();
        put32(kSeed, seed_for(0x12FFFFFF)); // its low 23 bits all set
        Animation::flags() = c.flags;
        step();
        std::vector<u32> spawns, lists;
        for (const Call& call : log())
            if (call.address == kChild || call.address == kAimed || call.address == kLinked) {
                spawns.push_back(call.address);
                lists.push_back(call.r5);
            }
        EXPECT_EQ(spawns, c.spawns);
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(get8(kSlot + 19), c.flags_after);
        // Only the child action draws a random number; the other actions must leave the seed as it
        // was.
        EXPECT_EQ(get32(kSeed), c.flags == 1 ? 0x12FFFFFFu : seed_for(0x12FFFFFF));
        for (const Call& call : calls_to(kAimed)) {
            EXPECT_EQ(call.r4, kSlot + 16);
            EXPECT_EQ(call.r6, 0x0140u);
            EXPECT_EQ(call.r7, 64u);
        }
        for (const Call& call : calls_to(kLinked))
            EXPECT_EQ(call, (Call{kLinked, kSlot, 0x060EC638, 0, 0xD0, 48}));
        for (const Call& call : calls_to(kChild)) {
            // r4 is the child's own routine, the one ChildTest runs. With the low 23 bits all set,
            // x is -0x7FFFFF, or 0xFF800001.
            EXPECT_EQ(call, (Call{kChild, 0x060E59BE, 0xFF800001, 0, 0xFFF00000, 0x2000}));
            EXPECT_EQ(ChildSpawner::stack(), (std::vector<u32>{0x2000, 0, 0xD0, 48}));
        }
        // Whatever was spawned, drawing the held record comes last in the frame.
        EXPECT_EQ(addresses().back(), kDrawHeld);
    }
}

TEST_F(ShotFiringTest, child_x_is_the_negated_low_23_bits_of_the_random_number) {
    // The upper nine bits are dropped before negating: 0xFF800000 gives 0 and 1 gives 0xFFFFFFFF.
    // So x runs from just above -128.0 up to 0.
    struct Case {
        u32 random, x;
    } const cases[] = {{0xFF800000, 0}, {0x007FFFFF, 0xFF800001}, {0x00000001, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        running();
        put32(kSeed, seed_for(c.random));
        Animation::flags() = 1;
        step();
        ASSERT_EQ(calls_to(kChild).size(), 1u);
        EXPECT_EQ(calls_to(kChild)[0].r5, c.x);
    }
}

TEST_F(ShotFiringTest, kept_volley_fires_every_frame_while_the_byte_stays_4) {
    running();
    Animation::flags() = 2;
    step();
    EXPECT_EQ(calls_to(kAimed).size(), 2u);
    Animation::flags() = -1; // the entry's countdown: the byte is left alone
    for (int i = 0; i < 3; i++) {
        step();
        ASSERT_EQ(calls_to(kAimed).size(), 1u);
        EXPECT_EQ(calls_to(kAimed)[0].r5, 0x060EC09Cu);
        EXPECT_EQ(get8(kSlot + 19), 4u);
    }
}

TEST_F(ShotFiringTest, phases_above_one_write_only_the_three_saves) {
    for (u8 phase : {u8(2), u8(4), u8(0xFF)}) {
        spawn(phase);
        // Painting the stack shows what the routine writes there even when it does nothing else:
        // three saved longs fill the top 12 bytes, and the long below them is reserved but not
        // written.
        for (u32 a = kStack - 32; a < kStack; a += 4)
            put32(a, 0x77777777);
        step();
        EXPECT_EQ(get8(kSlot), 1u);
        EXPECT_EQ(get32(kSlot + 56), 0x00100000u);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get32(kStack - 16), 0x77777777u); // the reserved long
        EXPECT_NE(get32(kStack - 12), 0x77777777u);
    }
}

class ChildTest : public ShotFiringTest {
  protected:
    void step_child() {
        log().clear();
        run(p_stg_e::f_060E59BE, kSlot);
    }
};

TEST_F(ChildTest, asks_for_its_sound_shrinks_for_eight_frames_and_ends_in_the_ninth) {
    spawn(0);
    // A stale counter, which set-up must replace for the countdown to start properly.
    put16(kSlot + 122, 0x1234);
    // The first frame draws at full size, and each later one takes off 0x20. The eighth draws at
    // 0x20 with the counter at 0; in the ninth the counter passes to 0xFFFF and the slot is freed
    // without a draw.
    struct Frame {
        u16 size, counter;
        bool drawn;
    } const frames[] = {{0x0100, 7, true}, {0x00E0, 6, true}, {0x00C0, 5, true},
                        {0x00A0, 4, true}, {0x0080, 3, true}, {0x0060, 2, true},
                        {0x0040, 1, true}, {0x0020, 0, true}, {0x0000, 0xFFFF, false}};
    int call = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(++call);
        step_child();
        EXPECT_EQ(get16(kSlot + 98), f.size);
        EXPECT_EQ(get16(kSlot + 122), f.counter);
        EXPECT_EQ(get8(kSlot), f.drawn ? 1u : 0u);
        std::vector<u32> want;
        // The sound is requested in the set-up frame alone, ahead of that frame's draw.
        if (call == 1) want.push_back(kSound);
        if (f.drawn) want.push_back(kAppend);
        EXPECT_EQ(addresses(), want);
        if (call == 1) {
            EXPECT_EQ(calls_to(kSound)[0].r4, 18u);
        }
        if (f.drawn) {
            EXPECT_EQ(calls_to(kAppend)[0].r4, kSlot + 16);
        }
    }
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 20u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get16(kSlot + 24), 0x0600u);
    // The size at +96 keeps its full 0x0100 while the one at +98 shrinks to 0.
    EXPECT_EQ(get16(kSlot + 96), 0x0100u);
    EXPECT_EQ(get32(kSlot + 108), 0x060EF640u);
    EXPECT_EQ(get32(kSlot + 52), 0x00400000u); // never moved
}

TEST_F(ChildTest, phases_above_one_leave_it_alone) {
    for (u8 phase : {u8(2), u8(0x80)}) {
        spawn(phase);
        step_child();
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kSlot), 1u);
        // The 0x5A5A fill is still there, so neither the size nor the counter was touched.
        EXPECT_EQ(get16(kSlot + 98), 0x5A5Au);
        EXPECT_EQ(get16(kSlot + 122), 0x5A5Au);
    }
}

} // namespace
} // namespace stg_e_test
