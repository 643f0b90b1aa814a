// CScore: the song document: 30 tracks, the score-level lists and the 200-measure table; its file
// readers and writers and its playback state are objects of their own that its members hand over to.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "kernel/cstring.h"
#include "kernel/object.h"
#include "kernel/windef.h"
#include "song/element_records.h"
#include "song/track.h"

class CMidiPlayback;
class CWnd;

constexpr int kMaxTracks = 30;
constexpr int kMeasureCount = 200;
constexpr int kLineCount = 1000;
// The latest tick a file can place an event at: any delta between two such ticks fits the
// four bytes of a Standard MIDI File's variable-length quantity.
constexpr int kMaxFileTick = (1 << 28) - 1;
// Tempo of a Standard MIDI File that sets none.
constexpr int kMidiDefaultTempo = 120;

class CScore : public CObject {
public:
    CScore();
    ~CScore() override;
    CScore(const CScore&) = delete;
    CScore& operator=(const CScore&) = delete;

    // One lock guards every list: edits take it, and so does the playback tick while it reads.
    void Lock() { m_lock.lock(); }
    void Unlock() { m_lock.unlock(); }

    // Construction and reset.
    void Reset();
    void NewSong(int tracks, uint8_t numerator, uint8_t denominatorPower);
    void ClearContents();
    void SetNotifyTarget(CWnd* window, UINT message, UINT wParam);

    // Measure arithmetic.
    int MeasureLength(int measure) const;
    int MeasureStartTick(int n) const;
    int MeasureAtTick(int tick) const;
    int TickAtMeasurePosition(int n, int pos48) const;
    int StepTicks(bool tripletReduction) const;

    // Signatures, tempo, clefs.
    KeySignatureChange* SetKeySignatureFrom(int tick, int8_t count, uint8_t mode);
    int KeySignatureAt(int tick) const;
    // Drops the changes after tick. after: a change of the list to look from (a reader passes the one it set last).
    TimeSignatureChange* SetTimeSignatureFrom(int tick, uint8_t numerator, uint8_t denominatorPower,
                                              TimeSignatureChange* after = nullptr);
    void TimeSignatureAt(int tick, uint8_t& numerator, uint8_t& denominatorPower) const;
    TempoChange* SetTempoAt(bool keepLater, int bpm, int tick);
    int TempoAt(int tick) const;
    // The tempo a MIDI file of the song plays at a tick: the song's own tempo while it has no tempo changes,
    // the file default before the first change.
    int TempoOfFileAt(int tick) const;
    // Seconds from the song's start to a tick, through the tempo changes as a MIDI file of the song plays them.
    double SecondsAtTick(int tick) const;
    ClefChange* SetClefFrom(bool dropLater, int track, int tick, int clef);
    void RebuildTimeTable();
    void RebuildKeyTable();
    void RebuildClefTable();
    void RebuildMeasureTable(bool respell);

    // Score-level elements.
    MeasureMark* InsertMeasureMark(int value, int measure);
    int HasMeasureMark(int measure, int value) const;
    SysExEvent* InsertSysEx(int tick, uint8_t length, const uint8_t* data);
    TextAnnotation* InsertTextAnnotation(const TextAnnotation& annotation);
    int DeleteTextAnnotation(TextAnnotation* node);
    int DeleteTempoNear(const TempoChange& pattern);
    int DeleteTimeSignatureNear(const TimeSignatureChange& pattern);
    int DeleteKeySignatureNear(const KeySignatureChange& pattern);
    int DeleteMeasureMark(const MeasureMark& pattern);

    // List heads; i is a slot 0..29 (null outside).
    CTrack* GetTrack(int i) const;
    NoteEvent* GetTrackNotes(int i) const;
    ControlEvent* GetTrackControls(int i) const;
    TrackDataEvent* GetTrackDataEvents(int i) const;
    TrackTextEvent* GetTrackTextEvents(int i) const;
    SpanRecord* GetTrackSpans(int i) const;
    PlacedSymbol* GetTrackPlacedSymbols(int i) const;
    CurveMark* GetTrackCurveMarks(int i) const;
    TrackRecord40* GetTrackRecords40(int i) const;
    ClefChange* GetTrackClefs(int i) const;
    TextAnnotation* GetTextAnnotations() const { return annotations; }

    // Track order and visibility.
    int LastShownTrackCount() const;
    int CountShownTracks() const;
    void EnsureTrackCount(int n);
    void MoveTrack(int target, int source);
    void UpdateInstrumentNames(bool setNames);

    // Whole-song edits.
    void InsertDeleteMeasures(bool insert, int measure, int count);
    void DeleteMeasureRange(int measure, int count);
    void ScaleTimes(double factor);
    int ScaleTick(int tick, double factor) const;
    int ScaleStepOfPitch(int track, int pitch, int measure);

    // SP-MIDI.
    void ApplySpMidiPriorities();
    void SetChannelPriority(int channel, int priority);

    // Song length (score_length.cpp).
    int FirstProgramOfTrack(int track) const;
    int TicksToBeats(int tick) const;
    int UpdateScoreLength();
    void ExtendToMeasureOf(int tick);

