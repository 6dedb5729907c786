// The charging shot parts, the aimed part and its spawner, and the heading
// toward the target player: set-up fields from the spawn parameter word,
// the first charging step in the set-up call, the two firing signals, the
// hand-over to the enemy-shot handler, a lost parent and the attach point.
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kScript = 0x0606311C, kShotHandler = 0x0602D046;
constexpr u32 kProject = 0x0600BEF8, kBandDraw = 0x0600DE3E, kDivide = 0x06057B38, kClear = 0x060407FA;
constexpr u32 kHeadingTo = 0x060439EA, kAim = 0x0602E6AC, kChoose = 0x0602E804, kDirection = 0x06031E14;
constexpr u32 kFrames = 0x060F3000, kFrameData = 0x060F3100;
constexpr u32 kCameraZ = 0x0608DB60;

class Charging : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        stand_in(kProject, logging<kProject>);
        stand_in(kBandDraw, logging<kBandDraw>);
        stand_in(kClear, logging<kClear>);
        stand_in(kDivide, answering<kDivide>);
        stand_in(kHeadingTo, answering<kHeadingTo>);
        // The value has bits above 16 on purpose: the scale is stored as a word, so 0x00012345
        // must arrive as 0x2345.
        g_answer_default = 0x00012345;
        link();
        put32(kParent + part::kX, 0x00100000);
        put32(kParent + part::kY, 0x00200000);
        put32(kParent + part::kZ, 0x00300000);
        put16(kParent + part::kHeading, 0x4000);
        put16(kParent + part::kPartMask, 0x0001);
        // The camera lies at 0x00800000 and the parent at depth 0x00300000. Their distance of
        // 0x00500000 is the second operand expected of the scale division.
        put32(kCameraZ, 0x00800000);
        put32(kPart + part::kOffsetX, 0x00010000);
        put16(kPart + part::kHeading, 0x2000);
        put8(kPart + part::kPhase, 0);
        // The factors are looked up by the high byte of an angle, so 0, 0x20 and 0x40 serve angle
        // 0, the part's own heading 0x2000 and the parent's 0x4000. The pair 0 and 256 leaves an
        // offset along x unchanged; 256 stands for 1.0.
        factors(0, 0, 256);
        factors(0x20, 0, 256);
        factors(0x40, 0, 256);
    }
    void first_entry(u8 flags) { script(kScript, {{7, 3, flags}}); }
    void frame(SH2Fn fn) {
        // The log starts empty on each run, so the call counts below belong to one frame and not
        // to earlier ones.
        g_calls.clear();
        run_kit(fn, kPart);
    }
    // Phase 1 is also what an ordinary set-up ends with, and the handler address can remain from
    // an earlier hand-over in a loop. The state byte tells the cases apart: 1 after a hand-over,
    // 0x92 while still charging.
    bool handed_over() const {
        return get32(kPart + 4) == kShotHandler && get8(kPart) == 1 && get8(kPart + part::kPhase) == 1;
    }
};

