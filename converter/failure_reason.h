// Internal: why a row failed, in words a user understands rather than ffmpeg's.
#pragma once

#include "kernel/cstring.h"

// The reason for ffmpeg's message about a row (which names files by their paths); a message not known here is kept
// as it stands, without the path it begins with.
CString ReadableFailure(const CString& message);
