// CTrack lifecycle, channel and instrument.
#include "song/track.h"

#include <cstring>

#include "song/instrument_names.h"
#include "song/score.h"
#include "song/track_append_index.h"

// A new track shows "---" until an instrument is set.
CTrack::CTrack() : instrumentName("---") {}

// Frees every list node the track owns.
CTrack::~CTrack() { ClearLists(); }

void CTrack::SetChannel(int newChannel)
{
    ScoreLock lock(owner);
    // Wraps any integer, including negatives, into 0..15: -1 gives ((-1 % 16) + 16) % 16 = 15, and
    // 17 gives 1. Every note and control is rewritten to match.
    channel = ((newChannel % 16) + 16) % 16;
    for (NoteEvent* note = notes; note; note = note->next)
        note->channel = static_cast<uint8_t>(channel);
    for (ControlEvent* event = controls; event; event = event->next)
        event->channel = static_cast<uint8_t>(channel);
}

void CTrack::SetInstrument(int newProgram)
{
    // A program outside the table would name the track from beyond it.
    if (newProgram < 0 || newProgram > kDrumKitProgram)
        return;
    ScoreLock lock(owner);
    instrumentName = InstrumentName(newProgram);
    // A melodic program replaces all program changes from tick 0 on with one at tick 0. The drum
    // kit inserts none.
    if (newProgram < kDrumKitProgram) {
        DeleteControlsOfType(0xC0, 0);
        InsertControl(static_cast<uint8_t>(0xC0 | (channel & 0x0F)), static_cast<uint8_t>(newProgram), 0, 0);
    }
    program = newProgram;
    // The drum kit moves the track to channel 9. A melodic program on channel 9 moves it to 0, and
    // other channels stay as they are.
    int newChannel = channel;
    if (newProgram == kDrumKitProgram)
        newChannel = 9;
    else if (channel == 9)
        newChannel = 0;
    SetChannel(newChannel);
}

void CTrack::SetInstrumentByName(CString text)
{
    // The text is kept even when no table name matches, and then program and channel are
    // unchanged.
    instrumentName = text;
    for (int p = 0; p < kInstrumentCount; ++p) {
        if (strcmp(InstrumentName(p), text) == 0) {
            SetInstrument(p);
            return;
        }
    }
}

int CTrack::ClefAtTick(int tick) const
{
    int clef = CLEF_G;
    // Relies on the clef list being in tick order: the last change at or before tick wins, and
    // CLEF_G applies before any change.
    for (const ClefChange* change = clefs; change && change->tick <= tick; change = change->next)
        clef = change->clef;
    return clef;
}

int CTrack::FittingClef() const
{
    long sum = 0;
    int count = 0;
    for (const NoteEvent* note = notes; note; note = note->next) {
        sum += note->pitch;
        ++count;
    }
    // Pitches 48 and 60 give a mean of 54, which is below 58, so the result is bass. A track
    // without notes has mean 0 and also gets bass.
    const int mean = count ? static_cast<int>(sum / count) : 0;
    return mean < 58 ? CLEF_BASS : CLEF_G;
}

int CTrack::ClefAtMeasure(int measure) const
{
    // Without an owner there is no measure table to turn the measure into a tick.
    if (!owner)
        return CLEF_G;
    return ClefAtTick(owner->MeasureStartTick(measure));
}

int CTrack::TrackEndTick()
{
    // Takes the latest tick of any list: a note counts by its end, a curve mark by tick1 and a
    // span by its start. An empty track gives 0, and the result is cached in endTick.
    int last = 0;
    auto raise = [&last](int tick) {
        if (tick > last)
            last = tick;
    };
    for (const NoteEvent* n = notes; n; n = n->next)
        raise(n->end);
    for (const ControlEvent* c = controls; c; c = c->next)
        raise(c->tick);
    for (const TrackDataEvent* d = dataEvents; d; d = d->next)
        raise(d->tick);
    for (const ClefChange* c = clefs; c; c = c->next)
        raise(c->tick);
    for (const PlacedSymbol* s = placedSymbols; s; s = s->next)
        raise(s->tick);
    for (const TrackTextEvent* t = textEvents; t; t = t->next)
        raise(t->tick);
    for (const TrackRecord40* r = records; r; r = r->next)
        raise(r->tick);
    for (const CurveMark* m = curveMarks; m; m = m->next)
        raise(m->tick1);
    for (const SpanRecord* s = spans; s; s = s->next)
        raise(s->start);
    endTick = last;
    return last;
}

namespace {

template <typename Node>
void FreeNodes(Node*& head)
{
    // Leaves head null, so the list pointer never keeps a freed node.
    while (head) {
        Node* next = head->next;
        delete head;
        head = next;
    }
}

}  // namespace

void CTrack::BeginAppending() { appending = true; }

void CTrack::EndAppending()
{
    appending = false;
    // Dropping the index ends the fast path, and AppendIndex returns null until appending starts
    // again.
    appendIndex.reset();
}

TrackAppendIndex* CTrack::AppendIndex()
{
    // Made on first use: most tracks of a file get nothing.
    if (appending && !appendIndex)
        appendIndex = std::make_unique<TrackAppendIndex>();
    // A stale index is rebuilt from the current notes and controls before it is handed out.
    if (appendIndex && appendIndex->IsStale())
        appendIndex->Rebuild(notes, controls);
    return appendIndex.get();
}

// Called after nodes are removed, so the index is rebuilt before its next use.
void CTrack::ListsShrank()
{
    if (appendIndex)
        appendIndex->MarkStale();
}

void CTrack::ClearLists()
{
    ScoreLock lock(owner);
    // The index is marked stale before any node is freed.
    ListsShrank();
    FreeNodes(notes);
    FreeNodes(controls);
    // Each data event owns its data array, which is freed with delete[] before the node itself.
    while (dataEvents) {
        TrackDataEvent* next = dataEvents->next;
        delete[] dataEvents->data;
        delete dataEvents;
        dataEvents = next;
    }
    FreeNodes(textEvents);
    FreeNodes(spans);
    FreeNodes(placedSymbols);
    FreeNodes(curveMarks);
    FreeNodes(records);
    FreeNodes(clefs);
    FreeNodes(velocities);
}

void CTrack::ClearClefs()
{
    ScoreLock lock(owner);
    // Only the clef list is freed; the other lists are untouched.
    FreeNodes(clefs);
}