TEST_F(Charging, SetUpAndFirstStepInOneCall) {
    put16(kPart + part::kSpawnWord, 0xF925); // bit 15, bits 12-14, part 5 on record (2 << 4), own angle, aim
    // A velocity is left in the slot before set-up. The x expected below is exactly 0x00110000,
    // with no trace of the 0x55.
    put32(kPart + part::kVelocityX, 0x55);
    first_entry(0x01);
    frame(f_06043276);
    EXPECT_EQ(get8(kPart), 0x92u);
    EXPECT_EQ(get8(kPart + part::kPhase), 1u);
    EXPECT_EQ(get16(kPart + part::kDrawFlags), 0x0080u);
    EXPECT_EQ(get32(kPart + part::kFrameTable), 0x06070768u);
    EXPECT_EQ(get16(kPart + part::kColour), 0x0670u);
    EXPECT_EQ(get16(kPart + part::kSavedColour), 0x0670u);
    EXPECT_EQ(get8(kPart + part::kSize), 8u);
    // Bit 15 of the spawn word is moved here as a plain 0 or 1 before the top four bits of the
    // word are dropped.
    EXPECT_EQ(get16(kPart + part::kExtraX), 1u);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0x0925u); // bits 12-15 dropped
    // The low four bits of the spawn word name the part: 5 gives the bit 1 << 5 = 0x0020, and the
    // clearing mask is its complement, 0xFFDF.
    EXPECT_EQ(get16(kPart + part::kPartBit), 0x0020u);
    EXPECT_EQ(get16(kPart + part::kPartClear), 0xFFDFu);
    EXPECT_EQ(get16(kPart + part::kAngle), 0x2000u);
    // The part's bit is added to what the parent already had: 0x0001 | 0x0020 = 0x0021.
    EXPECT_EQ(get16(kParent + part::kPartMask), 0x0021u);
    // The first step: placed (on the parent: it has no record 5), drawn,
    // scaled, its script's first entry read.
    EXPECT_EQ(get32(kPart + part::kX), 0x00110000u);
    EXPECT_EQ(get32(kPart + part::kZ), 0x00300000u);
    ASSERT_EQ(calls_of(kBandDraw).size(), 1u);
    EXPECT_EQ(calls_of(kBandDraw)[0].r4, kPart + 16);
    // The depth handed over is the part's z plus 2.0: 0x00300000 + 0x00020000.
    EXPECT_EQ(calls_of(kBandDraw)[0].r5, 0x00320000u);
    ASSERT_EQ(calls_of(kDivide).size(), 1u);
    EXPECT_EQ(calls_of(kDivide)[0].r4, 0x00018000u);
    EXPECT_EQ(calls_of(kDivide)[0].r5, 0x00500000u);
    EXPECT_EQ(get16(kPart + part::kScale), 0x2345u);
    EXPECT_EQ(get16(kPart + part::kPattern), 7u);
    EXPECT_EQ(calls_of(kClear), (std::vector<Call>{{kClear, kPart, 0x0010, 0}}));
    // The part bit is made by a shift helper, 1 shifted by 5. The log is compared as a whole, so a
    // second shift in the same call would fail here.
    EXPECT_EQ(calls_of(kShift), (std::vector<Call>{{kShift, 1, 5, 0}}));
    EXPECT_FALSE(handed_over()); // flags 0x01 is no signal for this one
}

TEST_F(Charging, FiringSignals) {
    struct Case {
        u8 flags;
        bool jump, negative_fires, any_fires;
    } cases[] = {
        {0x00, false, false, false}, {0x01, false, false, true}, {0x7F, false, false, true},
        {0x80, false, true, true},   {0x00, true, true, true}, // a jump entry leads to the first frame
    };
    for (const Case& c : cases) {
        // Both functions go through the same rows, since they differ in the signal: f_06043276
        // needs bit 7 of the flags byte, while f_060434CA takes any value but 0.
        for (SH2Fn fn : {f_06043276, f_060434CA}) {
            put8(kPart, 1);
            put8(kPart + part::kPhase, 0);
            // Part 3 owns bit 0x0008 of the parent's mask. The mask starts as 0x0009, so after a
            // hand-over bit 0 must survive and 0x0001 remain.
            put16(kPart + part::kSpawnWord, 0x0003);
            put16(kParent + part::kPartMask, 0x0009);
            if (c.jump) {
                // The flags value 1 in the jump entry does not explain the result, as the row with
                // plain flags 0x01 leaves f_06043276 charging. With the jump in the script both
                // functions fire.
                script(kScript, {{0xFFFF, 0, 1}, {9, 2, 0}});
            } else {
                first_entry(c.flags);
            }
            frame(fn);
            const bool want = fn == f_06043276 ? c.negative_fires : c.any_fires;
            EXPECT_EQ(handed_over(), want) << int(c.flags) << c.jump;
            EXPECT_EQ(get16(kParent + part::kPartMask), want ? 0x0001u : 0x0009u);
            // The hand-over reuses the spawn word for the bit 15 flag alone. 0x0003 has that bit
            // clear, so the word ends as 0 and the part number is gone from it.
            if (want) { EXPECT_EQ(get16(kPart + part::kSpawnWord), 0u); }
        }
    }
}

