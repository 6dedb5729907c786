// Web aiming: which input source acts, when it passes to the fallback or
// returns without easing, and each source's rule per web-lock state. The
// limit, decay, turn and ease stand-ins compute as the game's routines do;
// the direction stand-in gives a made-up direction of the stick vector.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Base of a made-up port area that SetUp stores in the pad record pointer. Each player's record is
// 8 bytes; for player 1 the stick bytes lie at +12 and +13 and the trigger bytes at +14 and +15.
constexpr u32 kPorts = 0x06020000;
// Player 1 rather than 0, so every per-player offset is non-zero and a routine that dropped the
// player index would touch the wrong words and miss the expected values.
constexpr u32 kP = 1;

// Packs both stick axes into one 16-bit value, so a swapped or negated axis changes the result: x
// = 100, y = 0 gives 6400, while x = 0, y = -65 gives -65.
u32 made_up_direction(i32 x, i32 y) {
    return u32(u16(i16(x * 64 + y)));
}

class WebAiming : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // Two results leave through pointers: the direction goes to the halfword at r6 and the
        // length, cut to a whole number, to the one at r7. The length is what the dead-zone cases
        // turn on.
        stub<weapon_entry::kDirectionLength>([](SH2Context& c) {
            const i32 x = i32(c.r[4]), y = i32(c.r[5]);
            put16(c.r[6], made_up_direction(x, y));
            put16(c.r[7], u32(std::sqrt(double(x * x + y * y))));
        });
        // Clamps a signed halfword to plus or minus the limit. The magnitude is taken in 32 bits,
        // so -32768 does not overflow when negated.
        stub<weapon_entry::kLimit>([](SH2Context& c) {
            const i32 v = i16(c.r[4]), l = i16(c.r[5]);
            c.r[0] = (v < 0 ? -v : v) > l ? u32(v > 0 ? l : -l) : u32(v);
        });
        // Moves the value toward zero by the step and stops there instead of crossing: with a step
        // of 256, 1000 becomes 744 and -200 becomes 0.
        stub<weapon_entry::kStepToZero>([](SH2Context& c) {
            const i32 v = i16(c.r[4]), s = i32(c.r[5] & 0xFFFF);
            c.r[0] = (v < 0 ? -v : v) > s ? (v > 0 ? c.r[4] - c.r[5] : c.r[4] + c.r[5]) : 0;
        });
        // Changes the halfword at r4 in place. The difference is cut to 16 signed bits, which
        // picks the shorter way round the circle; a half turn, 0x8000, counts as negative and so
        // turns downward.
        stub<weapon_entry::kTurnToward>([](SH2Context& c) {
            const i32 e = i16(c.r[5] - get16(c.r[4])), step = i16(c.r[6]);
            if (e == 0) return;
            put16(c.r[4], (e < 0 ? -e : e) <= step ? c.r[5] : get16(c.r[4]) + (e > 0 ? step : -step));
        });
        // Records its arguments without moving the angle, which lets aim() check what was passed.
        stub<weapon_entry::kEase>();
        player(kP);
        put32(kPadRecordPointer, kPorts);
        // Centres the stick at 128. Zero bytes would read as a full deflection to one corner
        // rather than as rest.
        stick(128, 128);
        // A different rate for each of the six states, so the rate passed to the ease shows which
        // state was looked up.
        for (u32 s = 0; s < 6; s++)
            put32(kAimRates + 4 * s, 0x100 + s);
        // The pad tilts are positive and the button tilts negative, and the two angle tables
        // differ in scale, so a result tells which table and index produced it. Index 0, no
        // direction, has no tilt.
        for (u32 j = 0; j < 16; j++) {
            put16(kPadTilts + 2 * j, j == 0 ? 0 : u16(i16(j)));
            put16(kPadAngles + 2 * j, u16(0x1000 * j));
            put16(kButtonAngles + 2 * j, u16(0x0800 * j));
            put16(kButtonTilts + 2 * j, j == 0 ? 0 : u16(i16(-j)));
        }
    }
    void stick(u8 x, u8 y) { put_bytes(kPorts + 8 * kP + 4, {x, y}); }
    void triggers(u8 a, u8 b) { put_bytes(kPorts + 8 * kP + 6, {a, b}); }
    // Fills player 1's 30-byte settings block. In the cases below, stick function 2 aims the web,
    // 1 lets it follow the steering stick, and trigger function 2 tilts it.
    void settings(u16 negative, u16 positive, u16 stick_function, u16 trigger_function) {
        const u32 at = kControlSettings + 30 * kP;
        put16(at + control::kTurnNegativeMask, negative);
        put16(at + control::kTurnPositiveMask, positive);
        put16(at + control::kStickFunction, stick_function);
        put16(at + control::kTriggerFunction, trigger_function);
    }
    // Runs the aiming; returns the new target, or -1 when no ease followed.
    i32 aim(u32 state, i32 target, u16 held, u16 pad_class = 1) {
        // Calls pile up across runs otherwise, and the single-ease check would fail from the
        // second case of a loop on.
        g_calls.clear();
        put16(kAppliedState + 2 * kP, state);
        put16(kWebAimTarget + 2 * kP, u32(target));
        put16(kHeldButtons, held);
        put16(kPadKindWord, pad_class);
        ctx.r[4] = kShip;
        run(f_0601EC04);
        // run() plants this value in MACL beforehand; the routine has to hand it back unchanged.
        EXPECT_EQ(ctx.macl, 0x5EED5EEDu);
        const auto ease = calls_to(weapon_entry::kEase);
        // No case expects a real target of -1, so the value is free to mean that the routine
        // returned without easing.
        if (ease.empty()) return -1;
        EXPECT_EQ(ease.size(), 1u);
        EXPECT_EQ(ease[0].r4, kWebAimAngle + 2 * kP);
        // The target is read back after the run, so this proves the ease received the newly stored
        // value, sign-extended, and not the one from before.
        EXPECT_EQ(ease[0].r5, exts16(get16(kWebAimTarget + 2 * kP)));
        EXPECT_EQ(ease[0].r6, 0x100 + state);
        return i16(get16(kWebAimTarget + 2 * kP));
    }
};

