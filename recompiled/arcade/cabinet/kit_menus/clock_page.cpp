// The clock-setting page: the board clock read through the SMPC status
// request, an editable copy of it in the page's stack frame, and SETTIME to
// write it back. Nothing checks the date: the operator's digits go out as set.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Shows the running clock above an editable copy and sends that copy to the SMPC when the operator
// asks for it. The copy is taken once on entry and lives in 13 longs of the stack frame, while the
// running clock is read again from the output registers on every pass. Each pass requests the
// status, draws both clocks and the two action lines, then handles move and select, so an edit
// appears on the next pass. Choosing the exit field clears the run flag, which ends the loop after
// that pass has finished.
Routine r_0601A928{module, 0x0601A928, f_0601A928, 2166};

namespace {
constexpr u32 kIreg0 = 0x20100001; // IREGn at kIreg0 + 2n
constexpr u32 kComreg = 0x2010001F;
constexpr u32 kOreg1 = 0x20100023; // OREGn at kOreg1 + 2(n - 1)
constexpr u32 kSf = 0x20100063;
constexpr u32 kIntback = 0x10, kSettime = 0x16;

constexpr u32 kWeekdayNames = 0x06027A6C;
constexpr u32 kMonthNames = 0x06027A88;
constexpr u32 kPlain = 0x7000, kSelected = 0x2000, kField = 0x5000;
constexpr u32 kSlash = 0x702F, kOpen = 0x7028, kClose = 0x7029, kColon = 0x703A, kSpace = 0x7020;
constexpr u32 kNoticeFrames = 60;

// The edit state: one long per member in the page's frame.
enum Member : u32 {
    // The values are long offsets into the frame, so kMembers also gives its size: 13 longs, 52
    // bytes. They are not the field numbers used for selection, which follow the order on the
    // screen.
    kYearHigh,
    kYearTens,
    kYearUnits,
    kMonth,
    kDayTens,
    kDayUnits,
    kWeekday,
    kHourTens,
    kHourUnits,
    kMinuteTens,
    kMinuteUnits,
    kSelectedField,
    kNoticeTimer,
    kMembers
};
// Fields 0 to 10 are the parts of the date and time in screen order, starting with the day's tens;
// the two actions come after them.
constexpr u32 kExitField = 12, kSetField = 11;

// Holds no clock data of its own: get and set work on emulated memory at frame, so the object is
// good only while that stack space stays reserved.
struct Page {
    SH2Context& ctx;
    const Timing& tm;
    u32 frame;
    u32 get(Member m) const { return ld32(frame + 4 * m); }
    void set(Member m, u32 v) const { st32(frame + 4 * m, v); }

    // One SMPC command: wait for the last to end, claim SF, write the inputs,
    // the command, and wait for it to end. Neither wait has a limit.
    void command(std::initializer_list<std::pair<u32, u32>> inputs, u32 code) const {
        while (ld8(kSf) & 1)
            branch_poll(ctx, tm);
        // SF is set before the command code is written, and the SMPC clears it when the command
        // ends. The inputs must also be in place by then, because the write to COMREG starts the
        // command.
        st8(kSf, 1);
        for (const auto& [reg, value] : inputs)
            st8(kIreg0 + 2 * reg, value);
        st8(kComreg, code);
        while (ld8(kSf) & 1)
            branch_poll(ctx, tm);
    }
    void status_request() const { command({{2, 0xF0}, {1, 0x00}, {0, 0x01}}, kIntback); }
    static u32 oreg(u32 n) { return ld8(kOreg1 + 2 * (n - 1)); }