TEST_F(Charging, HandOverAimsWithBit11) {
    // Bit 15 sets the flag that is passed on, and bit 11 asks for the heading to the player to be
    // added at the hand-over.
    put16(kPart + part::kSpawnWord, 0x8800);
    // Chosen to overflow: 0xFF00 + 0x0200 = 0x10100, of which the word keeps 0x0100.
    put16(kPart + part::kHeading, 0xFF00);
    g_answers = {0x1000, 0x0200}; // the scale, then the heading to the player
    first_entry(0x80);
    frame(f_060434CA);
    EXPECT_TRUE(handed_over());
    EXPECT_EQ(get16(kPart + part::kHeading), 0x0100u); // wraps at 16 bits
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 1u);    // the high-bit flag
    EXPECT_EQ(calls_of(kHeadingTo).size(), 1u);
}

TEST_F(Charging, ParentGoneAndIdlePhases) {
    put16(kPart + part::kSpawnWord, 0x0002);
    first_entry(0x80);
    // The part holds a copy of its parent's first byte from the time they were linked. Changing
    // that byte makes the parent count as gone, even though its slot still has contents.
    put8(kParent, 0x41);
    frame(f_06043276);
    EXPECT_EQ(get8(kPart), 0u);
    // Set-up ran first and added bit 2 for part 2, giving 0x0001 | 0x0004. Freeing the part does
    // not take the bit out again.
    EXPECT_EQ(get16(kParent + part::kPartMask), 0x0005u); // the bit stays
    EXPECT_TRUE(calls_of(kBandDraw).empty());
    // Phases other than 0 and 1 return before the parent is looked at: it is still gone here, yet
    // the state byte keeps 0x92.
    for (u32 phase : {2u, 0xFFu}) {
        put8(kPart, 0x92);
        put8(kPart + part::kPhase, phase);
        frame(f_060434CA);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(kPart), 0x92u);
    }
}

TEST_F(Charging, AnglesAndAttachPoint) {
    // Bits 8 and 10: the parent's heading wins.
    factors(0x40, 256, 0);
    put16(kPart + part::kSpawnWord, 0x0500);
    first_entry(0);
    frame(f_06043276);
    EXPECT_EQ(get16(kPart + part::kAngle), 0x4000u);
    // The parent's factors are now 256 and 0, a quarter turn, so the x offset of 0x00010000 lands
    // on y: 0x00200000 + 0x00010000.
    EXPECT_EQ(get32(kPart + part::kY), 0x00210000u);

    // Bit 9: the attach point of the parent's pattern, plus the high-bit flag on x.
    put32(kParent + part::kFrameTable, kFrames);
    // The table is indexed from pattern 1, at 4 × (pattern − 1). Pattern 2 therefore reads kFrames
    // + 4, and pattern 0 reads the long just before the table.
    put32(kFrames + 4, kFrameData);
    put32(kFrames - 4, kFrameData + 0x40);
    put_words(kFrameData, {0, 3, 0xFFFE});
    put_words(kFrameData + 0x40, {0, 5, 6});
    // With index 1 the point is taken from the second and third words of the frame data: 3 and −2
    // for pattern 2, 5 and 6 for pattern 0.
    put16(kPart + part::kAttachIndex, 1);
    put16(kPart + part::kExtraY, 0xFFFF);
    for (u32 pattern : {2u, 0u}) {
        put8(kPart + part::kPhase, 0);
        // Both the phase and the word must be restored for each pattern, because set-up advances
        // the phase and strips bits 12 to 15.
        put16(kPart + part::kSpawnWord, 0x8200);
        put16(kParent + part::kPattern, pattern);
        frame(f_06043276);
        const u32 ax = pattern == 2 ? 3 : 5, ay = pattern == 2 ? 0xFFFE : 6;
        // For pattern 2 this is 0x00110000 + (3 + 1) × 0x10000 = 0x00150000, for pattern 0 it is
        // 0x00170000.
        EXPECT_EQ(get32(kPart + part::kX), 0x00110000u + ((ax + 1) << 16)) << pattern;
        // The extra y of 0xFFFF acts as −1. Pattern 2 gives 0x00200000 − 3 × 0x10000 = 0x001D0000
        // through 32-bit wrap-around.
        EXPECT_EQ(get32(kPart + part::kY), 0x00200000u + ((ay - 1) << 16)) << pattern;
    }
}

