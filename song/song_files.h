// Song file types chosen by the last three letters of a path: the readers and writers of
// Open, Save and Save As.
#pragma once

#include <functional>

#include "kernel/cstring.h"

class CScore;

// Save As kinds, as the composer's export reads them.
enum SongFileKind {
    SONG_KIND_NONE = 0,
    SONG_KIND_MID = 1,
    SONG_KIND_MMF = 2,
    SONG_KIND_SMS = 3,
    SONG_KIND_JPG = 4,
    SONG_KIND_M4R = 5,
    SONG_KIND_MP3 = 6,
    SONG_KIND_AMR = 7,
    SONG_KIND_AWB = 8,
};

inline bool IsAudioKind(int kind) { return kind >= SONG_KIND_M4R && kind <= SONG_KIND_AWB; }

// A file type the song can be read from or written to; null functions: not handled by the song.
struct SongFileFormat {
    int kind;
    const char* extension;                        // lower case, without the dot
    int (*load)(CScore& song, const char* path);  // the reader's own result
    int loaded;                                   // the load result that means success
    int (*save)(CScore& song, const char* path);  // 1 on success
};

// Kind of a path from its last three letters, compared without regard to case.
int SongFileKindOf(const char* path);
// The format of a kind, or null.
const SongFileFormat* FindSongFileFormat(int kind);

// What a caller adds to an open: its own steps around the read.
struct SongOpenRequest {
    // Called with the file's kind once it has been read, before the song is prepared for display.
    std::function<void(int kind)> afterRead;
    // Called with the file's kind and the reader's own result once a read has failed; the song is then made
    // an empty new one unless this returns false, which leaves the song as the reader left it.
    std::function<bool(int kind, int readResult)> afterFailedRead;
};

// Reads a song file: resets the song, reads the file by its type and prepares the song for display.
// 1 success, 0 the read failed, -1 not a song type.
int OpenSongFile(CScore& song, const char* path, const SongOpenRequest& request = {});

// Writes the song to path with the writer of the path's type; 1 written, 0 not. A .mid or .mmf holds only the
// marked range while one is marked (play mode 2): that is how a ringtone of the range is made.
int SaveSongFile(CScore& song, const char* path);
// As SaveSongFile, but the whole song whatever range is marked: what the song's own file is written with.
int SaveWholeSongFile(CScore& song, const char* path);
// Whether a file of the kind holds all of the song when written now (wholeSong: by SaveWholeSongFile): a .mid or
// .mmf of a marked range holds only the range, and a .mmf only the song's first five seconds.
bool SongFileHoldsSong(CScore& song, int kind, bool wholeSong);
