// The attached effect part and the detaching part: set-up from the
// description record or the spawn parameter word, the parent's marks, the
// drift and the size scale, the end of the animation, detachment, flight
// with its depth step, and removal out of sight or on contact.
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kProject = 0x0600BEF8, kBandDraw = 0x0600DE3E, kDivide = 0x06057B38, kClear = 0x060407FA;
constexpr u32 kSound = 0x06011B44, kContact = 0x06024BDA;
constexpr u32 kDescription = 0x060F4000, kOwnScript = 0x060F4100;
constexpr u32 kCameraZ = 0x0608DB60;

// Answers that hold for every call until a test changes them, unlike the queues that run dry. They
// are static so that their addresses can be template arguments, which also means they outlive a
// test and SetUp must reset them.
struct Fixed {
    static inline u32 out_of_view = 0, contact = 0xFFFFFFFF;
};
template <u32 Target, u32* Value> void fixed(SH2Context& ctx) {
    log_call(Target, ctx);
    ctx.r[0] = *Value;
    rts(ctx);
}

class Riding : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        Fixed::out_of_view = 0;
        Fixed::contact = 0xFFFFFFFF;
        stand_in(kProject, logging<kProject>);
        stand_in(kBandDraw, logging<kBandDraw>);
        stand_in(kClear, logging<kClear>);
        stand_in(kSound, logging<kSound>);
        stand_in(kDivide, answering<kDivide>);
        stand_in(kOutOfView, fixed<kOutOfView, &Fixed::out_of_view>);
        stand_in(kContact, fixed<kContact, &Fixed::contact>);
        link();
        put32(kParent + part::kX, 0x00100000);
        put32(kParent + part::kY, 0x00200000);
        put32(kParent + part::kZ, 0x00300000);
        // The camera lies 0x00100000 beyond the parent's z of 0x00300000; that difference is the
        // divisor the scaling test expects.
        put32(kCameraZ, 0x00400000);
        put16(kPart + part::kHeading, 0x4000);
        factors(0, 0, 256);
        // Heading 0x4000 selects this pair by its high byte. y is negated when a velocity is made,
        // so the factor -5 moves a part toward larger y.
        factors(0x40, 3, -5);
    }
    void frame(SH2Fn fn) {
        // Call counts in the tests are per frame, so the log must be empty before each run.
        g_calls.clear();
        run_kit(fn, kPart);
    }
};

TEST_F(Riding, EffectPartFromDescriptionEndsInFirstCall) {
    put32(kPart + part::kDescription, kDescription);
    put8(kDescription, 0x9C);
    put32(kDescription + 4, 0x060F5000);
    put16(kDescription + 8, 0x1234);
    put16(kDescription + 10, 0x0020);
    put32(kDescription + 12, kOwnScript);
    put16(kDescription + 16, 0x0100);
    // A single step of duration 1 with flag 0x80 ends the animation in the very call that starts
    // it.
    script(kOwnScript, {{3, 1, 0x80}});
    // The top nibble goes to its own field as 15 and the rest stays as 0x03A5. The low nibble 5
    // picks the part bit, 1 << 5 = 0x0020, and its complement 0xFFDF is kept for clearing.
    put16(kPart + part::kSpawnWord, 0xF3A5);
    put16(kParent + part::kParentWord112, 0x0011);
    frame(f_0604372A);
    EXPECT_EQ(get16(kPart + part::kDrawFlags), 0x9Cu);
    EXPECT_EQ(get32(kPart + part::kFrameTable), 0x060F5000u);
    EXPECT_EQ(get16(kPart + part::kColour), 0x1234u);
    EXPECT_EQ(get16(kPart + part::kSavedColour), 0x1234u);
    EXPECT_EQ(get16(kPart + part::kSpeed), 0x20u);
    EXPECT_EQ(get16(kPart + 0x82), 0x100u);
    EXPECT_EQ(get16(kPart + part::kWord114), 15u);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0x03A5u);
    EXPECT_EQ(get16(kPart + part::kPartBit), 0x0020u);
    EXPECT_EQ(get16(kPart + part::kPartClear), 0xFFDFu);
    EXPECT_EQ(get16(kPart + part::kAngle), 0x4000u);
    // Set and cleared in the same frame; the part ended undrawn.
    EXPECT_EQ(get16(kParent + part::kParentWord112), 0x0011u);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_TRUE(calls_of(kBandDraw).empty());
}

