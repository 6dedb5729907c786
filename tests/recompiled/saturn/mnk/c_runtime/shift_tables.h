// The variable shifts' entry-offset tables as the game image lays them out:
// the distance from each routine's code base to the run for each count, each
// byte stored by put(address, byte).
#pragma once
#include "recompiled/saturn/mnk/c_runtime/c_runtime_memory.h"

template <class Put> void put_shift_tables(Put put) {
    for (u32 n = 0; n < 32; n++) {
        u32 left, logical, arithmetic;
        const u32 mask_runs_left[4] = {0x06056B16, 0x06056B24, 0x06056B30, 0x06056B3A};
        const u32 mask_runs_logical[4] = {0x06056CEE, 0x06056CFC, 0x06056D08, 0x06056D12};
        const u32 arithmetic_tail[8] = {0x06056BE2, 0x06056BEE, 0x06056C04, 0x06056C18,
                                        0x06056C2A, 0x06056C3A, 0x06056C48, 0x06056C54};
        if (n >= 28) {
            left = mask_runs_left[n - 28];
            logical = mask_runs_logical[n - 28];
        } else {
            const u32 ends_left[4] = {0x06056ADC, 0x06056AEE, 0x06056B02, 0x06056B0E};
            const u32 ends_logical[4] = {0x06056CB4, 0x06056CC6, 0x06056CDA, 0x06056CE6};
            left = ends_left[n / 8] - 2 * (n % 8);
            logical = ends_logical[n / 8] - 2 * (n % 8);
        }
        arithmetic = n < 24 ? 0x06056BDE - 2 * n : arithmetic_tail[n - 24];
        put(p_mnk::shift_table::kLeft + n, u8(left - 0x06056ACE));
        put(p_mnk::shift_table::kLogical + n, u8(logical - 0x06056CA6));
        put(p_mnk::shift_table::kArithmetic + n, u8(arithmetic - 0x06056BE2));
    }
}
