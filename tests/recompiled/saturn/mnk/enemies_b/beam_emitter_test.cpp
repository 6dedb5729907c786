// The beam emitter: its start and the tracked sound, the placement on the
// parent's part, the script commands, the beam frames with their ray, debris
// and recoil, and the three ends.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

// The beam is a slot of its own, tied to a parent whose second part record supplies the heading it
// is placed by.
constexpr u32 kBeam = slot_at(260);
constexpr u32 kParent = slot_at(230);
constexpr u32 kParts = 0x060BF44C;
constexpr u32 kScript = 0x0606EA28;
// The flags byte of the current script entry, which the handler rewrites when it carries a
// command.
constexpr u32 kFlags = kBeam + 19;

class BeamTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stand_in(helper_callee::kDivide, stand_ins::divide);
        answers()[b_callee::kParentOf] = kParent;
        answers()[b_callee::kTrackedSound] = 0x1234;
        answers()[enemy_callee::kVectorDirection] = 0;
        part_pool_full();
        // X and Y differ at each heading, and Y turns negative above 0x20, which also exercises
        // the signed reading of the table.
        for (u32 h = 0; h < 256; h++)
            put_direction(h, 0x40 + h, 0x20 - h);
        put_vec(kParent + kX, 0x00100000, 0x00200000, 0x00300000);
        put32(kParent + 0xBC, kParts);
        put16(kParts + 96 + 78, 0x1080); // nearest direction 0x11
        put_bytes(kBeam, {1, 0, 0, 0});
        put32(kBeam + 76, 0x00020000);
        // -65791 / 256 is -256 when cut toward zero, whereas an arithmetic shift would give -257.
        put32(kBeam + 80, 0xFFFEFF01); // -1.0039: -256 after the division toward zero
        put32(kBeam + 84, 0x00010000);
        // The top bit is the one the beam clears on its parent when it ends; the 5 has to survive.
        put16(kParent + 112, 0x8005);
        put_bytes(kGameProgressLowByte, {0x41});
    }
    // A script whose first entry carries the flags byte under test.
    void script(u32 flags) { put_script(kScript, {{9, 20, flags}, {9, 20, 0x80}}); }
    i32 dx(u32 h) { return i32(i16(get16(kDirectionXTable + 2 * h))); }
    i32 dy(u32 h) { return i32(i16(get16(kDirectionYTable + 2 * h))); }
};

TEST_F(BeamTest, the_first_frame_starts_the_sound_from_the_unplaced_position_and_draws_the_sprite) {
    script(0);
    put_vec(kBeam + kX, 0x00070000, 0, 0x00050000);
    step(f_0602D150, kBeam);
    EXPECT_EQ(get8(kBeam), 0x97u);
    EXPECT_EQ(get8(kBeam + slot::kPhase), 1u);
    EXPECT_EQ(get8(kBeam + 0x91), 0x41u);
    EXPECT_EQ(get8(kBeam + 0x98), 0x30u);
    EXPECT_EQ(get16(kBeam + 88), 0x2000u);
    EXPECT_EQ(get16(kBeam + 24), 0x150u);
    EXPECT_EQ(get16(kBeam + 114), 0x1234u);
    const Call* d = find(enemy_callee::kVectorDirection);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->r4, 0x00070000u);
    // The depth is measured from the camera using the position before placement. Once placed, the
    // beam would give the parent's depth instead.
    EXPECT_EQ(d->r5, 0u - (kCameraDepth - 0x00050000));
    const Call* s = find(b_callee::kTrackedSound);
    EXPECT_EQ(s->r4, 0x8026u);
    EXPECT_EQ(s->r5, 64u);
    // Placed on the parent: a = 512, b = -256 (no beam offset), h = 0x11.
    const u32 h = 0x11;
    EXPECT_EQ(get16(kBeam + kHeading), 0x1080u);
    // At 0x11 the table holds x = 81 and y = 15, so X moves by 512 * 15 + 256 * 81 = 0x6F00 and Y
    // by 512 * 81 - 256 * 15 = 0x9300.
    EXPECT_EQ(get32(kBeam + kX), u32(0x00100000 + 512 * dy(h) + 256 * dx(h)));
    EXPECT_EQ(get32(kBeam + kY), u32(0x00200000 + 512 * dx(h) - 256 * dy(h)));
    EXPECT_EQ(get32(kBeam + kZ), 0x00310000u);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get8(kBeam + 17), 1u);
}

// Start and end fall in the same call, so the sound number stored by the start is the one that
// must be handed to the stop.
TEST_F(BeamTest, its_ends_release_the_sound_and_only_a_present_parent_loses_its_bit) {
    struct Case {
        const char* name;
        // With no parent there is no word to write, so 0x8005 stays; the other two ends clear its
        // top bit and leave 0x0005.
        u32 parent, outside, script_flags, parent_word;
    } const cases[] = {
        {"parent gone", 0, 0, 0, 0x8005},
        {"parent outside the play area", kParent, 0xFFFFFFFF, 0, 0x0005},
        {"script ended", kParent, 0, 0x80, 0x0005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kBeam, {1, 0, 0, 0});
        put16(kParent + 112, 0x8005);
        answers()[b_callee::kParentOf] = c.parent;
        put32(kParent + kX, c.outside ? 0x01000001 : 0x00100000);
        script(c.script_flags);
        step(f_0602D150, kBeam);
        EXPECT_EQ(get8(kBeam), 0u);
        EXPECT_EQ(get16(kParent + 112), c.parent_word);
        const Call* stop = find(b_callee::kStopSound);
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->r4, 0x1234u);
        EXPECT_EQ(queued(), 0u);
    }
}

