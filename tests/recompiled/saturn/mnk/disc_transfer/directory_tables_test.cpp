// The name search over a table of named entries and the entry accessors.
#include "tests/recompiled/saturn/mnk/disc_transfer/disc_fixture.h"

namespace disc_test {
namespace {

constexpr u32 kWanted = 0x0604B000;

class TableTest : public DiscTest {
  protected:
    // The name is cut or zero-filled to the field's width, so one as long as the field is stored
    // without a terminator. The entry's bytes outside the name and the attribute keep what they
    // held.
    void put_entry(u32 index, const std::string& name, u8 attribute) {
        const u32 at = kTable + index * dir_entry::kNamedSize;
        for (u32 i = 0; i < dir_entry::kNameBytes; i++)
            put_bytes(at + dir_entry::kName + i, {u8(i < name.size() ? name[i] : 0)});
        put_bytes(at + dir_entry::kAttribute, {attribute});
    }
    u32 search(const std::string& wanted, u32 most) {
        // The loop runs one step past the name to write its terminator. Each search reuses this
        // address, so without the zero "README" after "README;1" would still read as "README;1"
        // and miss entry 3.
        for (u32 i = 0; i <= wanted.size(); i++)
            put_bytes(kWanted + i, {u8(i < wanted.size() ? wanted[i] : 0)});
        ctx.r[4] = kTable;
        ctx.r[5] = kWanted;
        ctx.r[6] = most;
        mark_saved();
        run(0x06064D16);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
};

int g_compares;
// Answers non-zero, which the search takes as a difference, so no entry matches and only the count
// or the end mark can stop it.
void counting_compare(SH2Context& ctx) {
    g_compares++;
    ctx.r[0] = 1;
    rts(ctx);
}

TEST_F(TableTest, the_search_finds_the_first_match_up_to_the_end_mark) {
    put_entry(0, "ME", 0x80);
    put_entry(1, "UP", 0x80);
    put_entry(2, "ABCDEFGH.TXT", 0);
    put_entry(3, "README", 0);
    put_entry(4, "LAST.BIN", dir_entry::kEndMark);
    put_entry(5, "HIDDEN", 0);
    struct Case {
        std::string wanted;
        u32 most;
        u32 index;
    };
    const Case cases[] = {
        {"ME", 24, 0},
        {"README", 24, 3},
        {"LAST.BIN", 24, 4},       // the end-marked entry is compared
        {"HIDDEN", 24, u32(-1)},   // behind the end mark
        {"ABCDEFGH.TXTX", 24, 2},  // 12 characters decide
        {"readme", 24, u32(-1)},   // case counts
        {"README;1", 24, u32(-1)}, // no suffix is stripped
        {"README", 3, u32(-1)},    // only the first r6 entries
        {"README", 4, 3},
        {"ME", 0, u32(-1)},
        {"ME", 0x80000000, u32(-1)}, // a negative count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted + " " + std::to_string(c.most));
        EXPECT_EQ(search(c.wanted, c.most), c.index);
    }
}

TEST_F(TableTest, a_search_of_no_entries_compares_nothing) {
    g_compares = 0;
    stand_in(0x0605961C, counting_compare);
    EXPECT_EQ(search("ME", 0), u32(-1));
    EXPECT_EQ(g_compares, 0);
    // The count allows 10 entries, but the end mark on entry 1 stops the search after two
    // compares.
    put_entry(0, "A", 0);
    put_entry(1, "B", dir_entry::kEndMark);
    EXPECT_EQ(search("C", 10), u32(-1));
    EXPECT_EQ(g_compares, 2);
}

TEST_F(TableTest, accessors_address_and_read_entries_by_size) {
    // Entry 7 begins at 7 * 24 = 168 or 7 * 12 = 84, depending on the entry size. The two bytes
    // differ, so an accessor using the wrong size would not return the expected one.
    put_bytes(kTable + 7 * 24 + 11, {0xA9});
    put_bytes(kTable + 7 * 12 + 11, {0x81});
    struct Case {
        u32 address;
        u32 result;
    };
    // Both planted bytes have their top bit set, so the results also show zero extension: 0x81,
    // not 0xFFFFFF81.
    const Case cases[] = {
        {0x06064D6A, kTable + 84},
        {0x06064D78, kTable + 168},
        {0x06064D88, 0x81},
        {0x06064D9A, 0xA9},
    };
    for (const Case& c : cases) {
        ctx.r[4] = 7;
        ctx.r[5] = kTable;
        run(c.address);
        EXPECT_EQ(ctx.r[0], c.result) << std::hex << c.address;
        EXPECT_EQ(ctx.pc, kReturn);
    }
}

} // namespace
} // namespace disc_test