// A deflection of 100 gives direction 6400, which is limited to 4096 in state 0 and 6144 in state
// 2 but kept whole in state 3. Inside the dead zone the direction pad takes over, and without a
// pad direction the routine returns and leaves the target alone.
TEST_F(WebAiming, stick_aim_points_the_web_and_falls_back_in_the_dead_zone) {
    settings(0x40, 0x20, 2, 2);
    stick(128 + 100, 128);
    EXPECT_EQ(aim(0, 0, 0), 4096);
    EXPECT_EQ(aim(2, 0, 0), 6144);
    EXPECT_EQ(aim(3, 0, 0), 6400);
    EXPECT_EQ(aim(1, 77, 0), 77) << "state 1 leaves the target";
    stick(128 + 64, 128);
    EXPECT_EQ(aim(3, 0, 0), 4096) << "length 64 counts";
    stick(128 + 63, 128);
    EXPECT_EQ(aim(3, 5, 0), -1) << "dead zone: the pad has no direction";
    EXPECT_EQ(i16(get16(kWebAimTarget + 2 * kP)), 5);
    stick(128, 128);
    // Held bits 0x1000 select pad index 1, whose tilt of 1 is scaled by 256 and added to the old
    // target.
    EXPECT_EQ(aim(0, 100, 0x1000), 100 + 256 * 1) << "dead zone: the pad decides";
    // The stick is still measured once before the pad takes over.
    ASSERT_EQ(calls_to(weapon_entry::kDirectionLength).size(), 1u);
}

// Following needs a length above 64, whereas aiming accepts 64 itself. With x = 65 the direction
// is 4160: state 0 limits it to 4096, and state 3 stores it with the opposite sign, -4160.
TEST_F(WebAiming, stick_follow_when_the_stick_steers_and_nothing_else_acts) {
    settings(0, 0x20, 1, 0);
    stick(128 + 65, 128);
    EXPECT_EQ(aim(0, 0, 0), 4096);
    EXPECT_EQ(aim(3, 0, 0), -65 * 64);
    stick(128, 128 - 65);
    EXPECT_EQ(aim(3, 0, 0), -65) << "the stick's y is reversed";
    stick(128 + 64, 128);
    EXPECT_EQ(aim(0, 9, 0), -1) << "length 64 is not enough";
    EXPECT_EQ(aim(0, 9, 0x1000, 0), 9 + 256) << "pad class 0 takes the pad";
}

