// Texts of the ringtone's marked range.
#include "composer/export_range.h"

#include "audio/ringtone_size.h"
#include "services/rounding.h"
#include "song/score.h"

CString FormatRangeTime(int nSeconds) { return FormatHoursMinutesSeconds(nSeconds); }

int EstimateRingtoneKilobytes(int nSeconds, int nSample, int nBitrate, int nChannel)
{
    // The indices come from the settings file: outside the table the estimate is 0.
    return static_cast<int>(nSeconds * RingtoneKilobytesPer30s(nSample, nBitrate) / 30.0 / (nChannel ? 1 : 2));
}

double RangeEndPercentWithin(CScore& song, double startPercent, double seconds)
{
    const int length = song.UpdateScoreLength();
    if (length <= 0)
        return 100.0;
    // The range's ticks are rounded from its percentages the way the score view marks them.
    const int startTick = RoundHalfAway(length * startPercent / 100);
    const double limit = song.SecondsAtTick(startTick) + seconds;
    if (song.SecondsAtTick(length) <= limit)
        return 100.0;
    // The last tick within the limit: seconds grow with the tick.
    int low = startTick, high = length;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (song.SecondsAtTick(middle) <= limit ? low : high) = middle;
    }
    return low * 100.0 / length;
}