TEST_F(Riding, EffectPartDriftsAndScales) {
    // Without a description record the part takes its script from this fixed address; a duration
    // of 5 keeps it alive past the first call.
    script(0x0606311C, {{3, 5, 0}});
    put16(kPart + part::kSpawnWord, 0x0000);
    put16(kParent + part::kParentWord112, 0x0001);
    // Only the low word of the quotient is stored, so 0x00015555 leaves a scale of 0x5555.
    g_answers = {0x00015555};
    frame(f_0604372A); // defaults: speed 0, no drift
    EXPECT_EQ(get16(kParent + part::kParentWord112), 0x8001u);
    EXPECT_EQ(get8(kPart), 0x92u);
    EXPECT_EQ(get32(kPart + part::kX), 0x00100000u);
    EXPECT_EQ(get16(kPart + part::kScale), 0x5555u);
    ASSERT_EQ(calls_of(kDivide).size(), 1u);
    EXPECT_EQ(calls_of(kDivide)[0].r4, 0x18000u);
    EXPECT_EQ(calls_of(kDivide)[0].r5, 0x00100000u);

    struct Case {
        u16 size;
        u32 quotient;
        u32 scale, size_word;
    } cases[] = {{63, 0, 0x7777, 0xBEEF}, {64, 0x0400, 0x0400, 0x0400}, {64, 0x10000, 1, 1}};
    for (const Case& c : cases) {
        put16(kPart + 0x82, c.size);
        put16(kPart + part::kSizeWord, 0xBEEF);
        put16(kPart + part::kSpeed, 2);
        put16(kPart + part::kHeading, 0x40FF);
        // Cleared for each case so that no earlier drift enters the sums: speed 2 with factors 3
        // and -5 gives +6 in x and +10 in y.
        put32(kPart + part::kVelocityX, 0);
        put32(kPart + part::kVelocityY, 0);
        g_answers = {0x7777, c.quotient};
        frame(f_0604372A);
        EXPECT_EQ(get16(kPart + part::kScale), c.scale) << c.size;
        EXPECT_EQ(get16(kPart + part::kSizeWord), c.size_word) << c.size;
        if (c.size >= 64) { EXPECT_EQ(calls_of(kDivide)[1].r4, u32(c.size) << 8); }
        // One drift step from the placed point.
        EXPECT_EQ(get32(kPart + part::kX), 0x00100000u + 6);
        EXPECT_EQ(get32(kPart + part::kY), 0x00200000u + 10);
    }
}

TEST_F(Riding, EffectPartLosesParentBeforeItsEnd) {
    script(0x0606311C, {{3, 1, 0x80}});
    put16(kPart + part::kSpawnWord, 0);
    put16(kParent + part::kParentWord112, 0);
    frame(f_0604372A);
    EXPECT_EQ(get16(kParent + part::kParentWord112), 0u);
    // The first call freed the slot, so kind and phase are put back to make the set-up run once
    // more.
    put8(kPart, 0x92);
    put8(kPart + part::kPhase, 0);
    // The kind no longer equals the serial 0x40 that link() stored in the part, which counts as a
    // lost parent. The part frees itself without touching the parent's word again.
    put8(kParent, 0x41);
    frame(f_0604372A);
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(get16(kParent + part::kParentWord112), 0x8000u); // left set
}