    void read_clock() const {
        // The century is kept only as BCD 0x19 or 0x20; any other reading becomes 0x19, so the
        // two-way toggle in select works from a known value.
        const u32 high = oreg(1);
        set(kYearHigh, high == 0x19 || high == 0x20 ? high : 0x19);
        // The pairs follow OREG2 to OREG6, high nibble first. A third register of 0x3C gives
        // weekday 3 and month 12: the month is one binary nibble, not two decimal digits.
        const Member pairs[5][2] = {{kYearTens, kYearUnits}, {kWeekday, kMonth}, {kDayTens, kDayUnits},
                                    {kHourTens, kHourUnits}, {kMinuteTens, kMinuteUnits}};
        for (u32 k = 0; k < 5; k++) {
            set(pairs[k][0], oreg(k + 2) >> 4);
            set(pairs[k][1], oreg(k + 2) & 15);
        }
    }
    void write_clock() const {
        // The reverse of read_clock's split: weekday 3 and month 12 become 3 * 16 + 12 = 0x3C, and
        // day digits 3 and 1 become 0x31.
        const auto packed = [&](Member hi, Member lo) { return (get(hi) * 16 + get(lo)) & 0xFF; };
        // The seconds in IREG6 go out as 0, since the edit state holds none.
        command({{6, 0},
                 {5, packed(kMinuteTens, kMinuteUnits)},
                 {4, packed(kHourTens, kHourUnits)},
                 {3, packed(kDayTens, kDayUnits)},
                 {2, packed(kWeekday, kMonth)},
                 {1, packed(kYearTens, kYearUnits)},
                 {0, get(kYearHigh) & 0xFF}},
                kSettime);
    }

    void print(u32 attribute, u32 text, u32 ret) const { kit_print(ctx, tm, attribute, text, ret); }
    void hex(u32 attribute, u32 value, u32 ret) const {
        ctx.r[4] = attribute;
        ctx.r[5] = value;
        polled_call(ctx, tm, f_060178B0, ret);
    }
    u32 attribute_of(u32 field) const { return get(kSelectedField) == field ? kSelected : kField; }
    // Adds the character code of 0, so only values 0 to 9 give a digit; month and weekday are
    // printed from name tables instead.
    void digit(u32 field, Member m) const { cell_at_cursor(attribute_of(field) | (0x30 + get(m))); }

    // Reads the output registers directly, so a status request must have completed first. Month
    // and weekday share OREG3 and index tables of text pointers.
    void running_clock() const {
        kit_cursor_to(ctx, tm, 14, 0x0601AA10);
        hex(kPlain, oreg(4), 0x0601AA1C);
        cell_at_cursor(kSlash);
        print(kPlain, ld32(kMonthNames + 4 * (oreg(3) & 15)), 0x0601AA5C);
        cell_at_cursor(kSlash);
        hex(kPlain, oreg(1), 0x0601AA9C);
        hex(kPlain, oreg(2), 0x0601AAA8);
        cell_at_cursor(kOpen);
        print(kPlain, ld32(kWeekdayNames + 4 * (oreg(3) >> 4)), 0x0601AAE8);
        cell_at_cursor(kClose);
        kit_cursor_to(ctx, tm, 15, 0x0601AB20);
        hex(kPlain, oreg(5), 0x0601AB2C);
        cell_at_cursor(kColon);
        hex(kPlain, oreg(6), 0x0601AB6C);
        cell_at_cursor(kColon);
        hex(kPlain, oreg(7), 0x0601ABAC);
    }
    void edit_clock() const {
        kit_cursor_to(ctx, tm, 16, 0x0601ABB4);
        digit(0, kDayTens);
        digit(1, kDayUnits);
        cell_at_cursor(kSlash);
        print(attribute_of(2), ld32(kMonthNames + 4 * get(kMonth)), 0x0601AC9C);
        cell_at_cursor(kSlash);
        hex(attribute_of(3), get(kYearHigh), 0x0601ACF0);
        digit(4, kYearTens);
        digit(5, kYearUnits);
        cell_at_cursor(kOpen);
        print(attribute_of(6), ld32(kWeekdayNames + 4 * get(kWeekday)), 0x0601AE10);
        cell_at_cursor(kClose);
        kit_cursor_to(ctx, tm, 17, 0x0601AE5C);
        digit(7, kHourTens);
        digit(8, kHourUnits);
        cell_at_cursor(kColon);
        digit(9, kMinuteTens);
        digit(10, kMinuteUnits);
        cell_at_cursor(kColon);
        print(kPlain, 0x06027ABC, 0x0601B028);
    }
    // The cursor call and the two prints take their ret values 0, 8 and 16 bytes from the one
    // passed in.
    void action_line(u32 entry, u32 field, u32 text, u32 ret) const {
        kit_cursor_to(ctx, tm, entry, ret);
        const bool selected = get(kSelectedField) == field;
        const u32 attribute = selected ? kSelected : kPlain;
        print(attribute, selected ? 0x06026CDA : 0x06026CDE, ret + 8);
        cell_at_cursor(kSpace);
        print(attribute, text, ret + 16);
    }

