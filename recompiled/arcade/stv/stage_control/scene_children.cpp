// The scene script's commands on its children: the spawns of text writers
// and cell pictures linked at the list's tail, their starts, their settings
// and their orders (attribute, retirement, an erase pass, the rectangle
// eraser). A child is named by its index; a missing one is passed over.
#include "recompiled/arcade/stv/stage_control/scene_script.h"

namespace p_stv::scene {

namespace {
using namespace stage_control;

// Spawns the scene object's children and changes their fields. The two spawns take a slot, fill
// it, give it the next number and link it at the list's tail; the later commands find the slot
// again by that number through find_child. The two starts and the erase pass need a child in state
// 0 and leave it in state 1, which is what makes it busy for the commands that follow. Whether or
// not a slot was found, each command moves the script pointer past its record, so the script goes
// on in the same frame.
constexpr u32 kTextWriter = 0x06035C7A, kCellPicture = 0x06036108, kEraser = 0x06036324;

// Text writer and cell picture fields the commands write.
namespace field {
constexpr u32 kBase = 24, kColumn = 28, kRow = 30, kHomeColumn = 34, kHomeRow = 36;
constexpr u32 kColumnStep = 40, kRowStep = 42, kText = 52, kTextStart = 64, kInterval = 88;
constexpr u32 kFirstCode = 94, kHeight = 96, kMode = 98, kParity = 114, kDelay = 122;
constexpr u32 kPause = 124, kPasses = 126, kSound = 128, kCells = 130;
constexpr u32 kErase = 0x10;
} // namespace field

// Home and current position are written together, so a new child starts at its home;
// child_position keeps the same pairing when it moves one.
void place(u32 n, u32 column, u32 row) {
    st16(n + field::kHomeColumn, column);
    st16(n + field::kColumn, column);
    st16(n + field::kHomeRow, row);
    st16(n + field::kRow, row);
}
u32 spawn_child(const Command& c, u32 handler, u32 ret) {
    c.ctx.r[4] = handler;
    c.ctx.r[5] = kSceneFirstSlot;
    c.ctx.r[6] = kSceneSlots;
    return c.call(f_06005D8C, ret);
}
// The new count doubles as the child's serial, so numbering starts at 1: with two children already
// counted, the next gets 3. It runs only after a successful spawn, so a failed one uses up no
// number and the next child takes it.
void number(const Command& c, u32 n) {
    const u32 count = ld16(c.s + scene_object::kChildCount) + 1;
    st16(c.s + scene_object::kChildCount, count);
    st16(n + child::kSerial, count);
}
void finish_link(const Command& c, u32 n, u32 kind) {
    link_child(c.s, n);
    st8(n + 0x90, 0);
    st8(n + 0x91, 0);
    // The kind has to be in place before another command searches the list: find_child uses it to
    // tell children from actors, and idle_child to tell writers from pictures.
    st8(n + object::kKind, kind);
}
// The 8-byte settings: the child named by the word at index_at gets the
// record's words in its fields, in the order given.
Exit write_child(const Command& c, u32 index_at, std::initializer_list<std::pair<u32, u32>> writes) {
    if (const u32 n = find_child(c, c.uword(index_at)))
        for (auto [f, operand] : writes)
            st16(n + f, c.word(operand));
    return c.next(8);
}
// The child named by word at, when it is idle and of the kind given.
u32 idle_child(const Command& c, u32 at, u32 kind) {
    const u32 n = find_child(c, c.uword(at));
    // A child that is missing, busy or of the other kind gives 0, and the start commands then
    // change nothing.
    if (n == 0 || ld16(n + child::kState) != 0 || ld8(n + object::kKind) != kind) return 0;
    return n;
}
} // namespace

Exit spawn_text_writer(const Command& c) {
    const u32 n = spawn_child(c, kTextWriter, 0x06033FF8);
    if (n != 0) {
        place(n, c.word(4), c.word(6));
        // The record's interval is stored less one, here, in child_interval and in
        // child_to_eraser: 5 is kept as 4, and 0 becomes 0xFFFF in the 16-bit field.
        st16(n + field::kInterval, c.word(8) - 1);
        st16(n + field::kBase, c.word(10));
        st16(n + field::kMode, c.word(2));
        number(c, n);
        // State 0 leaves the writer idle; start_text_writer accepts it only in that state, so a
        // spawn alone writes no text.
        for (u32 f : {field::kDelay, field::kSound, field::kCells, child::kState})
            st16(n + f, 0);
        finish_link(c, n, kWriterKind);
    }
    return c.next(12);
}

Exit spawn_cell_picture(const Command& c) {
    const u32 n = spawn_child(c, kCellPicture, 0x06034078);
    if (n != 0) {
        place(n, c.word(4), c.word(6));
        // A picture keeps word 8 in the field that holds a writer's mode. child_size later
        // rewrites it together with the height, so child_mode on a picture would overwrite this
        // value.
        st16(n + field::kMode, c.word(8));
        st16(n + field::kHeight, c.word(10));
        st16(n + field::kBase, c.word(2));
        st16(n + field::kSound, 0);
        number(c, n);
        st16(n + child::kState, 0);
        finish_link(c, n, kPictureKind);
    }
    return c.next(12);
}

Exit start_text_writer(const Command& c) {
    const u32 n = idle_child(c, 2, kWriterKind);
    if (n != 0) {
        st32(n + field::kTextStart, c.along(8));
        // kTextStart and kText both receive the text's address; the erase command below replaces
        // only kText.
        st32(n + field::kText, c.along(8));
        st16(n + field::kPause, c.word(4));
        st16(n + field::kPasses, c.word(6));
        st16(n + field::kParity, 0);
        st16(n + child::kState, 1);
        // State and text fields must be complete before this call, since the handler runs on them
        // at once instead of waiting for its next turn.
        c.run_handler(n, 0x06034174);
    }
    return c.next(12);
}

Exit start_cell_picture(const Command& c) {
    const u32 n = idle_child(c, 2, kPictureKind);
    if (n != 0) {
        st16(n + field::kFirstCode, c.word(6));
        st16(n + field::kDelay, c.word(4));
        st16(n + field::kColumnStep, c.word(8));
        st16(n + field::kRowStep, c.word(10));
        st16(n + child::kState, 1);
        c.run_handler(n, 0x060341FA);
    }
    return c.next(12);
}

Exit child_interval(const Command& c) {
    if (const u32 n = find_child(c, c.uword(4))) st16(n + field::kInterval, c.word(6) - 1);
    return c.next(8);
}
Exit child_mode(const Command& c) {
    return write_child(c, 4, {{field::kMode, 6}});
}
Exit child_size(const Command& c) {
    return write_child(c, 2, {{field::kMode, 4}, {field::kHeight, 6}});
}
Exit child_position(const Command& c) {
    // Each operand goes to two fields, home first and then current, so an old home cannot survive
    // the move.
    return write_child(c, 2, {{field::kHomeColumn, 4}, {field::kColumn, 4}, {field::kHomeRow, 6}, {field::kRow, 6}});
}
Exit child_step(const Command& c) {
    return write_child(c, 2, {{field::kColumnStep, 4}, {field::kRowStep, 6}});
}
Exit child_sound(const Command& c) {
    return write_child(c, 4, {{field::kSound, 6}});
}
Exit child_attribute(const Command& c) {
    return write_child(c, 4, {{field::kBase, 6}});
}

Exit retire_child(const Command& c) {
    if (const u32 n = find_child(c, c.uword(2))) {
        // There is no test for state 0, so a busy child can be retired too. Nothing here unlinks
        // the slot or lowers the child count.
        st16(n + child::kState, 2);
        c.run_handler(n, 0x06034804);
    }
    return c.next(4);
}

Exit erase_child_text(const Command& c) {
    const u32 n = find_child(c, c.uword(2));
    if (n != 0 && ld16(n + child::kState) == 0) {
        // The erase bit is added to the mode, so the writer's other mode bits stay as they were.
        st16(n + field::kMode, ld16(n + field::kMode) | field::kErase);
        st32(n + field::kText, c.along(4));
        st16(n + field::kPause, 0);
        st16(n + field::kPasses, 1);
        st16(n + field::kParity, 1);
        // Unlike the starts, this only marks the child busy; its handler is not run from here.
        st16(n + child::kState, 1);
    }
    return c.next(8);
}

Exit child_to_eraser(const Command& c) {
    const u32 n = find_child(c, c.uword(2));
    if (n != 0 && ld16(n + child::kState) == 0) {
        st16(n + field::kMode, c.word(4));
        st16(n + field::kHeight, c.word(6));
        st16(n + field::kInterval, c.word(8) - 1);
        // From here on find_child matches this slot by word 10 instead of its spawn number, so
        // later records must use the new number.
        st16(n + child::kSerial, c.word(10));
        c.ctx.r[4] = kEraser;
        c.ctx.r[5] = n;
        // The eraser's address and the slot go to this routine first, because run_handler then
        // reads the handler's address from the slot itself.
        c.call(f_06005F68, 0x060348F4);
        c.run_handler(n, 0x060348FC);
    }
    return c.next(12);
}

} // namespace p_stv::scene
