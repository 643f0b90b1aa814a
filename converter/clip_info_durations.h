// Internal: media durations already measured, so that a file is probed once while it stays unchanged.
#pragma once

#include "kernel/cstring.h"

// True with the duration stored for the file when its size and modification time are still those it had;
// *estimated (when given) tells whether it is the file's own estimate rather than measured.
bool FindMediaDuration(const CString& mediaPath, double* duration, bool* estimated = nullptr);
// Remembers a duration with the file's present size and modification time.
void StoreMediaDuration(const CString& mediaPath, double duration, bool estimated = false);
