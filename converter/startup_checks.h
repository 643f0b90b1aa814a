// Internal: the product title and the single-instance check; the suite switch is the programs' shared one.
#pragma once

#include "services/cursor/program_start.h"

// The product title: the main window's title and the key of the single-instance check.
extern const char* const g_productTitle;

// 1 when a top-level window titled with the product title exists.
int IsConverterRunning();
