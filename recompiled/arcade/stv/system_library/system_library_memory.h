// Game memory of the system library that no other subsystem's routines
// name: the VDP2 library's rotation records, colour offsets and fade record
// beyond the VDP2 library's own names, the VDP1 frame-change control and
// draw-priority chains, the SMPC peripheral library, the DMA copy and its
// levels, the interrupt handler table, the slave's job cells and the memory
// pool. SH-2 addresses; big-endian.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"
#include "runtime/core/types.h"

namespace p_stv::syslib {

// The VDP2 library's words, by its names: the selected screen (1 RBG0, 2
// RBG1, ...), the pending copy of the register image, the screen size and the
// address of the two rotation parameter tables; the colour offsets A and B;
// the fade record; the coefficient tables.
using vdp2::kCoarImage;
using vdp2::kCobrImage;
using vdp2::kCoefficientCounts;
using vdp2::kCoefficientPending;
using vdp2::kCoefficientTableA;
using vdp2::kCoefficientTargets;
using vdp2::kFadeMode;
using vdp2::kFadeOffsetLeft;
using vdp2::kFadeOffsetStep;
using vdp2::kFadeOffsetTarget;
using vdp2::kFadeSelect;
using vdp2::kFadeWait;
using vdp2::kVdp2Dirty;
using vdp2::kVdp2RotationTables;
using vdp2::kVdp2ScreenHeight;
using vdp2::kVdp2ScreenWidth;
using vdp2::kVdp2SelectedScreen;

// vdp2_register_image words: KTCTL (low byte set 0, high byte set 1) and the
// window-control bytes WCTLA-WCTLD, high byte first.
constexpr u32 kKtctlImage = 0x060D0AE0;
constexpr u32 kWindowControlImage = 0x060D0AFC;

// vdp2_group_image: the colour-offset group after CLOFEN.
constexpr u32 kColourOffsetSelect = 0x060D192C; // CLOFSL
// vdp2_group_changed bits.
constexpr u32 kSpriteControlGroup = 0x80;
constexpr u32 kColourOffsetGroup = 0x04;

// vdp2_fade_state, as the colour-offset fade uses it.
constexpr u32 kFadeInterval = 0x060D196C;
constexpr u32 kColourOffsetFade = 3;

// rotation_screen_state: per-set arrays, set s at + 4s (longs) or + 2s (words).
constexpr u32 kCoefficientOffset = 0x060D18C4;
constexpr u32 kTiltAngle = 0x060D18D8;
constexpr u32 kZAngle = 0x060D18E0;
constexpr u32 kDisplayAngle = 0x060D18E8;
// rotation_centre_x, rotation_centre_y (16.16 longs per set), the 3x3
// rotation_matrix per set (nine longs row by row) and coefficient_buffer.
constexpr u32 kRotationCentreX = 0x060D1F94;
constexpr u32 kRotationCentreY = 0x060D1F9C;
constexpr u32 kRotationMatrix = 0x060D1FA4;
constexpr u32 kRotationMatrixSize = 36;
constexpr u32 kCoefficientBufferSize = 1640;

// rotation_parameter_table: 104 bytes per set; field offsets.
namespace rpt {
constexpr u32 kSize = 104;
constexpr u32 kXst = 0, kYst = 4, kZst = 8, kDxst = 12, kDyst = 16, kDx = 20, kDy = 24;
constexpr u32 kA = 28, kB = 32, kC = 36, kD = 40, kE = 44, kF = 48;
constexpr u32 kPx = 52, kPy = 54, kPz = 56, kCx = 60, kCy = 62, kCz = 64;
constexpr u32 kKx = 76, kKy = 80, kKast = 84, kDkast = 88, kDkax = 92;
} // namespace rpt

// vdp1_work words that the frame-change control reads, and vdp1_ready.

// frame_change_state and frame_change_pending.
constexpr u32 kFieldCount = 0x060788C8;
constexpr u32 kChangeRequest = 0x060788CC;
constexpr u32 kDrawWait = 0x060788D0;
constexpr u32 kFrameChangeSpare = 0x060788D4;
constexpr u32 kFrameChangePending = 0x060D1FEC;

// peripheral_work.
namespace periph {
constexpr u32 kResetHeld = 0x060D1FF0;
constexpr u32 kClockRead = 0x060D1FF4;
constexpr u32 kStatusRecord = 0x060D1FF8;
constexpr u32 kStatusReady = 0x060D2004;
constexpr u32 kMissCount = 0x060D2005;
constexpr u32 kClockFresh = 0x060D2006;
constexpr u32 kIreg0Image = 0x060D2007;
constexpr u32 kIreg1Image = 0x060D2008;
constexpr u32 kIreg2Image = 0x060D2009;
constexpr u32 kContinueBits = 0x060D200A;
constexpr u32 kLibraryMode = 0x060D200B;
constexpr u32 kRequestInterval = 0x060D200C;
constexpr u32 kRecordLimit = 0x060D200E; // word
constexpr u32 kRecordDataSize = 0x060D2010;
constexpr u32 kRecordArea = 0x060D2014;
constexpr u32 kRecordCount = 0x060D2018;
constexpr u32 kIntervalCount = 0x060D201C;
constexpr u32 kRecordsRead = 0x060D2020;
constexpr u32 kRecordsWrite = 0x060D2024;
constexpr u32 kSwapScratch = 0x060D2028;
constexpr u32 kRecordAreaEnd = 0x060D202C;
constexpr u32 kClockReceived = 0x060D203C;
constexpr u32 kClockBufferA = 0x060D203D;
constexpr u32 kClockBufferB = 0x060D2044;
constexpr u32 kClockWrite = 0x060D204C;
constexpr u32 kPortArrayA = 0x060D2050;
constexpr u32 kPortArrayB = 0x060D2058;
constexpr u32 kPortsRead = 0x060D2060;
constexpr u32 kPortsWrite = 0x060D2064;
constexpr u32 kPortsSwapScratch = 0x060D2068;
constexpr u32 kResetCount = 0x060D206C;
constexpr u32 kPortIndex = 0x060D2074;
constexpr u32 kPortsStarted = 0x060D2078;
constexpr u32 kRequestState = 0x060D207C;
constexpr u32 kPortRemaining = 0x060D2080;
constexpr u32 kStepHeader = 0x060D208C;
constexpr u32 kStepId = 0x060D208D;
constexpr u32 kStepData = 0x060D208E;
constexpr u32 kStepCopy = 0x060D208F;
constexpr u32 kStepDone = 0x060D2090;
constexpr u32 kStepSkip = 0x060D2091;
// The SMPC interrupt handler's own cells.
constexpr u32 kStatusByte = 0x060D2000;  // OREG0 of the status block
constexpr u32 kDataStep = 0x060D2030;    // output registers between data bytes
constexpr u32 kDataAddress = 0x060D2034; // output register of the device's data
constexpr u32 kOregPointer = 0x060D2070;
constexpr u32 kProgressBaseline = 0x060D2084;
constexpr u32 kKeepBytes = 0x060D2088;
constexpr u32 kDeviceSize = 0x060D2089;
} // namespace periph

// The SCU DMA copy's state and, per level 0-2, the driver's saved routing and
// busy byte.
namespace dma {
constexpr u32 kDestination = 0x060D2094;
constexpr u32 kCount = 0x060D2098;
constexpr u32 kPath = 0x060D209C; // 1 SCU DMA, 0 CPU copy
constexpr u32 kStarted = 0x060D209D;
constexpr u32 kSavedEntries = 0x060D20A0; // + 4 x level
constexpr u32 kSavedVectors = 0x060D20AC; // + 4 x level
constexpr u32 kBusy = 0x060D20B8;         // + level
} // namespace dma

// The program image's interrupt_relay_table of the vectors' relay stubs.
constexpr u32 kInterruptRelayTable = 0x060788F8;
// The firmware's CPU vector services: set (r5 = 0 the default) and get.
constexpr u32 kVectorSetService = 0x06000310;
constexpr u32 kVectorGetService = 0x06000314;

// slave_job and the slave start's pointers in the program image.
namespace slave {
constexpr u32 kJobRoutine = 0x060788DC;
constexpr u32 kJobSpare = 0x060788E0;
constexpr u32 kJobArgument = 0x060788E4;
constexpr u32 kStartVectorPointer = 0x060788E8;
constexpr u32 kCommandRegisterPointer = 0x060788EC;
constexpr u32 kStatusFlagPointer = 0x060788F4;
constexpr u32 kSlaveOnCommand = 0x0606ED30;
constexpr u32 kSlaveOffCommand = 0x0606ED31;
} // namespace slave

// vdp1_work as the draw-priority chains use it.
namespace chain {
} // namespace chain

// The colour-RAM offset of the screen that has no register for it.
constexpr u32 kUnregisteredOffset = 0x060D1940;

// memory_pool: the free block from which the next search starts.
constexpr u32 kMemoryPool = 0x060788D8;

} // namespace p_stv::syslib
