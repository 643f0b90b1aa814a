// Internal: CMidiFileReader: reads a Standard MIDI File into a song, holding the file image and the chunk being parsed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/cstring.h"
#include "song/score.h"

class CMidiFileReader {
public:
    explicit CMidiFileReader(CScore& song) : m_song(song) {}
    CMidiFileReader(const CMidiFileReader&) = delete;
    CMidiFileReader& operator=(const CMidiFileReader&) = delete;

    // 1 the file is in the song, 0 it could not be read (the song keeps what was read so far).
    int LoadMidiFile(CString path);
    int ReadWholeFile(CString path);
    int ReadMidiHeader();
    void ParseMidiTrack(int chunkIndex, int length);
    int ReadFileBytes(uint8_t* dest, int n);
    static void SwapBytes(uint8_t* buffer, int n);
    uint8_t ReadByte();
    uint32_t ReadVarLen();
    int NextIsDataByte() const;
    void ReadText(char* dest, int n);

private:
    void ParseMetaEvent(int track, int& names, int& texts);
    void ParseSysExEvent(int track);
    void ParseChannelEvent(uint8_t status, int track);

    CScore& m_song;
    std::vector<uint8_t> m_fileImage;
    size_t m_fileReadPos = 0;
    std::vector<uint8_t> m_workBuffer;
    size_t m_workReadPos = 0;
    size_t m_chunkEnd = 0;
    int m_endReached = 0;
    int32_t m_accumulatedTick = 0;
    // The time signature read last, the end of the song's list, and whether the measure table is yet to follow it.
    TimeSignatureChange* m_lastTimeSignature = nullptr;
    bool m_timeTableStale = false;
    // Channel of each track's last note-on in the chunk being read, -1 for none: given to the
    // track once the chunk ends, with the same result as giving it at every note-on.
    int m_noteChannels[kMaxTracks] = {};
};