// The start itself makes one sound request. Command 66 loses its 64, becomes 2, stops that sound
// and requests another; 79 becomes 15 and stops it without a new request.
TEST_F(BeamTest, commands_are_replaced_in_the_frame_that_brings_them) {
    struct Case {
        u32 command, becomes, stops, requests;
    } const cases[] = {{17, 16, 0, 1}, {66, 2, 1, 2}, {79, 15, 1, 1}, {5, 5, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        put_bytes(kBeam, {1, 0, 0, 0});
        script(c.command);
        step(f_0602D150, kBeam);
        EXPECT_EQ(i32(i8(get8(kFlags))), i32(c.becomes));
        EXPECT_EQ(count(b_callee::kStopSound), int(c.stops));
        EXPECT_EQ(count(b_callee::kTrackedSound), int(c.requests));
        if (c.command == 17) {
            // 0x41 is 65, so the wait is 32 + 10 = 42 frames.
            EXPECT_EQ(get8(kBeam + 18), 0x41u / 2 + 10);
        }
        if (c.command == 66) {
            EXPECT_EQ(find(b_callee::kTrackedSound, 1)->r4, 0x802Cu);
        }
        // The scale follows the replaced value, not the command: 17 becomes 16 and gives 0x100.
        EXPECT_EQ(get16(kBeam + kScale), (c.becomes << 4) & 0xFFFF);
    }
}

TEST_F(BeamTest, a_beam_frame_draws_the_chain_and_pushes_the_parent_back) {
    struct Case {
        u32 flags;
        bool ray;
    } const cases[] = {{5, false}, {16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        put_bytes(kBeam, {1, 0, 0, 0});
        put16(kDisplayListCount, 0);
        script(c.flags);
        put16(kFrameCounterLow, 0x0123);
        // An odd count, so that the firing case spawns debris in this very frame.
        put16(kBeam + 126, 1);
        step(f_0602D150, kBeam);
        // The beam offset moves it 8.0 further back: b = -256 + 2048.
        const u32 h = 0x11, back = (h + 128) & 255;
        EXPECT_EQ(get32(kBeam + kX), u32(0x00100000 + 512 * dy(h) - 1792 * dx(h)));
        EXPECT_EQ(get16(0x06075AEE), 3u + 654);
        // While the beam is on, its own sprite is not queued.
        EXPECT_EQ(queued(), 0u);
        // The push points along the opposite heading, 0x91, where x is 209 and y is -113. Flags 5
        // give x = 5 * 209 * 16 = 16720 and y = -9040.
        const i32 x = (i32(c.flags) * dx(back)) << 4, y = (i32(c.flags) * dy(back)) << 4;
        EXPECT_EQ(get32(kParent + 0xA4), u32(x));
        EXPECT_EQ(get32(kParent + 0xA8), u32(-y));
        // The second vector opposes the push with a thirtieth of it, cut toward zero: -16720 / 30
        // is -557.
        EXPECT_EQ(get32(kParent + 0xB0), u32(-x / 30));
        EXPECT_EQ(get32(kParent + 0xB4), u32(y / 30));
        EXPECT_EQ(get32(kParent + 0xAC), 0u);
        EXPECT_EQ(get32(kParent + 0xB8), 0u);
        EXPECT_EQ(get16(kBeam + 126), c.ray ? 2u : 1u);
        // An odd count before the ray's increment leaves one debris object.
        EXPECT_EQ(get32(slot_at(320) + 4), c.ray ? kDebrisHandler : 0u);
        if (c.ray) {
            EXPECT_EQ(get32(kBeam + kVelocityZ), 0u);
            // The ray leaves along the beam's own heading: 81 * 0x2000 is 0xA2000.
            EXPECT_EQ(get32(kBeam + kVelocityX), u32(dx(0x11) * 0x2000));
        }
    }
}

// The count before each increment runs 0, 1, 2, 3 and debris appears on the odd values, so the
// totals are 0, 1, 1, 2. Spawned debris is not stepped and keeps its slot.
TEST_F(BeamTest, debris_comes_every_other_firing_frame) {
    put_bytes(kBeam, {1, 0, 0, 0});
    put_script(kScript, {{9, 20, 16}});
    put16(kBeam + 126, 0);
    std::vector<u32> spawned;
    for (int frame = 0; frame < 4; frame++) {
        step(f_0602D150, kBeam);
        u32 n = 0;
        for (u32 s = 320; s < 384; s++)
            n += get8(slot_at(s)) != 0;
        spawned.push_back(n);
    }
    EXPECT_EQ(spawned, (std::vector<u32>{0, 1, 1, 2}));
}

} // namespace
