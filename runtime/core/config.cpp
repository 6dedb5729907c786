/*
 * Holds the one settings record that config.h declares.
 */
#include "runtime/core/config.h"

SaturnConfig g_cfg;