    // The select action of a field: add 1, with the field's top value going
    // back to its bottom one.
    void select() const {
        // The wrap is an equality test on one digit with no view of its neighbour, so a day of 39
        // or an hour of 29 can stand until move adjusts it.
        const auto roll = [&](Member m, u32 top, u32 bottom) { set(m, get(m) == top ? bottom : get(m) + 1); };
        switch (get(kSelectedField)) {
        case 0: roll(kDayTens, 3, 0); break;
        case 1: roll(kDayUnits, 9, 0); break;
        case 2: roll(kMonth, 12, 1); break;
        case 3: set(kYearHigh, get(kYearHigh) == 0x19 ? 0x20 : 0x19); break;
        case 4: roll(kYearTens, 9, 0); break;
        case 5: roll(kYearUnits, 9, 0); break;
        case 6: roll(kWeekday, 6, 0); break;
        case 7: roll(kHourTens, 2, 0); break;
        case 8: roll(kHourUnits, 9, 0); break;
        case 9: roll(kMinuteTens, 5, 0); break;
        case 10: roll(kMinuteUnits, 9, 0); break;
        case kSetField:
            write_clock();
            set(kNoticeTimer, kNoticeFrames);
            break;
        case kExitField: st32(kRunFlag, 0); break;
        default: break;
        }
    }
    // Selection only goes forward, from 12 back to 0. The set field therefore can't be reached
    // from a day or hour digit without passing the limits below.
    void move() const {
        u32 field = get(kSelectedField) + 1;
        if (field == 13) field = 0;
        set(kSelectedField, field);
        // Field 2 is entered just after the day's units, so both digits are final here: 39 becomes
        // 31, whatever the month. The hour gets the same treatment on reaching field 9, where 29
        // becomes 23.
        if (field == 2 && get(kDayTens) * 10 + get(kDayUnits) > 31) {
            set(kDayTens, 3);
            set(kDayUnits, 1);
        }
        if (field == 9 && get(kHourTens) * 10 + get(kHourUnits) > 23) {
            set(kHourTens, 2);
            set(kHourUnits, 3);
        }
    }
};
} // namespace

void f_0601A928(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A928);
    push(ctx, ctx.pr);
    // The frame must be reserved before Page takes r15 as its base, and the same amount is given
    // back at the end.
    ctx.r[15] -= 4 * kMembers;
    const Page page{ctx, tm, ctx.r[15]};
    // The page opens on the exit field, so a select without a move leaves it and changes nothing.
    page.set(kSelectedField, kExitField);
    page.set(kNoticeTimer, 0);
    page.status_request();
    page.read_clock();
    st32(kRunFlag, 1);
    clear_text_screen(ctx, tm, 0);
    set_cursor(0, 2);
    polled_call(ctx, tm, f_0601547E, 0x0601A9E4);
    kit_cursor_to(ctx, tm, 13, 0x0601A9EC);
    page.print(kPlain, 0x06026A7C, 0x0601A9F6);
    polled_call(ctx, tm, f_060182F0, 0x0601A9FC);
    while (ld32(kRunFlag) != 0) {
        page.status_request();
        page.running_clock();
        page.edit_clock();
        page.action_line(18, kSetField, 0x06027AC0, 0x0601B040);
        page.action_line(20, kExitField, 0x06027AC4, 0x0601B0A0);
        // Move is handled before select, so when both are pressed in one pass, select acts on the
        // newly chosen field.
        if (menu_pressed() & kMoveBits) page.move();
        if ((menu_pressed() & kSelectBits) && page.get(kSelectedField) <= 12) page.select();
        kit_cursor_to(ctx, tm, 19, 0x0601B9B0);
        // The timer is set to 60 by select and lowered once a pass, beginning with that same pass,
        // so the notice is printed on 60 passes. The other text then takes its place on the line.
        if (page.get(kNoticeTimer) != 0) {
            page.set(kNoticeTimer, page.get(kNoticeTimer) - 1);
            page.print(kSelected, 0x06027ACC, 0x0601B9C8);
        } else {
            page.print(kPlain, 0x06027AD8, 0x0601B9D6);
        }
        polled_call(ctx, tm, f_0601547E, 0x0601B9DE);
        branch_poll(ctx, tm);
    }
    ctx.r[15] += 4 * kMembers;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_cabinet
