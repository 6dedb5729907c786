/*
 * Runs the model walkers f_0000CED4 and f_0000CDA0, and f_0000CCDC which picks between them, with
 * their callees stood in. A walker passes the vertices through the transform into a vertex table,
 * then stages each face's corners from that table and asks kVisible about it; only a nonzero
 * answer leads on to the depth routine and the emitter. ModelWalk builds the model in work RAM and
 * studies the calls and the stage, while ModelEntry stands in the walkers as well, so that only
 * the choice of walker and pass remains.
 */
#include <array>

#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kObject = 0x06040000;
// Vertex and face records are 16 bytes each, so 48 vertices fit before the faces begin.
constexpr u32 kModel = 0x06041000, kVertices = 0x06041100, kFaces = 0x06041400;
constexpr u32 kVisible = 0x0000D00C, kDepth = 0x0000D1FA, kFlatEmit = 0x0000CB1C, kTexturedEmit = 0x0000C9B2;
constexpr u32 kFlatWalk = 0x0000CED4, kTexturedWalk = 0x0000CDA0;

class ModelWalk : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        drawn.clear();
        face_number = 0;
        // The transform hands the vertex on: x, y as projected, z as depth.
        stand_in<kCabTransformVertex>([](SH2Context&) {
            // Only three longs are handed on. The fourth, the mode, is left to the walker, which
            // is why a test can look for it in the transform's input.
            for (u32 k = 0; k < 3; k++)
                put32(kCabinetTransformOutput + 4 * k, get32(kCabinetTransformInput + 4 * k));
        });
        // With drawn empty each face is accepted. Otherwise the answers are taken in turn and
        // repeat, so {1, 0} draws the first face and refuses the second.
        stand_in<kVisible>(
            [this](SH2Context& c) { c.r[0] = drawn.empty() ? 1 : drawn[face_number++ % drawn.size()]; });
        // The rule is added to a fixed base, so the stored depth shows which rule was passed: rule
        // 2 gives 0x30002.
        stand_in<kDepth>([](SH2Context& c) { c.r[0] = 0x30000 + c.r[4]; });
        stand_in<kFlatEmit>();
        stand_in<kTexturedEmit>();
        // This makes 0x3FC1. The walkers put 0x1FC0 into the word at offset 12 of a drawn face, so
        // bit 0 and bit 13 are there to prove that they are masked off.
        put16(kObject + 20, 0x1FC1 | 0x2000);
        put8(kObject + 22, 0x11);
        put8(kObject + 23, 0x22);
        put32(kModel + 4, kVertices);
        put32(kModel + 8, kFaces);
    }
    void vertex(u32 k, i32 x, i32 y, i32 z, u32 mode = 0) {
        put32(kVertices + 16 * k + 0, u32(x));
        put32(kVertices + 16 * k + 4, u32(y));
        put32(kVertices + 16 * k + 8, u32(z));
        put32(kVertices + 16 * k + 12, mode);
    }
    // The corners are byte indices into the vertex table and nothing here limits them to the
    // model's vertex count. The word at offset 12 is not set, because the walker writes it.
    void face(u32 k, std::array<u8, 4> corners, u8 rule, u8 sided) {
        for (u32 j = 0; j < 4; j++)
            put8(kFaces + 16 * k + j, corners[j]);
        put8(kFaces + 16 * k + 4, rule);
        put8(kFaces + 16 * k + 5, sided);
    }
    // The counts go into the model's first two bytes, next to the pointers that SetUp stored, so
    // vertices and faces can be written before or after SetUp's pointers but not before SetUp
    // itself.
    void walk(SH2Fn fn, u32 vertices, u32 faces, u32 pass) {
        put8(kModel + 0, vertices);
        put8(kModel + 1, faces);
        ctx.r[4] = kObject;
        ctx.r[5] = kModel;
        ctx.r[6] = pass;
        mark_saved();
        run(fn);
        expect_saved();
    }
    std::vector<Call> calls_to(u32 a) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == a) out.push_back(c);
        return out;
    }
    std::vector<u32> drawn;
    size_t face_number = 0;
};

