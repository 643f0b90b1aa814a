// The product title and the single-instance check.
#include "converter/startup_checks.h"

const char* const g_productTitle = "Tonwick Converter";

int IsConverterRunning() { return IsProgramRunning(g_productTitle) ? 1 : 0; }
