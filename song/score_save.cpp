// Save and Save As: the writer chosen by the file name's type; an audio type's path goes back to the caller.
#include "kernel/prompt_service.h"
#include "song/midi_file_limits.h"
#include "song/score.h"
#include "song/song_files.h"

int CScore::Save()
{
    const int kind = SongFileKindOf(fileName);
    // A .mmf too short for the song is not written over: a name is asked for, as Save As does.
    if (fileName.IsEmpty() || (kind == SONG_KIND_MMF && !SongFileHoldsSong(*this, kind, true))) {
        bool holdsSong = false;
        const int chosen = SaveToChosenFile(true, nullptr, holdsSong);
        // Only a file that now holds the song counts as saved: a cancel, an audio type or a short .mmf keeps it
        // open for the question that protects it.
        return holdsSong ? chosen : SONG_KIND_NONE;
    }
    if (kind > SONG_KIND_JPG)
        return SONG_KIND_NONE;
    // The song's own file gets all of the song, whatever range is marked. A failed write has told the user why;
    // the caller learns that nothing was saved.
    if (!SaveWholeSongFile(*this, fileName) && kind != SONG_KIND_JPG)
        return SONG_KIND_NONE;
    MarkSaved(kind);
    return kind;
}

void CScore::MarkSaved(int kind)
{
    // Called once all of the song is in its file. Only a .mid leaves nothing to ask about at Open, New or Close,
    // and only when the song holds nothing the .mid cannot carry.
    if (kind == SONG_KIND_MID && !HoldsWhatMidiFilesLeaveOut(*this))
        modified = 0;
}

int CScore::SaveAs(CString* pChosenPath)
{
    bool holdsSong = false;
    return SaveToChosenFile(false, pChosenPath, holdsSong);
}

int CScore::SaveToChosenFile(bool wholeSong, CString* pChosenPath, bool& holdsSong)
{
    holdsSong = false;
    FilePromptRequest request;
    request.open = false;
    request.defaultExtension = "mid";
    request.filter = "Tonwick(*.m4r)|*.m4r|SMAF Files (*.mmf)|*.mmf|MP3 File(*.mp3)|*.mp3|Midi Files (*.mid)|*.mid||";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    std::optional<std::string> chosen = PromptForFile(request);
    if (!chosen)
        return SONG_KIND_NONE;

    CString path(*chosen);
    int kind = SongFileKindOf(path);
    if (kind == SONG_KIND_MID || kind == SONG_KIND_MMF || kind == SONG_KIND_SMS) {
        // Only a path that now holds the whole song becomes its file name; a file of a marked range or of a
        // .mmf's five seconds leaves the name and the modified flag as they were, so the rest is still asked about.
        const bool holds = SongFileHoldsSong(*this, kind, wholeSong);
        const int written = wholeSong ? SaveWholeSongFile(*this, path) : SaveSongFile(*this, path);
        if (written && holds) {
            fileName = path;
            holdsSong = true;
            MarkSaved(kind);
        }
    }
    if (pChosenPath)
        *pChosenPath = path;
    return kind;
}
