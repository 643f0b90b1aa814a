// Measure arithmetic of the song and the rebuild of the measure table from the signature and clef lists.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "services/rounding.h"
#include "song/score.h"

// Length in ticks from numerator and denominator, with 192 units per whole note. For 3/4 at
// division 480: 48 * 3 * 480 / 48 = 1440. 6/8 gives 24 * 6 * 480 / 48 = 1440 as well. Out-of-range
// measures are clamped to the first or last, and a denominator of 0 or less counts as 4.
int CScore::MeasureLength(int measure) const
{
    const MeasureInfo& info = measureTable[std::clamp(measure, 0, kMeasureCount - 1)];
    int denominator = info.denominator > 0 ? info.denominator : 4;
    return static_cast<int>(static_cast<int64_t>(192 / denominator) * info.numerator * division / 48);
}

const int64_t* CScore::CurrentMeasureStarts() const
{
    // The cache is reused only while both the division and every byte of the measure table match
    // the snapshot taken at the last rebuild.
    if (m_measureStartsDivision == division && memcmp(m_measureStartsTable, measureTable, sizeof measureTable) == 0)
        return m_measureStarts;
    // Summed wide: 200 long measures at a fine division pass the 32-bit range.
    m_measureStartsRising = true;
    for (int i = 0; i < kMeasureCount; ++i) {
        int length = MeasureLength(i);
        // Once any length is negative, the starts may not be sorted. MeasureAtTick then uses a
        // linear scan instead of upper_bound.
        m_measureStartsRising = m_measureStartsRising && length >= 0;
        // Entry i + 1 holds the end of measure i, so the table has kMeasureCount + 1 entries and
        // the last one is the end of the song's final measure.
        m_measureStarts[i + 1] = m_measureStarts[i] + length;
    }
    // The snapshot is taken after the sums, so the next call compares against the very table that
    // produced them.
    memcpy(m_measureStartsTable, measureTable, sizeof measureTable);
    m_measureStartsDivision = division;
    return m_measureStarts;
}

int CScore::MeasureStartTick(int n) const
{
    // The cache is written from const methods, so every reader takes this lock before calling
    // CurrentMeasureStarts.
    std::lock_guard<std::mutex> guard(m_measureStartsLock);
    const int64_t* starts = CurrentMeasureStarts();
    // n is clamped to 0..kMeasureCount, so kMeasureCount yields the end of the last measure. The
    // 64-bit sum is capped at INT32_MAX.
    return static_cast<int>(std::min<int64_t>(starts[std::clamp(n, 0, kMeasureCount)], INT32_MAX));
}

int CScore::MeasureAtTick(int tick) const
{
    if (tick < 0)
        tick = 0;
    std::lock_guard<std::mutex> guard(m_measureStartsLock);
    const int64_t* starts = CurrentMeasureStarts();
    // The first measure that starts after the tick (at most 200), less one.
    int index;
    if (m_measureStartsRising) {
        // upper_bound returns the first start greater than the tick. With starts 0, 1920, 3840,
        // tick 1920 gives index 2, which is measure 1. A tick past every start gives
        // kMeasureCount, which is the last measure.
        index = static_cast<int>(std::upper_bound(starts, starts + kMeasureCount, static_cast<int64_t>(tick)) - starts);
    } else {
        index = 0;
        while (index < kMeasureCount && starts[index] <= tick)
            ++index;
    }
    // The max covers index 0, which happens only when the first start lies beyond the tick.
    return std::max(index - 1, 0);
}

// n may equal kMeasureCount (the song's end); larger values give 0. pos48 counts 48ths of a
// quarter: at division 480, pos48 24 adds 240 ticks.
int CScore::TickAtMeasurePosition(int n, int pos48) const
{
    if (n > kMeasureCount)
        return 0;
    return MeasureStartTick(n) + division * pos48 / 48;
}

int CScore::StepTicks(bool tripletReduction) const
{
    // For example, gridValue 4 at division 480 gives 4 * 3 * 480 / 48 = 120 ticks.
    int step = RoundHalfAway(gridValue * 3 * division / 48);
    if (tripletReduction && tripletFlag)
        step = step * 2 / 3;
    return step;
}