TEST_F(Riding, DetachingPartSetUpAndDetachInFirstCall) {
    // One band spans 0x20, so 0xE0 / 0x20 = 7 and the speed comes from the word at offset 2 * 7.
    put32(0x0608DBA4, 0xE0); // band 7
    put16(0x06068BAC + 14, 0x0180);
    put16(kPart + part::kSpawnWord, 0x2435); // size 0x24, part 5 on record, own angle
    put16(kParent + part::kPartMask, 0x0003);
    // Flag 1 on the first step releases the part during its first call, so the riding phase is
    // never seen from outside.
    script(0x06066BC0, {{6, 4, 0x01}});
    frame(f_06043A7C);
    EXPECT_EQ(get8(kPart), 0x87u);
    EXPECT_EQ(get32(kPart + part::kFrameTable), 0x060714C4u);
    EXPECT_EQ(get16(kPart + part::kColour), 0x0640u);
    EXPECT_EQ(get16(kPart + part::kHitShape), 1u);
    EXPECT_EQ(get8(kPart + part::kByte98), 10u);
    EXPECT_EQ(get16(kPart + part::kSpeed), 0x0180u);
    // The high byte of the spawn word times 16: 0x24 becomes 0x0240, and only 0x35 remains in the
    // word.
    EXPECT_EQ(get16(kPart + part::kSizeWord), 0x0240u);
    EXPECT_EQ(get16(kPart + part::kSpawnWord), 0x35u);
    EXPECT_EQ(get16(kPart + part::kAngle), 0x4000u);
    ASSERT_EQ(calls_of(kSound).size(), 1u);
    EXPECT_EQ(calls_of(kSound)[0].r4, 47u);
    // Detached at once: the mask bit gone, the velocity set, drawn where it rode.
    EXPECT_EQ(get16(kParent + part::kPartMask), 0x0003u & ~0x20u);
    EXPECT_EQ(get8(kPart + part::kPhase), 2u);
    EXPECT_EQ(get8(kPart + part::kHitMask), 0x41u);
    // The speed 0x180 is applied to the factors 3 and -5 of the heading, y negated.
    EXPECT_EQ(get32(kPart + part::kVelocityX), 3u * 0x180);
    EXPECT_EQ(get32(kPart + part::kVelocityY), 5u * 0x180);
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(get8(kPart + 17), 2u);
}

TEST_F(Riding, DetachingPartFlight) {
    put32(0x0608DBA4, 0x20); // band 1
    // The depth step of band 1, one long into the table. With bit 0x80 in the word, z goes from
    // 0x00100000 to 0x000D0000.
    put32(0x06068BBC + 4, 0x00030000);
    struct Case {
        u16 word;
        u8 mask;
        u32 out_of_view, contact, z, kind;
        bool drawn;
        size_t contact_calls;
    } cases[] = {
        {0x00, 0x41, 0, 0xFFFFFFFF, 0x00100000, 0x87, true, 1},        // keeps its depth
        {0x80, 0x41, 0, 0xFFFFFFFF, 0x000D0000, 0x87, true, 1},        // steps toward 0
        {0x80, 0x41, 0xFFFFFFFF, 0xFFFFFFFF, 0x000D0000, 0, false, 0}, // out of sight
        {0x00, 0x41, 0, 0, 0x00100000, 0, false, 1},                   // contact
        {0x00, 0x00, 0, 0, 0x00100000, 0x87, true, 0},                 // mask cleared: no test
    };
    // The view test comes before the contact test, so a part out of sight makes no contact call. A
    // contact answer other than 0xFFFFFFFF is a hit, yet with a hit mask of 0 it is never asked
    // for.
    for (const Case& c : cases) {
        put8(kPart, 0x87);
        put8(kPart + part::kPhase, 2);
        put16(kPart + part::kSpawnWord, c.word);
        put8(kPart + part::kHitMask, c.mask);
        put32(kPart + part::kZ, 0x00100000);
        put32(kPart + part::kX, 0);
        put32(kPart + part::kVelocityX, 0x20);
        Fixed::out_of_view = c.out_of_view;
        Fixed::contact = c.contact;
        put16(p_stv::render_queue::kDisplayListCount, 0);
        put16(kPart + part::kPattern, 1);
        put8(kPart + 18, 200); // the animation holds its frame
        frame(f_06043A7C);
        // The move comes before the removal tests, so even a part freed in this frame has
        // advanced.
        EXPECT_EQ(get32(kPart + part::kX), 0x20u);
        EXPECT_EQ(get32(kPart + part::kZ), c.z) << std::hex << c.word << " " << int(c.mask);
        EXPECT_EQ(get8(kPart), c.kind) << std::hex << c.word << " " << c.out_of_view;
        EXPECT_EQ(listed(), c.drawn ? 1u : 0u);
        EXPECT_EQ(calls_of(kContact).size(), c.contact_calls);
    }
    // Frozen at an unknown phase.
    put8(kPart + part::kPhase, 3);
    frame(f_06043A7C);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace kit_test
