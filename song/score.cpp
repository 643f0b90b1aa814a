// CScore construction, reset to a new song, clearing, list accessors and track order.
#include "song/score.h"

#include <algorithm>

#include "song/instrument_names.h"
#include "song/list_ops.h"
#include "song/midi_player.h"

CScore* g_pScore = nullptr;

// m_playback is built in the initializer list, before the body's Reset calls into it.
// measuresPerLine is set only here, because Reset restores lineGaps but not it.
CScore::CScore() : m_playback(std::make_unique<CMidiPlayback>(*this))
{
    for (double& gap : lineGaps)
        gap = 4.0;
    for (int32_t& count : measuresPerLine)
        count = 2;
    Reset();
    // Set only here, so a later Reset keeps the loop flag.
    loopPlay = 0;
}

CScore::~CScore()
{
    // The timer callback reads this song: it must be ended before anything is freed.
    if (playState == 1)
        StopPlayback();
    // Each track's lists and the score lists are freed first; the tracks themselves follow.
    ClearContents();
    for (int i = 0; i < kMaxTracks; ++i) {
        delete tracks[i];
        tracks[i] = nullptr;
    }
}

template <typename Node>
void CScore::FreeList(Node*& head)
{
    // Leaves head null, so the song's pointer shows an empty list afterwards.
    while (head) {
        Node* next = head->next;
        delete head;
        head = next;
    }
}

void CScore::FreeSysExList()
{
    while (sysExList) {
        SysExEvent* next = sysExList->next;
        // Each SysEx node owns a byte array, which is freed with delete[] before the node.
        delete[] sysExList->data;
        delete sysExList;
        sysExList = next;
    }
}

void CScore::ClearContents()
{
    // The lock is recursive: Reset and NewSong already hold it when they call here.
    ScoreLock lock(this);
    for (CTrack* track : tracks) {
        if (track)
            track->ClearLists();
    }
    FreeList(tempoList);
    FreeList(timeList);
    FreeList(keyList);
    FreeSysExList();
    FreeList(measureMarks);
    FreeList(annotations);
    RebuildTimeTable();
    RebuildKeyTable();
    // Called after the lists are freed, so no playback cursor points into them. The time and key
    // tables are rebuilt from the now empty lists.
    m_playback->ForgetCursors();
    timeScale = 1.0;
}

void CScore::Reset()
{
    // A reset while playing would leave the timer reading cleared lists and notes sounding.
    if (playState == 1)
        StopPlayback();
    ScoreLock lock(this);
    ClearContents();
    gridValue = 4.0;
    tripletGridValue = 8.0;
    format = 1;
    trackCount = 2;
    division = 96;
    timeScale = 1.0;
    lyricFont = nullptr;
    lyricValue = nullptr;
    playTick = 0;
    dotMode = 0;
    tripletFlag = 0;
    // Every slot gets a fresh track with priority i+1 and channel i mod 16, so slots 9 and 25
    // share channel 9. Only slots 0 to 3 are shown.
    for (int i = 0; i < kMaxTracks; ++i) {
        delete tracks[i];
        tracks[i] = new CTrack;
        tracks[i]->SetOwner(this);
        for (int m = 0; m < kMeasureCount; ++m)
            measureValues[i][m] = 1;
        tracks[i]->priority = i + 1;
        tracks[i]->channel = i % 16;
        tracks[i]->shown = i < 4 ? 1 : 0;
    }
    for (double& gap : lineGaps)
        gap = 4.0;
    m_playback->Reset();
    // One song track, so trackCount is 2, in 4/4: the denominator is passed as a power of two.
    NewSong(1, 4, 2);
    tempo = 100;
    playMode = 0;
    currentTrack = 0;
    playState = 2;
    RebuildMeasureTable(false);
    fileName.Empty();
    copyright.Empty();
    sequenceName1.Empty();
    sequenceName2.Empty();
    text1.Empty();
    text2.Empty();
    furtherTexts.Empty();
    lastUsedTick = 0;
    tracks[0]->SetInstrument(0);
    tracks[1]->SetInstrument(22);
    tracks[2]->SetInstrument(40);
    tracks[3]->SetInstrument(kDrumKitProgram);
    modified = 0;
}