void CScore::RebuildTimeTable()
{
    ScoreLock lock(this);
    // One pass: each change holds from the measure its tick falls in, as the changes before it lay the measures
    // out, so the table is the same however often it is rebuilt and a reader rebuilds it once.
    int8_t numerator = 4;
    int8_t denominator = 4;
    int from = 0;
    int64_t fromTick = 0;  // where measure from starts
    // Each change's tick is turned into a measure index using the length of the signature in force
    // before it. In 4/4 at division 480 (1920 ticks), a change at tick 5000 gives at = 2. Measures
    // 0 and 1 keep 4/4, fromTick becomes 3840, and the new signature starts at measure 2, the one
    // containing tick 5000.
    for (const TimeSignatureChange* change = timeList; change; change = change->next) {
        const int64_t length = static_cast<int64_t>(192 / denominator) * numerator * division / 48;
        // A negative tick counts as 0. A tick before fromTick gives at == from, so the change
        // overrides the previous one from the same measure.
        const int64_t tick = std::max(change->tick, 0);
        // A signature with zero length cannot be divided by, so its following change lands on the
        // last measure.
        int at = kMeasureCount - 1;
        if (length > 0)
            at = static_cast<int>(
                std::min<int64_t>(from + std::max<int64_t>(tick - fromTick, 0) / length, kMeasureCount - 1));
        for (int m = from; m < at; ++m) {
            measureTable[m].numerator = numerator;
            measureTable[m].denominator = denominator;
        }
        fromTick += (at - from) * length;
        from = at;
        numerator = static_cast<int8_t>(change->numerator);
        // The denominator is built from its power: power 3 gives 8.
        denominator = static_cast<int8_t>(1 << change->denominatorPower);
    }
    for (int m = from; m < kMeasureCount; ++m) {
        measureTable[m].numerator = numerator;
        measureTable[m].denominator = denominator;
    }
}

void CScore::RebuildKeyTable()
{
    ScoreLock lock(this);
    int count = 0;
    auto store = [this](int m, int keyCount) {
        // The sign picks sharps or flats. The magnitude is stored less one: -3 becomes KEY_FLATS
        // with keyCount 2, 1 becomes KEY_SHARPS with 0, and 0 becomes KEY_NONE with 0.
        measureTable[m].keyKind = static_cast<uint8_t>(keyCount > 0 ? KEY_SHARPS : keyCount < 0 ? KEY_FLATS : KEY_NONE);
        measureTable[m].keyCount = static_cast<uint8_t>(keyCount == 0 ? 0 : std::abs(keyCount) - 1);
    };
    int from = 0;
    for (const KeySignatureChange* change = keyList; change; change = change->next) {
        // MeasureAtTick reads measure starts built from the time signatures, so the time table
        // must be rebuilt before this; RebuildMeasureTable keeps that order.
        int at = MeasureAtTick(change->tick);
        for (int m = from; m < at; ++m)
            store(m, count);
        from = at;
        count = change->count;
    }
    for (int m = from; m < kMeasureCount; ++m)
        store(m, count);
}

void CScore::RebuildClefTable()
{
    ScoreLock lock(this);
    for (int t = 0; t < kMaxTracks; ++t) {
        uint8_t clef = CLEF_G;
        int from = 0;
        // A track slot that is null gets CLEF_G for every measure.
        for (const ClefChange* change = tracks[t] ? tracks[t]->clefs : nullptr; change; change = change->next) {
            int at = MeasureAtTick(change->tick);
            for (int m = from; m < at; ++m)
                measureClefTable[t][m] = clef;
            from = at;
            // The table never stores CLEF_PIANO; it is recorded as CLEF_G.
            clef = change->clef == CLEF_PIANO ? uint8_t(CLEF_G) : change->clef;
        }
        for (int m = from; m < kMeasureCount; ++m)
            measureClefTable[t][m] = clef;
    }
}

void CScore::RebuildMeasureTable(bool respell)
{
    ScoreLock lock(this);
    modified = 0;
    RebuildTimeTable();
    RebuildKeyTable();
    RebuildClefTable();
    if (!respell)
        return;
    // Only indices up to trackCount - 2 are song tracks, matching the track sections LoadScoreFile
    // reads.
    for (int t = 0; t <= trackCount - 2 && t < kMaxTracks; ++t) {
        CTrack* track = tracks[t];
        for (NoteEvent* note = track->notes; note; note = note->next) {
            // The staff pitch table is rebuilt for the measure of each note's start before
            // AccidentalOfPitch reads it.
            track->BuildStaffPitchTable(false, MeasureAtTick(note->start));
            note->accidental =
                static_cast<int8_t>(track->AccidentalOfPitch(note->start, note->pitch, track->referencePitch));
        }
        // Each track's clefs are replaced by one clef at tick 0. The clef table is then rebuilt
        // because the clef lists changed.
        track->ClearClefs();
        track->InsertClef(false, 0, track->FittingClef());
    }
    RebuildClefTable();
}
