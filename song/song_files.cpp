// The table of song file types and the open and save dispatch over it.
#include "song/song_files.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "song/score.h"
#include "song/smaf_file.h"

namespace {

int LoadMidi(CScore& song, const char* path) { return song.LoadMidiFile(path); }

int SaveMidi(CScore& song, const char* path) { return song.SaveMidiFile(path); }

int LoadScore(CScore& song, const char* path) { return song.LoadScoreFile(path); }

int SaveScore(CScore& song, const char* path) { return song.SaveScoreFile(path); }

// The open command starts every SMAF file from the default contents info.
int LoadSmaf(CScore& song, const char* path)
{
    // The shared contents info is reset before the reader fills it, so values from an earlier SMAF
    // file are not carried in.
    ResetContentsInfo(GetSharedContentsInfo());
    CSmafFile file(GetSharedContentsInfo());
    file.SetScore(&song);
    return file.Load(path);
}

int SaveSmaf(CScore& song, const char* path)
{
    CSmafFile file(GetSharedContentsInfo());
    file.SetScore(&song);
    // Turns the writer's bool into the table's 1-or-0 answer.
    return file.Save(path) ? 1 : 0;
}

// Lets the writers see no marked range while it lives; the song's lock keeps playback from seeing the change.
class WholeSongScope {
public:
    // m_lock is declared first, so the lock is taken before playMode is cleared. Members are
    // destroyed in reverse order, so the destructor restores playMode while the lock is still
    // held.
    explicit WholeSongScope(CScore& song) : m_lock(&song), m_song(song), m_playMode(song.playMode)
    {
        song.playMode = 0;
    }
    ~WholeSongScope() { m_song.playMode = m_playMode; }
    WholeSongScope(const WholeSongScope&) = delete;
    WholeSongScope& operator=(const WholeSongScope&) = delete;

private:
    ScoreLock m_lock;
    CScore& m_song;
    int32_t m_playMode;
};

// Builds a whole SMAF file only to learn whether every event fit into it.
bool SmafHoldsSong(CScore& song)
{
    CSmafFile file(GetSharedContentsInfo());
    file.SetScore(&song);
    bool holds = false;
    file.BuildFile(&holds);
    return holds;
}

// SMAF's reader answers 0 for a read song (-1 not SMAF, 1 an audio track last); the others answer 1.
const SongFileFormat kFormats[] = {
    {SONG_KIND_MID, "mid", LoadMidi, 1, SaveMidi},   {SONG_KIND_MMF, "mmf", LoadSmaf, 0, SaveSmaf},
    {SONG_KIND_SMS, "sms", LoadScore, 1, SaveScore}, {SONG_KIND_JPG, "jpg", nullptr, 0, nullptr},
    {SONG_KIND_M4R, "m4r", nullptr, 0, nullptr},     {SONG_KIND_MP3, "mp3", nullptr, 0, nullptr},
    {SONG_KIND_AMR, "amr", nullptr, 0, nullptr},     {SONG_KIND_AWB, "awb", nullptr, 0, nullptr},
};

}  // namespace

int SongFileKindOf(const char* path)
{
    // A null path, or one shorter than three characters, has no kind. "A.MID" is lowercased to
    // "mid" and matches the first entry.
    size_t length = path ? strlen(path) : 0;
    if (length < 3)
        return SONG_KIND_NONE;
    char last[4] = {};
    for (int i = 0; i < 3; ++i)
        last[i] = static_cast<char>(tolower(static_cast<unsigned char>(path[length - 3 + i])));
    for (const SongFileFormat& format : kFormats) {
        if (strcmp(format.extension, last) == 0)
            return format.kind;
    }
    return SONG_KIND_NONE;
}

const SongFileFormat* FindSongFileFormat(int kind)
{
    for (const SongFileFormat& format : kFormats) {
        if (format.kind == kind)
            return &format;
    }
    return nullptr;
}

int OpenSongFile(CScore& song, const char* path, const SongOpenRequest& request)
{
    // The reset stops playback, waiting for the timer with the lock released: it must not be held around it.
    song.Reset();
    // The lock is taken after Reset, for the reason above, and held for the rest of the open.
    ScoreLock lock(&song);
    song.fileName = path;
    song.NewSong(1, 4, 2);
    song.spMidiFlag = 0;
    // Track numbers are cleared before the read.
    for (int i = 0; i < kMaxTracks; ++i)
        song.tracks[i]->trackNumber = 0;

    int kind = SongFileKindOf(path);
    const SongFileFormat* format = FindSongFileFormat(kind);
    // Unknown kinds, kinds without a reader and JPG leave the song as the new empty one and return
    // -1.
    if (!format || !format->load || kind == SONG_KIND_JPG) {
        song.modified = 0;
        return -1;
    }
    const int readResult = format->load(song, path);
    // Success is judged against each format's own loaded value: 0 for SMAF and 1 for the others.
    if (readResult != format->loaded) {
        // The caller can stop the reset, and then the song stays as the failed read left it.
        if (request.afterFailedRead && !request.afterFailedRead(kind, readResult))
            return 0;
        song.NewSong(1, 4, 2);
        song.playTick = 0;
        song.modified = 0;
        return 0;
    }

    if (request.afterRead)
        request.afterRead(kind);
    bool native = kind == SONG_KIND_SMS;
    // The flag is true for every kind except .sms.
    song.RebuildMeasureTable(!native);
    song.UpdateInstrumentNames(!native);
    // A file with no tempo gets 100 at tick 0.
    if (!song.tempoList)
        song.SetTempoAt(false, 100, 0);
    song.playTick = 0;

    int number = 0;
    // Walks every track except the last. Tracks with notes are shown, and when SP-MIDI is off they
    // are numbered 1, 2, ... in order. Empty tracks are hidden, and all tracks are made audible.
    for (int i = 0; i <= song.trackCount - 2 && i < kMaxTracks; ++i) {
        CTrack* track = song.tracks[i];
        if (!song.spMidiFlag)
            track->trackNumber = 0;
        bool hasNotes = track->notes != nullptr;
        track->SetShown(hasNotes);
        track->SetAudible(true);
        if (!song.spMidiFlag && hasNotes)
            track->trackNumber = ++number;
    }
    song.modified = 0;
    return 1;
}

int SaveSongFile(CScore& song, const char* path)
{
    const SongFileFormat* format = FindSongFileFormat(SongFileKindOf(path));
    if (!format || !format->save)
        return 0;
    return format->save(song, path);
}

int SaveWholeSongFile(CScore& song, const char* path)
{
    WholeSongScope whole(song);
    // The scope's destructor runs after the save has returned, so the marked range comes back
    // whatever the writer answered.
    return SaveSongFile(song, path);
}

bool SongFileHoldsSong(CScore& song, int kind, bool wholeSong)
{
    if (kind == SONG_KIND_SMS)
        return true;
    if (kind != SONG_KIND_MID && kind != SONG_KIND_MMF)
        return false;
    // The optional lets the scope exist only when wholeSong is set while still living to the end
    // of the function.
    std::optional<WholeSongScope> whole;
    if (wholeSong)
        whole.emplace(song);
    ScoreLock lock(&song);
    // A marked range that starts after 0 or ends before the song's length means only part of the
    // song is written.
    if (song.playMode == 2 && (song.loopStart > 0 || song.loopEnd < song.UpdateScoreLength()))
        return false;
    // A .mid holds the rest of the song. A .mmf is built to see whether its five seconds took
    // every event.
    return kind == SONG_KIND_MID || SmafHoldsSong(song);
}
