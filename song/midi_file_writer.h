// Internal: CMidiFileWriter: writes a song as a Standard MIDI File, holding the chunk being built and its running
// status.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/cstring.h"
#include "song/score.h"

constexpr int kOutputBufferSize = 500000;

// Note-on or note-off of the writer's temporary list.
struct MidiNoteEvent {
    int32_t tick;
    uint8_t status;
    uint8_t pitch;
    uint8_t velocity;
};

class CMidiFileWriter {
public:
    explicit CMidiFileWriter(CScore& song);
    CMidiFileWriter(const CMidiFileWriter&) = delete;
    CMidiFileWriter& operator=(const CMidiFileWriter&) = delete;

    // 1 written, 0 not (the reason has been shown).
    int SaveMidiFile(const char* path);

private:
    void WriteMidiHeader(std::vector<uint8_t>& file);
    void WriteConductorTrack();
    void WriteConductorTexts();
    void WriteTrack(int slot);
    void BuildNoteEvents(int slot);
    void WriteChunk(std::vector<uint8_t>& file);
    void WriteVarLen(uint32_t value);
    void WriteByteOut(uint8_t value);
    void WriteDelta(int tick);
    void WriteMetaText(uint8_t type, const CString& text);
    void WriteTempoEvent(const TempoChange& event);
    void WriteTimeEvent(const TimeSignatureChange& event);
    void WriteKeyEvent(const KeySignatureChange& event);
    void WriteDataEvent(uint8_t length, const uint8_t* data);
    void WriteControlEvent(const ControlEvent& event);
    void WriteNoteEvent(const MidiNoteEvent& event);

    CScore& m_song;
    std::vector<uint8_t> m_output;
    int32_t m_lastWrittenTick = 0;
    int32_t m_writeStart = 0;
    bool m_runningStatus = false;
    uint8_t m_lastNoteStatus = 0;
    std::vector<MidiNoteEvent> m_noteEvents;
};