class Heading : public PartsTest {};

TEST_F(Heading, OneStepFromDirectionZero) {
    stand_in(kChoose, answering<kChoose>);
    stand_in(kDirection, answering<kDirection>);
    put32(kRecord + rec::kX, 0x00010000);
    put32(kRecord + rec::kY, 0x00020000);
    put32(0x060BD9D8, 0x00050000); // player 2
    put32(0x060BD9DC, 0x00070000);
    // Except for 0 and 1, the results are one unit further from zero than the direction, times
    // 256: 2 gives 3 × 256 = 0x300, and −1 gives −2 × 256 = 0xFFFFFE00. The result is not cut to
    // 16 bits.
    struct Case {
        u32 a, result;
    } cases[] = {{0, 0},
                 {1, 0x100},
                 {2, 0x300},
                 {64, 0x4100},
                 {127, 0x8000},
                 {0xFFFFFFFF, 0xFFFFFE00},
                 {0xFFFFFFC0, 0xFFFFBF00},
                 {0xFFFFFF80, 0xFFFF7F00}};
    for (const Case& c : cases) {
        g_calls.clear();
        // The first answer, 1, selects the second player as target; the second answer is the
        // direction. The call must then receive target minus record: 0x50000 − 0x10000 and 0x70000
        // − 0x20000.
        g_answers = {1, c.a};
        EXPECT_EQ(run_kit(f_060439EA, kRecord), c.result) << std::hex << c.a;
        EXPECT_EQ(calls_of(kDirection), (std::vector<Call>{{kDirection, 0x00040000, 0x00050000, 0}}));
    }
}

// The placement's arguments, r7 included.
inline u32 g_place_r7 = 0;
// A logged call holds only r4 to r6, so r7 is saved separately. The result goes into r0 and rts
// returns to the caller as the replaced routine would.
void place_stand_in(SH2Context& ctx) {
    log_call(0x060447EA, ctx);
    g_place_r7 = ctx.r[7];
    ctx.r[0] = next_answer();
    rts(ctx);
}

class Aimed : public PartsTest {
  protected:
    static constexpr u32 kAimedScript = 0x060E7A70;
    void SetUp() override {
        PartsTest::SetUp();
        stand_in(kClear, logging<kClear>);
        stand_in(kAim, answering<kAim>);
        stand_in(0x060447EA, place_stand_in);
        // 0x12 is the high byte of the heading 0x1234 that the aim answers in the set-up test.
        factors(0x12, 0, 256);
    }
};

TEST_F(Aimed, SetUpPlacesOutAlongTheAim) {
    put16(kPart + part::kSpawnWord, 0x8000);
    // Set-up drops the top four bits, leaving 0x03A5. The placement then gets the word in two
    // pieces: 0xA5 in r6 and 0x0300 in r7.
    put16(kPart + part::kAttachIndex, 0xF3A5);
    script(kAimedScript, {{4, 2, 0}});
    g_answers = {0x00011234, 0}; // the aim, then the placement
    run_kit(f_06043E00, kPart);
    EXPECT_EQ(get8(kPart), 0x92u);
    EXPECT_EQ(get16(kPart + part::kHeading), 0x1234u);
    EXPECT_EQ(get16(kPart + part::kSpeed), 0x0C00u);
    EXPECT_EQ(get16(kPart + part::kExtraX), 1u);
    EXPECT_EQ(get16(kPart + part::kSizeWord), 1u);
    EXPECT_EQ(get16(kPart + part::kAttachIndex), 0x03A5u);
    EXPECT_EQ(get32(kPart + part::kFrameTable), 0x060EB214u);
    EXPECT_EQ(get16(kPart + part::kColour), 0x0130u);
    auto place = calls_of(0x060447EA);
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0].r5, 0xFFFF8000u);
    EXPECT_EQ(place[0].r6, 0xA5u);
    EXPECT_EQ(g_place_r7, 0x0300u);
    // Out along the heading by 0x0C00 × the factors, then queued.
    EXPECT_EQ(get32(kPart + part::kY), u32(-256 * 0x0C00));
    EXPECT_EQ(get16(kPart + part::kPattern), 4u);
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(listed_at(0), kPart + 16);
}

