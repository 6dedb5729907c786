// The SMPC interrupt handler: one call per block of an INTBACK exchange. It
// keeps the status block (mode 0) or the clock (mode 2), parses the
// peripheral stream into port statuses and records, and ends the block by
// asking the SMPC for the next one or breaking the exchange off. A peripheral
// may be cut anywhere by the end of a block; the step flags carry it into the
// next one.
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

using namespace syslib;

Routine r_0606174A{module, 0x0606174A, f_0606174A, 600};

namespace {

u32 state() {
    return ld8(periph::kRequestState);
}
void set_state(u32 s) {
    st8(periph::kRequestState, s);
}
u32 oreg_pointer() {
    return ld32(periph::kOregPointer);
}
void advance_oreg(u32 bytes) {
    st32(periph::kOregPointer, oreg_pointer() + 2 * bytes);
}
void add_long(u32 address, u32 delta) {
    st32(address, ld32(address) + delta);
}

struct Handler {
    SH2Context& ctx;
    const Timing& tm;

    void call_at(SH2Fn fn, u32 ret) { polled_call(ctx, tm, fn, ret); }
    void write_type(u32 type, u32 ret) {
        ctx.r[4] = type;
        call_at(f_06061F1E, ret);
    }
    void write_size(u32 size, u32 ret) {
        ctx.r[4] = size;
        call_at(f_06061F38, ret);
    }
    // The end-of-block check: true when the block is used up with more to come.
    bool block_used_up(u32 ret) {
        call_at(f_06061D14, ret);
        return state() == periph::kRunning;
    }
    bool table_full(u32 ret) {
        call_at(f_06061CFC, ret);
        return state() == periph::kTableFull;
    }

    void status_record() {
        st8(p_mnk::kSmpcStatusRecord, ld8(smpc::oreg(8)));
        st8(periph::kAreaCode, ld8(smpc::oreg(9)));
        st16(periph::kSystemStatus, ld8(smpc::oreg(10)) << 8 | ld8(smpc::oreg(11)));
        st32(periph::kSmem, ld8(smpc::oreg(12)) << 24 | ld8(smpc::oreg(13)) << 16 | ld8(smpc::oreg(14)) << 8 |
                                ld8(smpc::oreg(15)));
        st8(periph::kStatusByte, ld8(smpc::oreg(0)));
        st8(p_mnk::kSmpcStatusReady, 1);
    }

    // Step 6 for one port: false when the block closes.
    bool port_status() {
        const u32 b = ld8(oreg_pointer());
        st32(periph::kLeft, b & 0x0F);
        const u32 entry = ld32(periph::kBackPorts) + 2 * ld32(periph::kPortsFinished);
        st8(entry, b & 0xF0);
        st8(entry + 1, b & 0x0F);
        add_long(periph::kStatusBytesRead, 1);
        if (b & 0x0F)
            st8(periph::kIdFlag, 1);
        else
            add_long(periph::kFilled, 1); // an empty port still takes a record index
        advance_oreg(1);
        return !block_used_up(0x06061862);
    }