// The step is the first trigger minus the second, so 10 and 3 add 7. State 3 scales it by two and
// a half and rounds down: 1 gives 2, -1 gives -3 and 255 gives 637. Equal triggers decay the
// target by 256, or by 192 in states 2 and 4, while state 3 leaves it.
TEST_F(WebAiming, triggers_tilt_or_decay) {
    settings(0x40, 0x20, 0, 2);
    struct Case {
        const char* name;
        u8 a, b;
        u32 state;
        i32 before, after;
    } cases[] = {
        {"tilt limited", 200, 0, 0, 4000, 4096},
        {"tilt", 10, 3, 5, 100, 107},
        {"decay", 50, 50, 0, 1000, 744},
        {"decay to zero", 0, 0, 0, -200, 0},
        {"states 2 and 4 limit", 255, 0, 4, 6000, 6144},
        {"states 2 and 4 decay", 0, 0, 2, 1000, 808},
        {"state 3 minus one", 0, 1, 3, 0, -3},
        {"state 3 plus one", 1, 0, 3, 0, 2},
        {"state 3 no limit", 255, 0, 3, 32500, 32500 + 637 - 65536},
        {"state 3 no decay", 9, 9, 3, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        triggers(c.a, c.b);
        EXPECT_EQ(aim(c.state, c.before, 0), c.after);
    }
}

// With all four aiming buttons in the negative mask, the held ones form a table index: 0x0010
// gives 1, 0x0040 gives 4, and 0x0120 gives 10. The tilt there is scaled by 256, so index 10
// yields -2560. In state 3 the index picks an angle to turn toward instead.
TEST_F(WebAiming, four_aiming_buttons_use_the_four_button_index) {
    settings(0x0170, 0x0001, 0, 0);
    struct Case {
        const char* name;
        u16 held;
        u32 state;
        i32 before, after;
    } cases[] = {
        {"Z", 0x0010, 0, 0, -256},
        {"B and Y", 0x0120, 5, 0, -256 * 10},
        {"none decays", 0x0000, 0, 300, 44},
        {"limit of states 2 and 4", 0x0170, 2, -6000, -6144},
        {"state 3 turns toward the angle", 0x0040, 3, 0, 0x0800 * 4},
        {"state 3 none leaves it", 0x0000, 3, 123, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(aim(c.state, c.before, c.held), c.after);
    }
}

// One button moves the target by 512 before the limit, or by 1280 in state 3, where 32000 + 1280
// wraps to -32256. Holding both cancels them and lets the pad decide; holding neither, with no pad
// direction, returns without even a decay.
TEST_F(WebAiming, two_turn_buttons_and_their_fallback) {
    settings(0x0040, 0x0020, 0, 0);
    struct Case {
        const char* name;
        u16 held;
        u32 state;
        i32 before, after;
        u16 pad_class = 1;
    } cases[] = {
        {"negative", 0x0040, 0, 0, -512},
        {"positive limited", 0x0020, 0, 4000, 4096},
        {"states 2 and 4", 0x0040, 4, -6000, -6144},
        {"state 3 no limit", 0x0020, 3, 32000, 32000 + 1280 - 65536},
        {"both fall back to the pad", 0x1060, 0, 0, 256},
        {"neither and no direction returns", 0x0000, 0, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(aim(c.state, c.before, c.held, c.pad_class), c.after);
    }
}

// The positive mask is 0, so the turn buttons count as unassigned: holding 0x0040 alone does
// nothing. The pad index is the top four held bits, 0x9000 being 9. State 3 turns at most 0x5000
// per call, so the half turn to 0x8000 stops at -0x5000.
TEST_F(WebAiming, direction_pad_and_the_fallback_of_unassigned_masks) {
    settings(0x0040, 0, 2, 2);
    struct Case {
        const char* name;
        u16 held;
        u32 state;
        i32 before, after;
        u16 pad_class;
    } cases[] = {
        {"up right", 0x9000, 0, 0, 256 * 9, 0},
        {"no direction returns", 0x0040, 0, 0, -1, 0},
        {"state 3 turns toward the pad angle", 0x2000, 3, 0, 0x2000, 0},
        {"state 3 turns by at most 0x5000", 0x8000, 3, 0, -0x5000, 0},
        {"state 3 lands within 0x5000", 0xF000, 3, 0, -0x1000, 0},
        {"state 1 still eases", 0x1000, 1, 55, 55, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(aim(c.state, c.before, c.held, c.pad_class), c.after);
    }
    // The pad decays its tilt of 0 too.
    put16(kPadTilts + 2 * 4, 0);
    // Index 4 is still a direction although its tilt is now 0, so the routine decays and eases
    // instead of returning as it does for no direction.
    EXPECT_EQ(aim(0, 1000, 0x4000, 0), 744);
}

// Stick and trigger are both fully deflected and assigned, yet the result is the pad's 8 * 256 and
// the stick is not even measured.
TEST_F(WebAiming, mode_14_uses_only_the_button_sources) {
    set({0, 0, 0, 0, 14 << 8});
    settings(0, 0x20, 2, 2);
    stick(255, 128);
    triggers(255, 0);
    EXPECT_EQ(aim(0, 0, 0x8000, 0), 256 * 8);
    EXPECT_TRUE(calls_to(weapon_entry::kDirectionLength).empty());
}

} // namespace
