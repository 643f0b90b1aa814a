// ffmpeg options of each ringtone export type.
#include "audio/m4r_encoding.h"
#include "audio/midi_audio.h"

CString GetExportOptions(int nType)
{
    switch (nType) {
    // Each option string starts and ends with a space; the M4R codec and bit rate come from the
    // shared kM4rEncoding.
    case EXPORT_TYPE_M4R: return CString(" -vn ") + kM4rEncoding + " -f mp4 ";
    case EXPORT_TYPE_MP3: return " -vn -acodec mp3 -f mp3 ";
    case EXPORT_TYPE_AMR: return " -vn -acodec amr_nb -ac 1 -ar 8000 -f amr ";
    case EXPORT_TYPE_AWB: return " -vn -acodec amr_wb -ac 1 -aq 60 -ar 16000 -f amr ";
    default: return "";
    }
}
