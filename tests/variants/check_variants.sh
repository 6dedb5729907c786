#!/usr/bin/env bash
# Each game program links exactly one of each piece that has a Saturn and a
# board variant, and the right one: the Saturn program's from the shared
# runtime folders, the arcade program's from runtime/board.
#   check_variants.sh SATURN_PROGRAM ARCADE_PROGRAM
set -uo pipefail
saturn=$1
arcade=$2
pieces=(saturn_main machine_save_memory slave_start_up sh2_mmio_read sh2_mmio_write ostrel_call
        ostrel_cpu_io_read bios_boot bios_reboot bios_first_read bios_is_dispatcher bios_dispatch bios_call
        smpc_read smpc_write smpc_tick smpc_local_pads sound_open_bus clock_seconds 'sh2_issue::step'
        'sh2_issue::Interrupt::Interrupt' load_game_language)
failed=0

check() {
    local program=$1 want=$2 symbols piece lines address source
    symbols=$(nm -C --defined-only "$program") || { echo "cannot read $program"; return 1; }
    for piece in "${pieces[@]}"; do
        # A constructor's complete and base-object symbols share one address.
        lines=$(grep -E " [Tt] ${piece}\(" <<<"$symbols" | grep -v '\[clone ' | sort -u -k1,1)
        if [ "$(grep -c . <<<"$lines")" != 1 ]; then
            echo "$(basename "$program"): ${piece} is defined $(grep -c . <<<"$lines") times"
            failed=1
            continue
        fi
        address=${lines%% *}
        # With inlining, the last line names the function that holds the address.
        source=$(addr2line -i -e "$program" "0x$address" | tail -n 1)
        case "$want:$source" in
            board:*/runtime/board/*) ;;
            saturn:*/runtime/board/*) echo "$(basename "$program"): ${piece} comes from the board ($source)"; failed=1 ;;
            saturn:*/runtime/*) ;;
            *) echo "$(basename "$program"): ${piece} comes from $source"; failed=1 ;;
        esac
    done
}

check "$saturn" saturn
check "$arcade" board
if [ $failed = 0 ]; then echo "variants: ${#pieces[@]} pieces linked once each, from the right side, in both programs"; fi
exit $failed