    // Playback engine (CMidiPlayback).
    // Play: the start toggle on a worker thread; a Stop given before the worker runs cancels it.
    void StartPlaybackThread();
    void StartPlayback();
    void StopPlayback();
    // The notify target has taken the last play position posted; until then no newer one is posted.
    void PlaybackPositionTaken();
    static void CALLBACK PlaybackTimerProc(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                                           DWORD_PTR reserved2);
    void PlaybackTick(int tick);
    void RewindPlayback(int mode);
    void SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2);
    void AllNotesOff();
    void SendChannelReset(BOOL resetControllers);
    int SendProgramChangesUpTo(int track, int tick);

    // Standard MIDI File reader (CMidiFileReader).
    int LoadMidiFile(CString path);

    // Standard MIDI File writer (CMidiFileWriter), Save and Save As.
    int SaveMidiFile(const char* path);
    int Save();
    // The kind chosen (0: cancelled); the path chosen, if asked for, goes to pChosenPath: an audio type is not
    // written here, its caller hands the path to the export.
    int SaveAs(CString* pChosenPath = nullptr);
    // After all of the song was written to its file of this kind: clears the modified flag where nothing is lost.
    void MarkSaved(int kind);

    // Native score file.
    int SaveScoreFile(const char* path);
    int LoadScoreFile(const char* path);
    int CountElements(int kind, int track) const;

    // The song's playback state, for what tests and benchmarks look at.
    CMidiPlayback& Playback() { return *m_playback; }

    // Song fields.
    int32_t spMidiFlag = 0;
    uint16_t format = 1;
    int16_t trackCount = 2;  // song tracks + 1
    int16_t division = 96;
    TempoChange* tempoList = nullptr;
    TimeSignatureChange* timeList = nullptr;
    KeySignatureChange* keyList = nullptr;
    SysExEvent* sysExList = nullptr;
    MeasureMark* measureMarks = nullptr;
    TextAnnotation* annotations = nullptr;
    double lineGaps[kLineCount];  // extra gap per line, 4.0 each
    double timeScale = 1.0;
    CTrack* tracks[kMaxTracks] = {};
    CString copyright;
    CString sequenceName1;
    CString sequenceName2;
    CString text1;
    CString text2;
    CString furtherTexts;
    int32_t measuresPerLine[kLineCount];  // 2 each
    CString fileName;
    int32_t lastUsedTick = 0;
    int32_t playTick = 0;  // current tick: cursor and playback position
    int32_t currentTrack = 0;
    int32_t playState = 2;  // 1 playing, 2 stopped
    int32_t loopPlay = 0;
    int32_t dotMode = 0;  // 0 plain, 1 dotted, 2 double-dotted
    int32_t tripletFlag = 0;
    MeasureInfo measureTable[kMeasureCount];
    uint8_t measureClefTable[kMaxTracks][kMeasureCount];
    int32_t measureValues[kMaxTracks][kMeasureCount];
    int32_t tempo = 100;
    double gridValue = 4.0;         // editing step in 64ths (4.0 = a sixteenth)
    double tripletGridValue = 8.0;  // length of an entered note in 64ths
    int32_t modified = 0;
    int32_t playMode = 0;  // 2 = play the loop range
    int32_t loopStart = 0;
    int32_t loopEnd = 0;

    // Page layout stored by the native score file.
    double staffScale = 13.0;
    int32_t pageWidth = 359;

private:
    friend class CMidiFileReader;

    // The rest of the page layout: only the native score file reads and writes it.
    int32_t pageHeight = 237;
    double firstStaffTop = 8.0;
    double staffSpacing = 10.0;
    double bottomMargin = 4.0;
    double leftMargin = 4.0;
    // Set by no window yet: while null, the MIDI reader skips lyrics.
    LOGFONTA* lyricFont = nullptr;
    int32_t* lyricValue = nullptr;

    template <typename Node>
    static void FreeList(Node*& head);
    void FreeSysExList();
    void ShiftTicksFrom(int start, int shift, int markMeasure, int markShift);
    // Save As's question and write; wholeSong writes all of the song whatever range is marked. holdsSong: the
    // file chosen now holds all of the song and is the song's file.
    int SaveToChosenFile(bool wholeSong, CString* pChosenPath, bool& holdsSong);

    std::recursive_mutex m_lock;
    std::unique_ptr<CMidiPlayback> m_playback;

    // Start ticks of the measures (and the end of the last), rebuilt when the measure table or the
    // division has changed since, so that finding a tick's measure walks no table.
    const int64_t* CurrentMeasureStarts() const;
    mutable std::mutex m_measureStartsLock;
    mutable int64_t m_measureStarts[kMeasureCount + 1] = {};
    mutable MeasureInfo m_measureStartsTable[kMeasureCount] = {};
    mutable int m_measureStartsDivision = -1;
    mutable bool m_measureStartsRising = true;
};

// The song of the score view, set while the view exists.
extern CScore* g_pScore;

// Keeps every track's append index for a scope: the file readers hold one while they insert.
class TrackAppendScope {
public:
    explicit TrackAppendScope(CScore& song) : m_song(song)
    {
        for (CTrack* track : m_song.tracks)
            if (track)
                track->BeginAppending();
    }
    ~TrackAppendScope()
    {
        for (CTrack* track : m_song.tracks)
            if (track)
                track->EndAppending();
    }
    TrackAppendScope(const TrackAppendScope&) = delete;
    TrackAppendScope& operator=(const TrackAppendScope&) = delete;

private:
    CScore& m_song;
};

// Holds the song's lock for a scope; a null song takes nothing.
class ScoreLock {
public:
    explicit ScoreLock(CScore* score) : m_score(score)
    {
        if (m_score)
            m_score->Lock();
    }
    ~ScoreLock()
    {
        if (m_score)
            m_score->Unlock();
    }
    ScoreLock(const ScoreLock&) = delete;
    ScoreLock& operator=(const ScoreLock&) = delete;

private:
    CScore* m_score;
};
