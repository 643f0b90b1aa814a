// Internal: the ringtone's marked range: its times, the estimated size of the exported file and the fixed-duration
// limit.
#pragma once

#include "kernel/cstring.h"

class CScore;

// "hh:mm:ss" of a number of whole seconds.
CString FormatRangeTime(int nSeconds);
// Kilobytes of a ringtone of that many seconds at the export settings' sample-rate and bit-rate indices,
// half as much for mono (channel 0). 0 where the combination has no estimate or an index is out of range.
int EstimateRingtoneKilobytes(int nSeconds, int nSample, int nBitrate, int nChannel);
// The furthest end, in percent of the song's length, of a range starting at startPercent that lasts at most
// the given seconds through the song's tempo changes; the song's end when it comes first.
double RangeEndPercentWithin(CScore& song, double startPercent, double seconds);
