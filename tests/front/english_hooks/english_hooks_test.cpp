// The English hooks against made-up disc files on a genisoimage disc: the
// letters decoded from "SS_A_BET.BIN" and checked by their CRC-32, the title
// labels they draw, the announcement letters, the stage 1 caption from
// "STG_E/STG_E.BIN", and the refusal of files that are missing, short or not
// in the expected form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/cdrom.h"
#include "runtime/front/english_hooks.h"
#include "runtime/video/video.h"
#include "tests/devices/cdrom/disc_fixture.h"

namespace {

// The whole letter set is loaded here. The tests compare the title's character cells at 0x7C000,
// which is this address plus 0x4000, with the letters from byte 0x4000 on.
constexpr u32 kFontVram = 0x78000;
constexpr u32 kTextMap = 0x73580; // row 0, cell 0 of the title's text map
constexpr u16 kBlank = 0x0A00;
// The tests' stand-in for a published letter checksum.
constexpr u32 kMadeUpChecksum = 0x7E3C41A9;

// Letters with some repetition, as a real character set has; the last four
// bytes are chosen so that the whole has the made-up checksum.
std::vector<u8> make_font() {
    std::vector<u8> f(kEnglishFontSize);
    for (u32 i = 0; i < f.size(); i++) {
        const u32 pattern = (i / 32) % 8, k = i % 32;
        // The first six bytes are 0x5A, which gives the encoder test its run of one literal and a
        // repeat of five. The pattern comes round every 8 * 32 = 256 bytes, the longest distance
        // the stream can express, so the letters pack small enough for the file. Byte 0x10 comes
        // out as 16 * 7 = 0x70, which is why later tests look at that byte to tell whether letters
        // were written.
        f[i] = k < 6 && pattern == 0 ? 0x5A : u8(pattern * 29 + k * 7 + (k > 20 ? 3 : 0));
    }
    // The CRC is affine in the data bits: solve for the last 32 bits.
    auto crc_with = [&f](u32 x) {
        // Writes x into the last four bytes, low byte first, and leaves it there: each call
        // changes f itself, not a copy.
        for (int b = 0; b < 4; b++)
            f[f.size() - 4 + size_t(b)] = u8(x >> (8 * b));
        return sh2_crc32(f.data(), f.size(), 0);
    };
    // The CRC with the last 32 bits clear. XORing it out of a later CRC leaves just the effect of
    // the bits that were set, and those effects combine by XOR.
    const u32 base = crc_with(0);
    // Gaussian elimination over single bits: basis[b] is a CRC difference whose highest set bit is
    // b, and combination[b] is the set of input bits that produces it.
    u32 basis[32] = {}, combination[32] = {};
    for (int i = 0; i < 32; i++) {
        u32 v = crc_with(1u << i) ^ base, c = 1u << i;
        // Reduces v from the top bit down. A slot already filled clears that bit of v, and c takes
        // on the same input bits so that it still describes v; the first empty slot stores the
        // pair.
        for (int b = 31; b >= 0 && v; b--) {
            if (!(v >> b & 1)) continue;
            if (!basis[b]) {
                basis[b] = v;
                combination[b] = c;
                break;
            }
            v ^= basis[b];
            c ^= combination[b];
        }
    }
    // The difference still to be produced. Going from bit 31 down works because basis[b] has no
    // bits above b, so a bit once cleared is not set again. It relies on a full basis, which holds
    // because 32 consecutive input bits map one to one onto a CRC-32.
    u32 rest = kMadeUpChecksum ^ base, x = 0;
    for (int b = 31; b >= 0; b--)
        if (rest >> b & 1) {
            rest ^= basis[b];
            x ^= combination[b];
        }
    // Needed for its side effect: the loop above left a trial value in the last four bytes, and
    // this puts the solution there.
    crc_with(x);
    return f;
}

// The letter file's stream: greedy repeats (distance 1-256, up to 127 bytes) and literal runs.
std::vector<u8> encode(const std::vector<u8>& f) {
    std::vector<u8> out, literal;
    auto flush = [&] {
        if (literal.empty()) return;
        // A run starts with its length, 1 to 127, so the top bit is clear; that bit is what tells
        // a run from a repeat.
        out.push_back(u8(literal.size()));
        out.insert(out.end(), literal.begin(), literal.end());
        literal.clear();
    };
    for (size_t i = 0; i < f.size();) {
        size_t best = 0, best_d = 0;
        for (size_t d = 1; d <= 256 && d <= i; d++) {
            size_t n = 0;
            // The source may overlap the bytes being produced: at distance 1 each byte is compared
            // with the one just before it, so a row of equal bytes becomes a single repeat.
            while (n < 127 && i + n < f.size() && f[i + n] == f[i + n - d])
                n++;
            // Strictly greater, so that among equally long matches the nearest one wins.
            if (n > best) best = n, best_d = d;
        }
        // A repeat costs two bytes, so shorter matches stay literals.
        if (best >= 3) {
            // Pending literals come earlier in the output, so they must be written before the
            // repeat.
            flush();
            out.push_back(u8(0x80 | best));
            // Stored less one, so that distances 1 to 256 fit in a byte.
            out.push_back(u8(best_d - 1));
            i += best;
        } else {
            literal.push_back(f[i++]);
            // A length of 128 would set the top bit and read as a repeat.
            if (literal.size() == 127) flush();
        }
    }
    flush();
    return out;
}

std::vector<u8> letter_file(const std::vector<u8>& stream, size_t size = 8192) {
    // A 12-byte header, then the stream, cut or padded with zeros to the size.
    std::vector<u8> file(std::max(size, 12 + stream.size()), 0);
    // Filler that cannot pass for the start of the stream: 0xEE read as a code would be a repeat
    // of 110 bytes with nothing before it.
    std::fill_n(file.begin(), 12, 0xEE);
    std::copy(stream.begin(), stream.end(), file.begin() + 12);
    file.resize(size);
    return file;
}

const char kCaption[] = "CAPTION OF THE FIRST CITY IN ENGLISH, FIFTY FOUR BYTES";
std::vector<u8> caption_file(size_t size = 0x11C03, u8 end = 0x80) {
    std::vector<u8> file = disc::pattern(size, 3);
    // 0x11BCC + 55 is 0x11C03, so at the default size the end byte is the last byte of the file.
    // One byte less and the caption is left out altogether, leaving plain pattern bytes.
    if (size >= 0x11BCC + 55) {
        std::memcpy(file.data() + 0x11BCC, kCaption, 54);
        file[0x11BCC + 54] = end;
    }
    return file;
}

// What goes on a test disc. A flag set to false leaves the file off the disc, whereas an empty
// vector with the flag set would write an empty file.
struct Files {
    std::vector<u8> letters, caption;
    bool with_letters = true, with_caption = true;
};

class EnglishHooks : public ::testing::Test {
  protected:
    void SetUp() override {
        font = make_font();
        // The hooks keep decoded letters between calls, so without this one test's letters would
        // serve the next.
        english_hooks_test::forget_font();
        english_hooks_test::expect_checksum(kMadeUpChecksum);
        std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
        std::memset(g_wram_h, 0, kWorkRamSize);
        sh2_deactivate_all();
        ctx = {};
    }
    void TearDown() override {
        sh2_deactivate_all();
        english_hooks_test::forget_font();
        // The expected checksum outlives the fixture too, so the built-in value is put back for
        // tests that run later.
        english_hooks_test::expect_checksum(kEnglishLetterChecksum);
    }
    // A disc with the given files; false when genisoimage is missing.
    bool disc_with(const Files& f) {
        // A new directory for each disc, so that a file written for an earlier case cannot turn up
        // on a disc meant to lack it.
        const std::string src = dir / ("src" + std::to_string(serial));
        disc::write_file(src + "/A.BIN", disc::pattern(100, 1));
        if (f.with_letters) disc::write_file(src + "/SS_A_BET.BIN", f.letters);
        if (f.with_caption) disc::write_file(src + "/STG_E/STG_E.BIN", f.caption);
        const std::string iso = "disc" + std::to_string(serial++) + ".iso";
        if (!disc::run("genisoimage -quiet -o '" + (dir / iso) + "' '" + src + "'")) return false;
        const std::string cue = dir / (iso + ".cue");
        // The cue sheet names the image without a path, so the two must lie in the same directory.
        disc::write_text(cue, "FILE \"" + iso + "\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n");
        return cdrom_open(cue);
    }
    bool good_disc() { return disc_with({letter_file(encode(font)), caption_file()}); }
    // Reads one map entry, high byte first as the Saturn stores it. A row is 0x80 bytes, or 64
    // two-byte cells: row 1, cell 16 is at 0x73580 + 0x80 + 0x20 = 0x73620.
    u16 text(u32 row, u32 cell) const {
        const u32 a = kTextMap + 0x80 * row + 2 * cell;
        return u16(g_vdp2_vram[a] << 8 | g_vdp2_vram[a + 1]);
    }
    void title(u8 choice, u8 special) {
        st8(0x06094F68, choice);
        st8(0x060901A4, special);
        english_title_choice(ctx, 0x060091AC);
    }