    // One pass of the peripheral loop: false to leave the loop.
    bool pass() {
        // a. A pass that changed nothing ends the exchange.
        const u32 left = ld32(periph::kLeft);
        if (ld32(periph::kProgressGuard) == left) {
            set_state(periph::kAbandoned);
            return false;
        }
        st32(periph::kProgressGuard, left);

        // b. The ID.
        if (ld8(periph::kIdFlag)) {
            st8(periph::kIdFlag, 0);
            const u32 id = ld8(oreg_pointer());
            if ((id >> 4) == 0xF) {
                write_type(periph::kAbsentType, 0x060618AC);
                write_size(id & 0x0F, 0x060618B4);
                add_long(periph::kFilled, 1);
                if (table_full(0x060618C2)) return false;
                st8(periph::kIdFlag, 1);
                add_long(periph::kLeft, u32(-1));
            } else {
                write_type(id == 0xE3 ? 0x20 : id & 0xF0, 0x060618E6);
                if (id & 0x0F)
                    st8(periph::kDataSize, id & 0x0F);
                else
                    st8(periph::kExtensionFlag, 1);
                st8(periph::kDataFlag, 1);
            }
            advance_oreg(1);
            if (block_used_up(0x0606190E)) return false;
        }

        // c. The extended data size.
        if (ld8(periph::kExtensionFlag)) {
            st8(periph::kExtensionFlag, 0);
            st8(periph::kDataSize, ld8(oreg_pointer()));
            advance_oreg(1);
            if (block_used_up(0x06061932)) return false;
        }

        // d. Where the data lies.
        if (ld8(periph::kDataFlag)) {
            st8(periph::kDataFlag, 0);
            const u32 size = ld8(periph::kDataSize), capacity = ld8(periph::kCapacity);
            write_size(size, 0x0606194A);
            const u32 count = size < capacity ? size : capacity;
            st8(periph::kCopyCount, count);
            const u32 oreg = oreg_pointer();
            const u32 end = oreg + 2 * size;
            if (end <= smpc::kSr) {
                st8(periph::kCopyStride, 2);
                st32(periph::kCopySource, oreg);
                st32(periph::kOregPointer, end);
                st8(periph::kCompleteFlag, 1);
            } else {
                st8(periph::kOverflowFlag, 1);
                const u32 n = (smpc::kSr - oreg) / 2;
                if (oreg + 2 * count <= smpc::kSr) {
                    st8(periph::kCompleteFlag, 1);
                    st8(periph::kToSkip, size - n);
                    st8(periph::kCopyStride, 2);
                    st32(periph::kCopySource, oreg);
                    st32(periph::kOregPointer, smpc::kSr);
                } else {
                    st8(periph::kContinueFlag, 1);
                    st8(periph::kToSkip, size - count);
                    st8(periph::kKeptToCome, count - n);
                    ctx.r[4] = smpc::kSr;
                    call_at(f_06061D60, 0x060619E8);
                    set_state(periph::kRunning);
                    return false;
                }
            }
        }

        // e. Kept data continued from the previous block.
        if (ld8(periph::kContinueFlag)) {
            st8(periph::kContinueFlag, 0);
            const u32 kept = ld8(periph::kKeptToCome);
            u32 end;
            const bool more = kept > 32;
            if (more) {
                end = smpc::kSr;
                st8(periph::kContinueFlag, 1);
                st8(periph::kKeptToCome, kept - 32);
            } else {
                end = smpc::kOreg0 + 2 * kept;
                st8(periph::kCompleteFlag, 1);
                st8(periph::kKeptToCome, 0);
            }
            bool first = true;
            while (oreg_pointer() < end) {
                if (!first) branch_poll(ctx, tm);
                first = false;
                // The pass: the staging pointer, the register's byte and its store, both steps.
                block(ctx, tm, 26);
                const u32 to = ld32(periph::kStagingWrite);
                st8(to, ld8(oreg_pointer()));
                st32(periph::kStagingWrite, to + 1);
                advance_oreg(1);
            }
            if (more && block_used_up(0x06061A6A)) return false;
        }

        // f. The record.
        if (ld8(periph::kCompleteFlag)) {
            st8(periph::kCompleteFlag, 0);
            call_at(f_06061D96, 0x06061A80);
            add_long(periph::kFilled, 1);
            if (table_full(0x06061A8E)) return false;
            if (!ld8(periph::kOverflowFlag)) {
                add_long(periph::kLeft, u32(-1));
                st8(periph::kIdFlag, 1);
            }
            if (block_used_up(0x06061AB0)) return false;
        }

        // g. The rest of the data passed over.
        if (ld8(periph::kOverflowFlag)) {
            st8(periph::kOverflowFlag, 0);
            const u32 oreg = oreg_pointer();
            const u32 end = oreg + 2 * ld8(periph::kToSkip);
            if (end > smpc::kSr) {
                st8(periph::kOverflowFlag, 1);
                st8(periph::kToSkip, ld8(periph::kToSkip) - (smpc::kSr - oreg) / 2);
                st32(periph::kOregPointer, smpc::kSr);
            } else {
                st32(periph::kOregPointer, end);
                st8(periph::kIdFlag, 1);
                add_long(periph::kLeft, u32(-1));
                st8(periph::kToSkip, 0);
            }
            if (block_used_up(0x06061B08)) return false;
        }
        return true;
    }