TEST_F(ModelWalk, vertices_projected_and_faces_staged_tested_and_emitted) {
    vertex(0, 0x12345, 0x10, 0x20000, 7);
    vertex(1, -5, 6, 0x30000);
    vertex(2, 1, 2, 3);
    face(0, {0, 1, 2, 255}, 0x81, 1);
    face(1, {2, 1, 0, 0}, 2, 0);
    struct Case {
        SH2Fn fn;
        // The return addresses differ between the walkers, and each callee must find its own in
        // PR. The last column shows how the rule byte 0x81 is passed: the flat walker sign-extends
        // it to 0xFFFFFF81, the textured one drops the top bit and passes 1.
        u32 emitter, transform_ret, visible_ret, depth_ret, emit_ret, rule_of_face0;
    } cases[] = {
        {f_0000CED4, kFlatEmit, 0xCF24, 0xCFA4, 0xCFB2, 0xCFCA, 0xFFFFFF81},
        {f_0000CDA0, kTexturedEmit, 0xCDF0, 0xCE70, 0xCE80, 0xCE98, 1},
    };
    for (const Case& c : cases) {
        // Only the call log and the answer counter are reset. A full SetUp would wipe the vertices
        // and faces that both walkers share.
        g_calls.clear();
        face_number = 0;
        walk(c.fn, 3, 2, 1);
        // Every vertex transformed, its mode long copied too.
        const auto transforms = calls_to(kCabTransformVertex);
        ASSERT_EQ(transforms.size(), 3u);
        for (const Call& t : transforms) {
            EXPECT_EQ(t.pr, c.transform_ret);
            EXPECT_EQ(t.r4, kCabinetTransformInput + 12);
        }
        // Vertex 0 has mode 7 and the last vertex has mode 0, so the 0 found here is the last
        // vertex's.
        EXPECT_EQ(get32(kCabinetTransformInput + 12), 0u);
        EXPECT_EQ(get32(kCabinetVertexTable + 0), 0x12345u);
        EXPECT_EQ(get32(kCabinetVertexTable + 16 + 4), 6u);
        EXPECT_EQ(get32(kCabinetVertexTable + 16 + 8), 0x30000u);
        // Calls per face in order: visible, depth, emitter.
        const std::vector<u32> order = {kVisible, kDepth, c.emitter, kVisible, kDepth, c.emitter};
        std::vector<u32> seen;
        // The transforms are left out so that the faces' calls can be compared as one sequence; it
        // also shows that a face is emitted before the next one is tested.
        for (const Call& k : g_calls)
            if (k.address != kCabTransformVertex) seen.push_back(k.address);
        EXPECT_EQ(seen, order);
        const auto visible = calls_to(kVisible), depth = calls_to(kDepth), emitted = calls_to(c.emitter);
        // The argument is face 0's sided byte.
        EXPECT_EQ(visible[0].r4, 1u);
        EXPECT_EQ(visible[0].pr, c.visible_ret);
        EXPECT_EQ(depth[0].r4, c.rule_of_face0);
        EXPECT_EQ(depth[0].pr, c.depth_ret);
        // The emitter gets the face record's address in r4 and the pass number in r5.
        EXPECT_EQ(emitted[1].r4, kFaces + 16);
        EXPECT_EQ(emitted[1].r5, 1u);
        EXPECT_EQ(emitted[1].pr, c.emit_ret);
        // The last face's corners: (x low 16 bits, -y low 16 bits), depths.
        EXPECT_EQ(get16(kCabinetPolygonStage + 4), 1u);
        // Corner 0 of the last face is vertex 2 with y = 2, and -2 in 16 bits is 0xFFFE. Corner 2
        // is vertex 0: x = 0x12345 is cut to 0x2345 and -0x10 becomes 0xFFF0.
        EXPECT_EQ(get16(kCabinetPolygonStage + 6), 0xFFFEu);
        EXPECT_EQ(get16(kCabinetPolygonStage + 12), 0x2345u);
        EXPECT_EQ(get16(kCabinetPolygonStage + 14), 0xFFF0u);
        // The four depths follow the corners from offset 20, one long each, so corner 2 is at 20 +
        // 8. The depth routine's result comes after them at 36.
        EXPECT_EQ(get32(kCabinetPolygonStage + 20 + 8), 0x20000u);
        EXPECT_EQ(get32(kCabinetPolygonStage + 36), 0x30002u);
        EXPECT_EQ(get8(kCabinetPolygonStage + 42), 0x11u);
        EXPECT_EQ(get8(kCabinetPolygonStage + 43), 0x22u);
        EXPECT_EQ(get16(kFaces + 12), 0x1FC0u);
        EXPECT_EQ(get16(kFaces + 16 + 12), 0x1FC0u);
    }
}

TEST_F(ModelWalk, corner_index_past_the_vertices_reads_an_old_entry) {
    // The walker does not compare an index with the vertex count, so index 255 reads 16 * 255 =
    // 0xFF0 bytes into the table. The one-vertex walk writes entry 0 only, so these values survive
    // until corner 3 takes them.
    put32(kCabinetVertexTable + 16 * 255 + 0, 0x00001234); // 0x060397C0
    put32(kCabinetVertexTable + 16 * 255 + 4, 0x00000010);
    put32(kCabinetVertexTable + 16 * 255 + 8, 0x5555);
    vertex(0, 3, 4, 5);
    face(0, {0, 0, 0, 255}, 0, 0);
    walk(f_0000CED4, 1, 1, 0);
    EXPECT_EQ(get16(kCabinetPolygonStage + 16), 0x1234u);
    EXPECT_EQ(get16(kCabinetPolygonStage + 18), 0xFFF0u);
    EXPECT_EQ(get32(kCabinetPolygonStage + 32), 0x5555u);
}

