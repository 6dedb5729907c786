/*
 * Feeds small hand-built streams to ps_disc::texture, which takes a byte buffer, a start offset
 * and a wanted output size. A stream is a chain of blocks, each opened by 's', or by 't' and a
 * table of byte pairs, and holding commands up to a 0. The wanted size is checked between blocks,
 * so output may pass it but ends with a whole block. Malformed blocks raise std::runtime_error
 * with a fixed message, while running out of input raises std::out_of_range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/disc/texture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes repeat(size_t count, uint8_t value) {
    return Bytes(count, value);
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(TextureDecoder, CommandsProduceTheirBytes) {
    struct Case {
        const char* name;
        Bytes source;
        size_t wanted;
        Bytes expected;
    };
    // The copy cases fit a length of ((command & 0x7F) >> 3) + 3 and a distance of operand + 1:
    // 0xF8, 0 copies 18 bytes from distance 1, and 0xA0, 2 copies 7 from distance 3. A short fill
    // gives operand + 4 bytes. Long fill counts come low byte first, so 0x2C, 0x01 is 300.
    const Case cases[] = {
        {"a literal run", {'s', 3, 9, 8, 7, 0}, 1, {9, 8, 7}},
        {"a short fill of operand 0 gives 4 bytes", {'s', 126, 0, 0xAB, 0}, 1, repeat(4, 0xAB)},
        {"a long fill", {'s', 127, 0x2C, 0x01, 5, 0}, 1, repeat(300, 5)},
        {"a long fill of count 0 gives nothing", {'s', 1, 4, 127, 0, 0, 9, 0}, 1, {4}},
        {"a copy at distance 1 repeats the last byte",
         {'s', 1, 6, 0xF8, 0, 0},
         1,
         join({{6}, repeat(18, 6)})},
        {"a copy at distance 3 repeats a pattern",
         {'s', 3, 1, 2, 3, 0xA0, 2, 0},
         1,
         {1, 2, 3, 1, 2, 3, 1, 2, 3, 1}},
        {"a copy reaching before the block writes zeros", {'s', 2, 7, 8, 0x80, 3, 0}, 1, {7, 8, 0, 0, 7}},
        {"a pair table of 0 entries reads like no table", {'t', 0, 2, 4, 5, 0}, 1, {4, 5}},
        {"a pair key stands for two bytes, low first",
         {'t', 1, 0xEE, 0x34, 0x12, 2, 0xEE, 0},
         1,
         {0x34, 0x12}},
        {"a key given twice keeps its later value",
         {'t', 2, 0xEE, 0xEE, 0x01, 0x02, 0x03, 0x04, 2, 0xEE, 0},
         1,
         {0x03, 0x04}},
        // Raw: 3, key A, key B. The run takes A low, A high, B low; B's high
        // half (1) is then the next command: a run of one raw byte 9.
        {"a run ending inside a pair leaves its high half as the next command",
         {'t', 2, 0xA0, 0xB0, 0x11, 0x22, 0x33, 0x01, 3, 0xA0, 0xB0, 9, 0},
         1,
         {0x11, 0x22, 0x33, 9}},
        {"a fill count from a pair's high half", {'t', 1, 0xC0, 126, 0x02, 0xC0, 7, 0}, 1, repeat(6, 7)},
        // The pair 0x0500 ends the block on its low byte; its held 5 is dropped
        // and the next block starts at the raw byte after the key.
        {"a pair whose low byte is 0 ends the block",
         {'t', 1, 0xD0, 0x00, 0x05, 1, 1, 0xD0, 's', 1, 2, 0},
         2,
         {1, 2}},
        {"blocks follow each other until enough is out",
         {'s', 1, 1, 0, 's', 1, 2, 0, 's', 1, 3, 0},
         2,
         {1, 2}},
        {"the last block may pass the wanted size", {'s', 1, 1, 0, 's', 3, 2, 3, 4, 0}, 3, {1, 2, 3, 4}},
        {"a wanted size of 0 reads nothing", {'x'}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ps_disc::texture(c.source, 0, c.wanted), c.expected);
    }
}

TEST(TextureDecoder, CopyInASecondBlockSeesOnlyThatBlock) {
    // The copy has length 3 and distance 2 after the single byte 9: it reads 0 from before the
    // block, then the 9, then the 0 it has just written. If history carried over, the first copied
    // byte would be 6.
    Bytes source = {'s', 2, 5, 6, 0, 's', 1, 9, 0x80, 1, 0};
    EXPECT_EQ(ps_disc::texture(source, 0, 3), (Bytes{5, 6, 9, 0, 9, 0}));
}

TEST(TextureDecoder, DecodingStartsAtTheGivenOffset) {
    Bytes source = {0xFF, 0xFF, 's', 1, 42, 0};
    EXPECT_EQ(ps_disc::texture(source, 2, 1), Bytes{42});
}

TEST(TextureDecoder, StopsAfterTheBlockThatReachesTheWantedSize) {
    // Blocks of 8,192 and 7,808 bytes give exactly 16,000; the third block is
    // never read, so its bad encoding goes unnoticed.
    Bytes source = join({{'s', 127, 0x00, 0x20, 1, 0}, {'s', 127, 0x80, 0x1E, 2, 0}, {'?'}});
    Bytes out = ps_disc::texture(source, 0, 16000);
    ASSERT_EQ(out.size(), 16000u);
    EXPECT_EQ(out[8191], 1);
    EXPECT_EQ(out[8192], 2);
}

TEST(TextureDecoder, MalformedBlocksAreRefused) {
    struct Case {
        const char* name;
        Bytes source;
        std::string message;
    };
    const Case cases[] = {
        {"an unknown encoding", {'u', 1, 1, 0}, "Unexpected PS1 texture encoding."},
        {"an unknown encoding of a later block",
         {'s', 1, 1, 0, 'S', 1, 1, 0},
         "Unexpected PS1 texture encoding."},
        {"an empty block", {'s', 0}, "Empty PS1 texture block."},
        {"a block of only empty fills", {'s', 127, 0, 0, 1, 0}, "Empty PS1 texture block."},
        {"a block past 8,192 bytes", {'s', 127, 0x01, 0x20, 1, 0}, "Invalid PS1 texture block."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wanting 100 bytes carries the decoder past the one-byte first block to the 'S'.
        // std::out_of_range needs its own handler because it derives from std::logic_error, not
        // from std::runtime_error.
        try {
            ps_disc::texture(c.source, 0, 100);
            ADD_FAILURE() << "decoded";
        } catch (const std::out_of_range&) {
            ADD_FAILURE() << "ran off the end";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Exactly 8,192 bytes in one block is allowed.
    EXPECT_EQ(ps_disc::texture(Bytes{'s', 127, 0x00, 0x20, 1, 0}, 0, 1).size(), 8192u);
}

TEST(TextureDecoder, DataEndingInsideABlockIsOutOfRange) {
    // The last case is a complete one-byte block and fails only because 2 bytes are wanted. The
    // others stop before the encoding, before the first command, inside a literal run and inside
    // the key table.
    const Bytes cases[] = {{}, {'s'}, {'s', 3, 1, 2}, {'t', 2, 0xA0}, {'s', 1, 1, 0}};
    for (const Bytes& source : cases)
        EXPECT_THROW(ps_disc::texture(source, 0, 2), std::out_of_range) << source.size();
}

} // namespace