    // Steps 5-8 on an accepted peripheral block.
    void peripheral_block() {
        set_state(periph::kIdle);
        st32(periph::kOregPointer, smpc::kOreg0);
        if (i32(ld32(periph::kPortsFinished)) >= 2) return;
        for (bool first = true;; first = false) {
            if (!first) branch_poll(ctx, tm);
            // 6. The port level, passed over while a cut-off port continues.
            bool loop = true;
            if (i32(ld32(periph::kLeft)) <= 0) {
                if (!port_status()) return;
                loop = i32(ld32(periph::kLeft)) > 0;
            }
            st32(periph::kProgressGuard, 0);
            // 7.
            if (loop) {
                for (bool first_pass = true;; first_pass = false) {
                    if (!first_pass) branch_poll(ctx, tm);
                    if (!pass()) break;
                    if (i32(ld32(periph::kLeft)) <= 0) break;
                }
            }
            // 8.
            if (i32(ld32(periph::kLeft)) <= 0) add_long(periph::kPortsFinished, 1);
            if (state() != periph::kIdle) return;
            if (i32(ld32(periph::kPortsFinished)) >= 2) return;
        }
    }

    // Steps 1-8: false when the handler returns without closing the block.
    bool parse() {
        // 1.
        const u32 s = state();
        if (s == periph::kGivenUp) return true;
        if (s == periph::kIdle || s == periph::kTableFull || s == periph::kAbandoned) {
            set_state(periph::kAbandoned);
            return true;
        }
        // 2-4.
        const u32 mode = ld8(periph::kMode);
        if (mode == 0) {
            status_record();
            return false;
        }
        if (mode == 2 && ld8(periph::kClockCopied) == 0) {
            if (ld8(smpc::kSr) & smpc::kSrPeripheral) {
                set_state(periph::kAbandoned);
                return true;
            }
            const u32 clock = ld32(periph::kBackClock);
            for (u32 i = 0; i < 7; i++) {
                if (i != 0) branch_poll(ctx, tm);
                // The pass: the register's byte, its store, the steps, the compare and the branch.
                block(ctx, tm, 10);
                st8(clock + i, ld8(smpc::oreg(7 - i)));
            }
            st8(periph::kClockCopied, 1);
            set_state(periph::kRunning);
            return true;
        }
        if (mode != 1 && mode != 2) return true;
        // 5. Block acceptance.
        const u32 kind = ld8(smpc::kSr) & (smpc::kSrPeripheral | smpc::kSrFirst);
        const u32 read = ld32(periph::kStatusBytesRead);
        const bool accepted = (kind == 0xC0 && read == 0) || (kind == 0x80 && read != 0);
        if (!accepted) {
            set_state(periph::kAbandoned);
            return true;
        }
        peripheral_block();
        return true;
    }

    // 9. Continue or break.
    void close() {
        const u32 s = state();
        const u32 shadow = ld8(periph::kIreg0Shadow);
        if (s == periph::kRunning) {
            st8(periph::kIreg0Shadow, ~shadow);
            st8(smpc::kIreg0, ~shadow & 0x80);
        } else if (s <= periph::kGivenUp) {
            st8(smpc::kIreg0, (shadow & 0x80) | 0x40);
        }
    }
};

} // namespace

void f_0606174A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0606174A);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    Handler h{ctx, tm};
    if (h.parse()) h.close();
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