TEST_F(Aimed, HandOverAndLostParent) {
    put16(kPart + part::kSpawnWord, 0x7FFF);
    script(kAimedScript, {{4, 2, 0x80}});
    g_answers = {0x0100, 0};
    run_kit(f_06043E00, kPart);
    EXPECT_EQ(get16(kPart + part::kExtraX), 0u);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0u);
    EXPECT_EQ(get32(kPart + 4), kShotHandler);
    EXPECT_EQ(calls_of(kAim).size(), 1u); // no fresh aim without bit 11
    EXPECT_EQ(listed(), 0u);

    put8(kPart, 0x92);
    put8(kPart + part::kPhase, 1);
    // The queued answer goes to the placement. 0 let the part carry on above; 1 reports that the
    // parent is gone, and the part is freed.
    g_answers = {1};
    run_kit(f_06043E00, kPart);
    EXPECT_EQ(get8(kPart), 0u);
    put8(kPart + part::kPhase, 2);
    g_calls.clear();
    run_kit(f_06043E00, kPart);
    EXPECT_TRUE(g_calls.empty());
}

class PartSpawner : public PartsTest {};

TEST_F(PartSpawner, ChildLinkedWithOffsetAndHeading) {
    constexpr u32 kSpawner = 0x0602EABA;
    stand_in(kSpawner, answering<kSpawner>);
    stand_in(kDirection, answering<kDirection>);
    put8(kParent, 0x5C);
    // The first two words form the address 0x06043E00, the function the aimed tests above run.
    put_words(0x06068BDC, {0x0604, 0x3E00, 1, 2, 0, 0, 0, 0});
    // The spawner answers with the child's slot, the direction call with −8. Times 256, the latter
    // becomes 0xF800 in the child's spawn word.
    g_answers = {kPart, 0xFFFFFFF8};
    // The fifth argument travels on the stack as a long, and its low word, at +2, is the one used.
    // The address is noted before the call so the slot can be read afterwards.
    push(ctx, 0x1234F00D);
    const u32 stacked = ctx.r[15];
    run_kit(f_06043D52, kParent, 0xABCD, 1, 0xFFF4);
    EXPECT_EQ(get16(stacked + 2), 0x700Du); // the caller's own word loses bit 15
    auto spawn = calls_of(kSpawner);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].r4, kParent + 16);
    EXPECT_EQ(spawn[0].r6, 0x100u);
    // The offsets arrive as whole numbers and are stored shifted left by 16: 1 becomes 0x00010000,
    // and 0xFFF4, which is −12, becomes 0xFFF40000.
    EXPECT_EQ(get32(kPart + part::kOffsetX), 0x00010000u);
    EXPECT_EQ(get32(kPart + part::kOffsetY), 0xFFF40000u);
    ASSERT_EQ(calls_of(kDirection).size(), 1u);
    EXPECT_EQ(calls_of(kDirection)[0].r4, 0x00010000u);
    EXPECT_EQ(calls_of(kDirection)[0].r5, 0xFFF40000u);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0xF800u);
    EXPECT_EQ(get16(kPart + part::kWord114), 0u);
    EXPECT_EQ(get16(kPart + part::kAttachIndex), 0x700Du);
    EXPECT_EQ(get16(kPart + part::kExtraX), 0xABCDu);
    EXPECT_EQ(get32(kPart + part::kParent), kParent);
    EXPECT_EQ(get8(kPart + part::kSerial), 0x5Cu);
    ctx.r[15] += 4;

    // No free slot: nothing is written, not even the caller's word.
    put16(kPart + part::kAttachIndex, 0x1111);
    // An answer of 0 means no slot. The 0x1111 in the old child and bit 15 of the stacked word
    // must both survive.
    g_answers = {0};
    push(ctx, 0x0000F00D);
    run_kit(f_06043D52, kParent, 0, 1, 1);
    EXPECT_EQ(get16(ctx.r[15] + 2), 0xF00Du);
    EXPECT_EQ(get16(kPart + part::kAttachIndex), 0x1111u);
}

} // namespace
} // namespace kit_test