    disc::TempDir dir;
    int serial = 0;
    std::vector<u8> font;
    SH2Context ctx;
};

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// body. Inside a loop it also gives up the remaining cases.
#define NEED_DISC(expr)                                                                                      \
    if (!(expr)) GTEST_SKIP() << "genisoimage is missing"

TEST_F(EnglishHooks, made_up_font_round_trips_through_the_encoder) {
    EXPECT_EQ(sh2_crc32(font.data(), font.size(), 0), kMadeUpChecksum);
    const std::vector<u8> stream = encode(font);
    // Together with the header the stream takes at most 8191 bytes, so the 8191-byte file used
    // below still holds all of it and can be refused for its size alone.
    EXPECT_LT(stream.size() + 12, 8192u);
    // A repeat at distance 1 right after one literal byte: X five more times.
    EXPECT_EQ((std::vector<u8>(stream.begin(), stream.begin() + 4)),
              (std::vector<u8>{0x01, 0x5A, 0x85, 0x00}));
}

TEST_F(EnglishHooks, title_labels_are_drawn_centred_from_the_disc_letters) {
    NEED_DISC(good_disc());
    struct Case {
        u8 choice, special;
        const char* label;
        u32 column;
    };
    // The start column is 22 less half the label's width, rounded down: LAUNCH is 12 cells wide
    // and starts at 22 - 6 = 16, OPTIONS is 13 wide and starts at 16 as well. Choice 0x83 must
    // give the same label as 3, so the top bit is to be ignored.
    const Case cases[] = {
        {0, 0, "LAUNCH", 16},     {1, 0, "TRAINING", 15},    {2, 1, "OPTIONS", 16},
        {3, 1, "SPECIAL ON", 13}, {3, 0, "SPECIAL OFF", 12}, {0x83, 0, "SPECIAL OFF", 12},
    };
    const int first_cell[26] = {0,  2,  4,  6,  8,  10, 12, 14, 16, 17, 19, 21, 23,
                                26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 47, 49, 51};
    const int end_of_z = 53;
    auto width = [&](char c) {
        if (c == ' ') return 1;
        const int i = c - 'A';
        return (i == 25 ? end_of_z : first_cell[i + 1]) - first_cell[i];
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Neither zero nor the blank entry, so cells the hook blanked can be told from cells it
        // left alone.
        std::memset(g_vdp2_vram, 0x33, sizeof g_vdp2_vram);
        title(c.choice, c.special);
        // Rows 0-5, cells 11-35: blank, except the letters in rows 1-3.
        std::vector<std::vector<u16>> want(6, std::vector<u16>(25, kBlank));
        u32 column = c.column;
        // For the L of LAUNCH, whose first cell is 21, row 1 holds 0xCE15 and 0xCE16 at cells 16
        // and 17, row 2 the same plus 0x40, row 3 plus 0x80. A space moves on one cell and leaves
        // it blank.
        for (const char* p = c.label; *p; p++) {
            const int w = width(*p);
            if (*p != ' ')
                for (u32 b = 0; b < 3; b++)
                    for (int i = 0; i < w; i++)
                        want[b + 1][column + u32(i) - 11] =
                            u16(0xCE00 + 0x40 * b + u32(first_cell[*p - 'A'] + i));
            column += u32(w);
        }
        for (u32 row = 0; row < 6; row++)
            for (u32 cell = 11; cell < 36; cell++)
                EXPECT_EQ(text(row, cell), want[row][cell - 11]) << "row " << row << " cell " << cell;
        EXPECT_EQ(text(0, 10), 0x3333); // outside the blanked cells
        EXPECT_EQ(text(0, 36), 0x3333);
        // Each drawn letter's three bands, copied into the title's character cells.
        for (const char* p = c.label; *p; p++) {
            if (*p == ' ') continue;
            for (u32 b = 0; b < 3; b++) {
                // A band is 0x40 cells of 32 bytes, hence 0x800, in step with the 0x40 between map
                // entries of neighbouring rows. For L in the second band this is 0x800 + 32 * 21 =
                // 0xAA0.
                const u32 off = 0x800 * b + 32 * u32(first_cell[*p - 'A']);
                EXPECT_EQ(std::memcmp(g_vdp2_vram + 0x7C000 + off, font.data() + 0x4000 + off,
                                      32 * size_t(width(*p))),
                          0);
            }
        }
    }
}

TEST_F(EnglishHooks, letters_already_in_vram_are_taken_without_the_disc) {
    std::memcpy(g_vdp2_vram + kFontVram, font.data(), font.size());
    EXPECT_TRUE(ensure_english_font());
    // Taken from there: kept after VRAM changes and with no disc at all.
    std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
    // The hook finds the announcement's kind as a 16-bit value 0x70 bytes past the address in r14.
    ctx.r[14] = 0x06040000;
    st16(0x06040070, 1);
    english_briefing_font(ctx, 0x06037664);
    EXPECT_EQ(std::memcmp(g_vdp2_vram + kFontVram, font.data(), font.size()), 0);
}

TEST_F(EnglishHooks, announcement_letters_only_for_kind_1) {
    NEED_DISC(good_disc());
    ctx.r[14] = 0x06040000;
    // 0x0101 has a low byte of 1, so it catches a comparison of just that byte.
    for (u16 kind : {u16(0), u16(2), u16(0x0101)}) {
        st16(0x06040070, kind);
        english_briefing_font(ctx, 0x06037664);
        EXPECT_EQ(g_vdp2_vram[kFontVram + 0x10], 0) << kind;
    }
    st16(0x06040070, 1);
    english_briefing_font(ctx, 0x06037664);
    EXPECT_EQ(std::memcmp(g_vdp2_vram + kFontVram, font.data(), font.size()), 0);
}

TEST_F(EnglishHooks, bad_letter_files_leave_the_game_text_and_are_tried_again) {
    // Valid codes with an impossible distance: a decoder that did not check would read before the
    // start of its output.
    std::vector<u8> beyond{0x01, 0x5A, 0x85, 0x01}; // distance 2 after one byte
    std::vector<u8> truncated = encode(font);
    truncated.resize(truncated.size() / 2);
    std::vector<u8> wrong = font;
    // The stream still decodes to the full size, and a CRC-32 detects any single flipped bit, so
    // the checksum alone must refuse it.
    wrong[100] ^= 1;
    struct Case {
        const char* name;
        Files files;
    };
    const Case cases[] = {
        {"missing", {{}, caption_file(), false, true}},
        {"8191 bytes", {letter_file(encode(font), 8191), caption_file()}},
        {"repeat beyond the bytes produced", {letter_file(beyond), caption_file()}},
        {"stream that ends inside the file", {letter_file(truncated), caption_file()}},
        {"checksum wrong", {letter_file(encode(wrong)), caption_file()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        english_hooks_test::forget_font();
        // Also clears away any letters in VRAM, which would otherwise be accepted without reading
        // the disc.
        std::memset(g_vdp2_vram, 0x33, sizeof g_vdp2_vram);
        NEED_DISC(disc_with(c.files));
        testing::internal::CaptureStderr();
        title(0, 0);
        // A refused letter file is passed over silently, unlike an unreadable caption, which is
        // reported.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(text(1, 16), 0x3333); // the game's own label stays
        EXPECT_FALSE(ensure_english_font());
    }
    // The next title frame reads the disc again.
    NEED_DISC(good_disc());
    // The letters are deliberately not forgotten first: the failure of the last case must not be
    // remembered.
    title(0, 0);
    EXPECT_EQ(text(1, 16), 0xCE00 + 21); // "L"
}

// The build has no published checksum: letters that decode to exactly their
// size are taken, whatever their CRC-32; a stream that cannot is still
// refused, and letters already in VRAM are not taken for them.
TEST_F(EnglishHooks, without_a_known_checksum_the_letters_that_decode_whole_are_taken) {
    english_hooks_test::expect_checksum(std::nullopt);
    std::vector<u8> other = font;
    // One bit away from the made-up letters, so it decodes to the right size with another CRC-32.
    other[100] ^= 1;
    std::vector<u8> truncated = encode(font);
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<u8> stream;
        const std::vector<u8>* letters; // null: refused
    };
    const Case cases[] = {
        {"the made-up letters", encode(font), &font},
        {"letters of another checksum", encode(other), &other},
        {"a stream that ends inside the file", truncated, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        english_hooks_test::forget_font();
        std::memset(g_vdp2_vram, 0x33, sizeof g_vdp2_vram);
        NEED_DISC(disc_with({letter_file(c.stream), caption_file()}));
        ctx.r[14] = 0x06040000;
        st16(0x06040070, 1);
        english_briefing_font(ctx, 0x06037664);
        if (c.letters) {
            EXPECT_EQ(std::memcmp(g_vdp2_vram + kFontVram, c.letters->data(), c.letters->size()), 0);
        } else {
            // The letters have 0x70 here, so the fill value shows that nothing was loaded.
            EXPECT_EQ(g_vdp2_vram[kFontVram + 0x10], 0x33);
        }
    }
    // The last disc's stream is refused, and the right letters in VRAM are not recognised.
    english_hooks_test::forget_font();
    // With no checksum to compare, nothing tells letters in VRAM from other data, so even the
    // correct bytes must not be accepted there.
    std::memcpy(g_vdp2_vram + kFontVram, font.data(), font.size());
    EXPECT_FALSE(ensure_english_font());
}

TEST_F(EnglishHooks, stage_1_caption_is_copied_behind_the_stage_program) {
    // The program ends at 0x060E0000 + 0x12000 = 0x060F2000, the address where the caption is
    // expected.
    SH2Module stage{"STG_B", 0x060E0000, 0x12000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
    SH2Module other{"STG_C", 0x060E0000, 0x13000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
    struct Case {
        const char* name;
        const SH2Module* active;
        std::vector<u8> caption;
        bool copied, note;
    };
    // A file that is too short or lacks the 0x80 end byte must produce a message and an empty
    // caption; with another stage active the hook must do nothing at all.
    const Case cases[] = {
        {"caption read", &stage, caption_file(), true, false},
        {"another stage active", &other, caption_file(), false, false},
        {"one byte short", &stage, caption_file(0x11C02), false, true},
        {"no end byte", &stage, caption_file(0x11C03, 0x81), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NEED_DISC(disc_with({letter_file(encode(font)), c.caption}));
        std::memset(g_wram_h, 0x44, kWorkRamSize);
        sh2_deactivate_all();
        sh2_activate(c.active);
        // The game's own caption pointer: 0x060F1BCC less the load address 0x060E0000 is 0x11BCC,
        // the caption's offset in the disc file.
        ctx.r[4] = 0x060F1BCC;
        testing::internal::CaptureStderr();
        english_city_caption(ctx, 0x0603A15C);
        const std::string log = testing::internal::GetCapturedStderr();
        const u32 behind = 0x060F2000;
        if (c.active == &other) {
            EXPECT_EQ(ctx.r[4], 0x060F1BCCu);
            EXPECT_EQ(g_wram_h[behind & 0xFFFFF], 0x44);
        } else {
            // Holds for failed reads as well: the pointer moves in either case, and what lies
            // there is the caption or an empty one.
            EXPECT_EQ(ctx.r[4], behind);
        }
        if (c.copied) {
            EXPECT_EQ(std::memcmp(g_wram_h + (behind & 0xFFFFF), kCaption, 54), 0);
            EXPECT_EQ(g_wram_h[(behind & 0xFFFFF) + 54], 0x80);
            // Exactly 55 bytes are copied, the text and its end byte; the next one keeps the fill
            // value.
            EXPECT_EQ(g_wram_h[(behind & 0xFFFFF) + 55], 0x44);
        }
        if (c.note) {
            // An end byte on its own is the empty caption.
            EXPECT_EQ(g_wram_h[behind & 0xFFFFF], 0x80);
            EXPECT_EQ(g_wram_h[(behind & 0xFFFFF) + 1], 0x44);
            EXPECT_NE(log.find("Could not read the Stage 1 English caption from the Saturn disc."),
                      std::string::npos);
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(EnglishHooks, caption_file_missing_gives_the_empty_caption) {
    NEED_DISC(disc_with({letter_file(encode(font)), {}, true, false}));
    SH2Module stage{"STG_B", 0x060E0000, 0x12000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
    sh2_activate(&stage);
    testing::internal::CaptureStderr();
    english_city_caption(ctx, 0x0603A15C);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not read"), std::string::npos);
    // 0x060F2000 as an offset into work RAM. SetUp cleared that memory, so the end byte must come
    // from the hook.
    EXPECT_EQ(g_wram_h[0xF2000], 0x80);
}

} // namespace