TEST_F(ModelWalk, counts_of_zero_still_walk_one_vertex_and_one_face) {
    for (SH2Fn fn : {f_0000CED4, f_0000CDA0}) {
        SetUp();
        vertex(0, 3, 4, 5);
        face(0, {0, 0, 0, 0}, 0, 0);
        // This marks entry 1. Both loops test their count after the body, so a count of 0 runs
        // once, and the mark shows that no second vertex was stored.
        put32(kCabinetVertexTable + 16, 0xABCD);
        walk(fn, 0, 0, 0);
        EXPECT_EQ(calls_of(kCabTransformVertex), 1u);
        EXPECT_EQ(get32(kCabinetVertexTable + 8), 5u);
        EXPECT_EQ(get32(kCabinetVertexTable + 16), 0xABCDu);
        EXPECT_EQ(calls_of(kVisible), 1u);
    }
}

TEST_F(ModelWalk, refused_face_leaves_its_word_and_the_stage_results) {
    for (SH2Fn fn : {f_0000CED4, f_0000CDA0}) {
        SetUp();
        drawn = {0};
        vertex(0, 3, 4, 5);
        face(0, {0, 0, 0, 0}, 0, 0);
        // Marks in the face's word and in the depth result show whether a refused face writes to
        // them.
        put16(kFaces + 12, 0x7777);
        put32(kCabinetPolygonStage + 36, 0x99);
        walk(fn, 1, 1, 0);
        EXPECT_EQ(get16(kFaces + 12), 0x7777u);
        EXPECT_EQ(get32(kCabinetPolygonStage + 36), 0x99u);
        EXPECT_EQ(get8(kCabinetPolygonStage + 42), 0u);
        // The corners are staged before kVisible is asked, so x = 3 is there even though the face
        // is refused. The depth and the two bytes at 42 and 43 belong to the accepted branch.
        EXPECT_EQ(get16(kCabinetPolygonStage + 4), 3u);
        EXPECT_EQ(calls_of(kDepth) + calls_of(kFlatEmit) + calls_of(kTexturedEmit), 0u);
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(ModelWalk, draw_mode_bits_are_read_once_before_the_faces) {
    // The first visibility call changes the object's draw mode to 0x0001. Face 1 still gets
    // 0x1FC0, so the walker works from the value it took before the first face.
    stand_in<kVisible>([](SH2Context& c) {
        put16(kObject + 20, 0x0001);
        c.r[0] = 1;
    });
    vertex(0, 1, 1, 1);
    face(0, {0, 0, 0, 0}, 0, 0);
    face(1, {0, 0, 0, 0}, 0, 0);
    walk(f_0000CED4, 1, 2, 0);
    EXPECT_EQ(get16(kFaces + 16 + 12), 0x1FC0u);
}

TEST_F(ModelWalk, poll_ticks_at_calls_and_loops_off_the_timed_path) {
    for (u8 combat : {0, 1}) {
        for (SH2Fn fn : {f_0000CED4, f_0000CDA0}) {
            SetUp();
            // One drawn and one refused face put both costs into a single walk.
            drawn = {1, 0};
            vertex(0, 1, 1, 1);
            vertex(1, 1, 1, 1);
            face(0, {0, 1, 0, 1}, 0, 0);
            face(1, {0, 1, 0, 1}, 0, 0);
            // This must follow SetUp, which turns combat off.
            ostrel_timing::combat_active = combat;
            walk(fn, 2, 2, 0);
            ostrel_timing::combat_active = 0;
            if (combat) {
                // The timed path reports its calls to the timing model instead.
                EXPECT_GT(sh2_issue::master.committed_cycle, 0u);
                continue;
            }
            EXPECT_EQ(sh2_issue::master.committed_cycle, 0u);
            // Vertices: 2 calls and 1 branch back; faces: 3 corner branches
            // each, 1 + 2 calls for the drawn one, 1 for the other, 1 back.
            EXPECT_EQ(ticks(), 3 + 6 + 4 + 1);
        }
    }
}

class ModelEntry : public ModelWalk {
  protected:
    void SetUp() override {
        ModelWalk::SetUp();
        stand_in<kFlatWalk>();
        stand_in<kTexturedWalk>();
    }
    void draw(u32 flags, u8 kind, u32 offset, u32 index = 2) {
        put16(kObject + 20, flags);
        put16(kObject + 36, index);
        // The index is signed and an entry is 20 bytes with its kind at offset 16. Index 2
        // therefore puts the kind at 40 + 16.
        put8(kCabinetModelTable + 20 * exts16(index) + 16, kind);
        ctx.r[4] = kObject;
        ctx.r[5] = offset;
        // Only r13 and r14 are marked and checked here, unlike the walkers' tests, which cover r8
        // to r14.
        for (int i = 13; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
        run(f_0000CCDC);
        EXPECT_EQ(ctx.r[13], 0xA5A5000Du);
        EXPECT_EQ(ctx.r[14], 0xA5A5000Eu);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[2], kCabinetModelTable);
    }
};

TEST_F(ModelEntry, passes_and_kinds_pick_the_walker) {
    struct Walk {
        u32 address, pass, pr;
    };
    // Bit 0 asks for pass 0 unless bit 1 is set, and bit 3 asks for pass 1 unless bit 4 is set:
    // 0x000B runs pass 1 only. The kind plus the offset, cut to a byte, picks the walker, 0 for
    // flat and 3 for textured: 3 + 0xFD = 0x100 becomes 0, so flat. Other sums draw nothing. A
    // pass 1 walk finds the caller's own PR, because it is reached by a jump and returns straight
    // to kReturn.
    struct Case {
        u32 flags;
        u8 kind;
        u32 offset;
        std::vector<Walk> walks;
        i32 ticks;
    } cases[] = {
        {0x0009, 0, 0, {{kFlatWalk, 0, 0xCD14}, {kFlatWalk, 1, kReturn}}, 5},
        {0x0001, 3, 0, {{kTexturedWalk, 0, 0xCD20}}, 3},
        {0x0008, 0, 0, {{kFlatWalk, 1, kReturn}}, 2},
        {0x0019, 3, 0, {{kTexturedWalk, 0, 0xCD20}}, 3},
        {0x000B, 0, 0, {{kFlatWalk, 1, kReturn}}, 2},
        {0x0002, 0, 0, {}, 0},
        {0x0003, 0, 0, {}, 0},
        {0x0018, 0, 0, {}, 0},
        {0x0010, 0, 0, {}, 0},
        {0x0001, 0, 3, {{kTexturedWalk, 0, 0xCD20}}, 3},
        {0x0001, 0, 0x103, {{kTexturedWalk, 0, 0xCD20}}, 3},
        {0x0001, 3, 0xFD, {{kFlatWalk, 0, 0xCD14}}, 3},
        {0x0009, 1, 0, {}, 2},
        {0x0009, 2, 0, {}, 2},
        {0x0009, 4, 0, {}, 2},
        {0x0009, 5, 0, {}, 2},
        {0x0009, 0x80, 0, {}, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        draw(c.flags, c.kind, c.offset);
        SCOPED_TRACE(testing::Message()
                     << "flags " << c.flags << " kind " << int(c.kind) << " offset " << c.offset);
        ASSERT_EQ(g_calls.size(), c.walks.size());
        for (size_t k = 0; k < c.walks.size(); k++) {
            EXPECT_EQ(g_calls[k].address, c.walks[k].address);
            EXPECT_EQ(g_calls[k].r6, c.walks[k].pass);
            EXPECT_EQ(g_calls[k].pr, c.walks[k].pr);
            EXPECT_EQ(g_calls[k].r4, kObject);
            EXPECT_EQ(g_calls[k].r5, kCabinetModelTable + 40);
        }
        EXPECT_EQ(ticks(), c.ticks);
    }
}

TEST_F(ModelEntry, second_pass_reads_the_kind_again_and_negative_index_reaches_below) {
    // The first walk turns the entry's kind from 0 into 3. Pass 1 then goes to the textured
    // walker, so the kind is not kept from pass 0.
    stand_in<kFlatWalk>([](SH2Context&) { put8(kCabinetModelTable + 40 + 16, 3); });
    draw(0x0009, 0, 0);
    EXPECT_EQ(called(), (std::vector<u32>{kFlatWalk, kTexturedWalk}));

    SetUp();
    // 0xFFFF is -1 as a signed word, so the entry lies 20 bytes below the table.
    draw(0x0001, 0, 0, 0xFFFF);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r5, kCabinetModelTable - 20);
}

TEST_F(ModelEntry, combat_starting_inside_the_call_leaves_the_rest_untimed) {
    // The flag goes up during pass 0, yet the total stays at the 5 ticks that flags 0x0009 cost
    // with combat off.
    stand_in<kFlatWalk>([](SH2Context&) { ostrel_timing::combat_active = 1; });
    draw(0x0009, 0, 0);
    ostrel_timing::combat_active = 0;
    EXPECT_EQ(called(), (std::vector<u32>{kFlatWalk, kFlatWalk}));
    // Both passes' branch ticks, and nothing reported to the timing model.
    EXPECT_EQ(ticks(), 5);
    EXPECT_EQ(sh2_issue::master.committed_cycle, 0u);
}

} // namespace
