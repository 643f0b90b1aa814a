// Parsers of ffmpeg's console output: times, progress and the input header.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/ffmpeg_process.h"
#include "kernel/file_api.h"
#include "services/program_values.h"

namespace {

// The characters from index from up to, not including, to; callers pass the position of the
// closing marker as to.
CString Between(const std::string& text, size_t from, size_t to) { return CString(text.substr(from, to - from)); }

}  // namespace

// Seconds from ffmpeg's colon time: "00:01:23.45" gives 0*3600 + 1*60 + 23.45 = 83.45; text
// without a colon gives 0, and with a single colon the first field counts as hours.
double CFfmpegProcess::ParseTime(const CString& strTime)
{
    std::string t = static_cast<const char*>(strTime);
    size_t p = t.find(':');
    if (p == std::string::npos)
        return 0.0;
    size_t q = t.rfind(':');
    double hours = atof(t.substr(0, p).c_str());
    double minutes = q > p ? atof(t.substr(p + 1, q - p - 1).c_str()) : 0.0;
    double seconds = atof(t.substr(q + 1).c_str());
    return hours * 3600 + minutes * 60 + seconds;
}

// Needs the header's duration first; the time is the text between "time=" and " bitrate=" within
// this one chunk, so a chunk lacking either marker changes nothing.
void CFfmpegProcess::ParseProgress(const CString& strChunk)
{
    const char* chunk = strChunk;
    const char* p = strstr(chunk, "time=");
    if (!p || !(m_dDuration > 0))
        return;
    const char* q = strstr(p, " bitrate=");
    if (!q)
        return;
    std::string value(p + 5, q);
    // Today's ffmpeg prints the time as hh:mm:ss.xx, older ones as seconds.
    m_dTime = value.find(':') != std::string::npos ? ParseTime(CString(value)) : atof(value.c_str());
    // A garbled time must not turn into a percentage an int cannot hold.
    double percent = m_dTime / m_dDuration * 100;
    // NaN and negative values give 0; 30 s into a 120 s input gives 25.
    m_nPercent = !(percent >= 0) ? 0 : percent > 1e9 ? 1000000000 : static_cast<int>(percent);
}

// Reads at most the buffer's size minus one bytes from the start of the log that RunChild appends
// to, so the text is always terminated; a failed open or read parses empty text.
void CFfmpegProcess::ParseLogHeader()
{
    m_szLogText[0] = 0;
    HANDLE file = CreateFile(m_strLogPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD got = 0;
        if (!ReadFile(file, m_szLogText, sizeof m_szLogText - 1, &got, nullptr))
            got = 0;
        m_szLogText[got] = 0;
        CloseHandle(file);
    }
    ParseHeaderText(m_szLogText);
}

void CFfmpegProcess::ParseHeaderText(const char* raw)
{
    std::string text = raw ? raw : "";
    size_t from = 0;

    size_t s = text.find("from '", from);
    // Each search starts after the previous match, or from the start of the text when that match
    // is missing.
    from = 0;
    if (s != std::string::npos) {
        size_t e = text.find("':", s);
        if (e != std::string::npos) {
            m_strInputName = Between(text, s + 6, e);
            from = e;
        }
    }

    s = text.find("Duration: ", from);
    from = 0;
    if (s != std::string::npos) {
        size_t e = text.find(',', s);
        if (e != std::string::npos) {
            // "Duration: 00:02:05.30," yields 125.3 seconds.
            m_dDuration = ParseTime(Between(text, s + 10, e));
            from = e;
        }
    }

    // Video and audio are both searched from the end of the duration.
    s = text.find(": Video: ", from);
    if (s != std::string::npos) {
        size_t e = text.find(',', s);
        if (e == std::string::npos)
            return;
        m_strVideoInfo = Between(text, s + 9, e);
    }
    s = text.find(": Audio: ", from);
    if (s != std::string::npos) {
        size_t e = text.find(',', s);
        if (e == std::string::npos)
            return;
        m_strAudioInfo = Between(text, s + 9, e);
        if (GetProgramValues().bLowerCaseAudioInfo)
            m_strAudioInfo.MakeLower();
    }
    // Set even when no marker was found; only a Video or Audio marker with no comma after it
    // leaves the flag clear.
    m_bHeaderParsed = 1;
}
