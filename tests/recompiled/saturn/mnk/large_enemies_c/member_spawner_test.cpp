/*
 * Tests f_06041F48, with which a parent object creates a member. It may first count the members
 * alive by kind and refuse; otherwise it takes the first free slot from 208 to 255, writes kind
 * and handler, copies words from the parent and calls the launch. The result is the new slot's
 * address, or 0 when none was made. The kind count really scans the object table, so a test sets
 * the population by filling slots.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kLaunch = 0x06042200;
// Slot 330 lies outside the member slots, so the parent is neither counted nor overwritten.
constexpr u32 kParent = kObjectTable + 330 * kObjectSlotSize;

u32 slot_at(u32 n) {
    return kObjectTable + n * kObjectSlotSize;
}

// The kind count as the game's: slots r5 .. r5 + r6 - 1 whose kind is r4.
void kind_count(SH2Context& c) {
    record(c, wave_callee::kKindCount);
    u32 n = 0;
    // A slot's first byte is its kind; count and kind are both cut to a byte before use.
    for (u32 i = 0; i < (c.r[6] & 0xFF); i++)
        if (get8(slot_at(c.r[5] + i)) == (c.r[4] & 0xFF)) n++;
    c.r[0] = n;
    rts(c);
}

class MemberSpawnerTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(wave_callee::kKindCount, kind_count);
        stand_in(kLaunch, recorder<kLaunch>);
        put_bytes(kMemberKinds, {0xC1, 0xC2, 0xC3, 0xC4});
        for (u32 i = 0; i < 4; i++)
            put32(kMemberHandlers + 4 * i, 0x06041000 + 0x100 * i);
        put_bytes(kParent, {0xC0});
        // Low bits of this word switch the population limit on, so counting is the default here.
        put16(kParent + wave_slot::kLimitWord, 1);
    }
    // Fills slots from 208 on with the given numbers of members 0-3.
    static u32 fill(std::initializer_list<u32> members) {
        u32 n = kEnemyFirstSlot, kind = 0xC1;
        for (u32 m : members) {
            for (u32 i = 0; i < m; i++)
                put_bytes(slot_at(n++), {u8(kind)});
            kind++;
        }
        return n;
    }
    u32 spawn(u32 index) {
        ctx.r[5] = index;
        run(f_06041F48, kParent);
        return ctx.r[0];
    }
};

TEST_F(MemberSpawnerTest, the_weighted_population_above_seven_refuses) {
    // The cases fit a sum of member 0 whole, member 1 by 2, member 2 by 3 and member 3 by 4, each
    // rounded down. {7, 1, 2, 3} is still 7 and passes; {6, 2, 3, 0} is 6 + 1 + 1 = 8 and is
    // refused. A limit word with its low four bits clear, or the second-group flag, lets even 20
    // through.
    struct Case {
        std::initializer_list<u32> members;
        u32 limit_word, second_group;
        bool made;
    } cases[] = {
        {{7}, 1, 0, true},          {{8}, 1, 0, false},          {{7, 0, 0, 3}, 1, 0, true},
        {{7, 1, 2, 3}, 1, 0, true}, {{6, 2, 3, 0}, 1, 0, false}, {{7, 0, 3}, 1, 0, false},
        {{20}, 0x10, 0, true},      {{20}, 1, 1, true},          {{5, 4, 0, 4}, 1, 0, false},
    };
    for (const Case& k : cases) {
        // Empties the 48 member slots, since the previous case left its population there.
        std::memset(g_wram_h + (slot_at(208) & 0xFFFFF), 0, 48 * kObjectSlotSize);
        calls().clear();
        const u32 free_slot = fill(k.members);
        put16(kParent + wave_slot::kLimitWord, k.limit_word);
        put16(kParent + wave_slot::kSecondGroup, k.second_group);
        const u32 member = spawn(2);
        EXPECT_EQ(member, k.made ? slot_at(free_slot) : 0u) << k.limit_word << " " << k.second_group;
        EXPECT_EQ(count(kLaunch), k.made ? 1u : 0u);
        EXPECT_EQ(count(large_callee::kRandom), 0u);
        const bool counted = (k.limit_word & 15) != 0 && k.second_group == 0;
        // One count per member kind, made only where the limit applies.
        EXPECT_EQ(count(wave_callee::kKindCount), counted ? 4u : 0u);
        if (!k.made) {
            EXPECT_EQ(get8(slot_at(free_slot)), 0u);
        }
    }
}

TEST_F(MemberSpawnerTest, the_new_member_takes_its_kind_handler_and_the_parents_words) {
    // The second-group flag (+0x76) is set, so no counting takes place.
    const u32 words[] = {0x72, 0x74, 0x76, 0x7A, 0x7C, 0x80};
    const u32 values[] = {0x1001, 0xFFFF, 1, 0x1003, 0x0008, 0x00FF};
    for (u32 i = 0; i < 6; i++)
        put16(kParent + words[i], values[i]);
    put32(kParent + 0x34, 0x00010000);
    put32(kParent + 0x38, 0xFFFE0000);
    put32(kParent + 0x3C, 0x00030000);
    fill({1});
    // Stale bytes after the kind show that the phase is reset on creation.
    put_bytes(slot_at(209) + 1, {9, 9, 9});
    // The low half selects member 3, hence kind 0xC4 and the handler at 0x06041000 + 0x300.
    const u32 member = spawn(0x10003);
    ASSERT_EQ(member, slot_at(209));
    EXPECT_EQ(get8(member), 0xC4u);
    EXPECT_EQ(get8(member + slot::kPhase), 0u);
    EXPECT_EQ(get32(member + slot::kHandler), 0x06041300u);
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(get16(member + words[i]), values[i]);
    EXPECT_EQ(get32(member + 0x34), 0x00010000u);
    EXPECT_EQ(get32(member + 0x38), 0xFFFE0000u);
    EXPECT_EQ(get32(member + 0x3C), 0x00030000u);
    const auto launched = calls_to(kLaunch);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].r4, member);
}

TEST_F(MemberSpawnerTest, full_member_slots_give_zero_and_launch_nothing) {
    // Kind 0x55 is not a member kind, so the weighted count is 0 and the refusal comes from the
    // lack of a free slot.
    for (u32 n = 208; n < 256; n++)
        put_bytes(slot_at(n), {0x55});
    EXPECT_EQ(spawn(1), 0u);
    EXPECT_EQ(count(kLaunch), 0u);
    // The search must stop at 255 and leave the slot behind it alone.
    EXPECT_EQ(get8(slot_at(256)), 0u);
}

} // namespace
} // namespace large_enemies_test