void CScore::NewSong(int tracksInSong, uint8_t numerator, uint8_t denominatorPower)
{
    ScoreLock lock(this);
    format = 1;
    // The song track count is clamped to 0..30, plus one: asking for 40 gives trackCount 31.
    trackCount = static_cast<int16_t>(std::clamp(tracksInSong, 0, kMaxTracks) + 1);
    division = 96;
    ClearContents();
    SetTimeSignatureFrom(0, numerator, denominatorPower);
    RebuildTimeTable();
    RebuildKeyTable();
    playMode = 0;
}

// Returns null outside slots 0..29, so the list accessors below return null for such a slot, as
// they do for an empty one.
CTrack* CScore::GetTrack(int i) const { return i >= 0 && i < kMaxTracks ? tracks[i] : nullptr; }

NoteEvent* CScore::GetTrackNotes(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->notes : nullptr;
}

ControlEvent* CScore::GetTrackControls(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->controls : nullptr;
}

TrackDataEvent* CScore::GetTrackDataEvents(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->dataEvents : nullptr;
}

TrackTextEvent* CScore::GetTrackTextEvents(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->textEvents : nullptr;
}

SpanRecord* CScore::GetTrackSpans(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->spans : nullptr;
}

PlacedSymbol* CScore::GetTrackPlacedSymbols(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->placedSymbols : nullptr;
}

CurveMark* CScore::GetTrackCurveMarks(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->curveMarks : nullptr;
}

TrackRecord40* CScore::GetTrackRecords40(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->records : nullptr;
}

ClefChange* CScore::GetTrackClefs(int i) const
{
    CTrack* track = GetTrack(i);
    return track ? track->clefs : nullptr;
}

int CScore::LastShownTrackCount() const
{
    // One past the highest shown slot, not a count: with slots 0 and 5 shown this gives 6, where
    // CountShownTracks gives 2.
    for (int i = kMaxTracks - 1; i >= 0; --i) {
        if (tracks[i] && tracks[i]->IsShown())
            return i + 1;
    }
    return 0;
}

int CScore::CountShownTracks() const
{
    return static_cast<int>(
        std::count_if(std::begin(tracks), std::end(tracks), [](const CTrack* t) { return t && t->IsShown(); }));
}

void CScore::EnsureTrackCount(int n)
{
    // n is a slot index. trackCount rises to n+2 so that slot n becomes a song track, and it never
    // falls: n 5 gives at least 6 song tracks.
    n = std::clamp(n, 0, kMaxTracks - 1);
    if (trackCount < n + 2)
        trackCount = static_cast<int16_t>(n + 2);
}

void CScore::MoveTrack(int target, int source)
{
    // The track ends up right after the one at target, with -1 meaning the front. A source already
    // right after its target needs no move.
    if (source == target || source == target + 1)
        return;
    if (source < 0 || source >= kMaxTracks || target < -1 || target >= kMaxTracks)
        return;
    ScoreLock lock(this);
    CTrack* moving = tracks[source];
    // Example with source 5 and target 1: slots 2..4 shift to 3..5 and the track lands in slot 2.
    if (source > target) {
        // Slots target+1 .. source-1 move down by one.
        for (int i = source; i > target + 1; --i)
            tracks[i] = tracks[i - 1];
        tracks[target + 1] = moving;
    } else {
        // Slots source+1 .. target move up by one; the track lands where the target track was.
        for (int i = source; i < target; ++i)
            tracks[i] = tracks[i + 1];
        tracks[target] = moving;
    }
}

void CScore::UpdateInstrumentNames(bool setNames)
{
    ScoreLock lock(this);
    // Only song tracks, slots 0 to trackCount-2. Channel 9, the MIDI percussion channel, gets the
    // drum kit program, and any program is clamped to 0..kDrumKitProgram.
    for (int i = 0; i <= trackCount - 2 && i < kMaxTracks; ++i) {
        CTrack* track = tracks[i];
        int program = track->channel == 9 ? kDrumKitProgram : FirstProgramOfTrack(i);
        track->program = std::clamp(program, 0, kDrumKitProgram);
        if (setNames)
            track->instrumentName = InstrumentName(track->program);
    }
}
