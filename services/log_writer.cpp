// Log writer: banner and size check once per run, then one appended line per call.
#include "services/log_writer.h"

#include <sys/stat.h>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "kernel/file_api.h"
#include "kernel/path_map.h"
#include "services/documents_folder.h"
#include "services/program_values.h"

// Appends numbered, timestamped lines to a log file in the documents folder. On the first call of
// a run, a log larger than the size limit is removed. The first successful open writes the banner
// with the current time; after that, each call adds only its own line. WriteLog, WriteLogValue and
// WriteLogNumbers each format their arguments into one line and pass it to WriteLogLine.
CString g_strLogSubFolder = "quaverly\\";

static bool g_bCheckSize = true;
static bool g_bWriteBanner = true;
static int g_nLogLine = 0;

// 0x80000 bytes (512 KiB). The size is checked only once per run, so the log can grow past this
// until the next run starts.
static const long kLogSizeLimit = 0x80000;

// Five lines of letter art, 70 columns each.
static const char* const kBannerArt[5] = {
    "   #####   ###   #   #  #     #  ###   ####  #   #                    ",
    "     #    #   #  ##  #  #     #   #   #      #  #                     ",
    "     #    #   #  # # #  #  #  #   #   #      ###                      ",
    "     #    #   #  #  ##  # # # #   #   #      #  #                     ",
    "     #     ###   #   #   #   #   ###   ####  #   #                    ",
};

const char* GetLogFileName() { return GetProgramValues().pszLogFileName; }

static void WriteBanner(FILE* file)
{
    // A row of 70 stars, as wide as each banner line.
    CString stars('*', 70);
    CString banner = stars + "\r\n";
    for (const char* line : kBannerArt)
        banner += CString(line) + "\r\n";
    banner += stars + "\r\n\r\n";

    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // tm_year counts years from 1900 and tm_mon counts months from 0, hence the corrections.
    banner.AppendFormat("Current Time = %04d-%02d-%02d %02d:%02d:%02d\r\n", local.tm_year + 1900, local.tm_mon + 1,
                        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    fseek(file, 0, SEEK_END);
    fwrite(banner.GetString(), 1, banner.GetLength(), file);
}

void WriteLogLine(const char* text)
{
    CString folder;
    folder.Format("%s%s", GetDocumentsFolder().GetString(), g_strLogSubFolder.GetString());
    // The result is ignored: an existing folder is fine, and any other failure shows up as the
    // open failing below.
    CreateDirectory(folder, nullptr);
    CString path;
    path.Format("%s%s", folder.GetString(), GetLogFileName());
    std::string linuxPath = MapPathLiteral(path);

    if (g_bCheckSize) {
        // The flag is cleared before the check, so even a failed stat stops further checks this
        // run.
        g_bCheckSize = false;
        struct stat info;
        if (stat(linuxPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kLogSizeLimit)
            unlink(linuxPath.c_str());
    }

    FILE* file = fopen(linuxPath.c_str(), "a+b");
    // Falls back to creating the file when append mode cannot open it.
    if (!file)
        file = fopen(linuxPath.c_str(), "wb");
    if (!file)
        return;

    if (g_bWriteBanner) {
        // The banner goes only into the first file opened successfully; if the open fails, the
        // banner is tried again on the next call.
        g_bWriteBanner = false;
        WriteBanner(file);
    }

    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    CString line;
    // The paths in the line read as Linux paths.
    line.Format("%1d: %02d:%02d:%02d %s\r\n", g_nLogLine, local.tm_hour, local.tm_min, local.tm_sec,
                DisplayPathsInText(text).c_str());
    // Incremented only after a successful open, so the numbers stay consecutive in the file.
    g_nLogLine++;
    fseek(file, 0, SEEK_END);
    fwrite(line.GetString(), 1, line.GetLength(), file);
    fclose(file);
}

void WriteLog(const CString& p1, const CString& p2, const CString& p3, const CString& p4, const CString& p5,
              const CString& p6, const CString& p7, const CString& p8)
{
    // The parts are joined without separators.
    WriteLogLine(p1 + p2 + p3 + p4 + p5 + p6 + p7 + p8);
}

void WriteLogValue(const char* text, int n)
{
    CString line;
    line.Format("%s %d", text, n);
    WriteLogLine(line);
}

void WriteLogNumbers(int a, int b, int c, int d)
{
    CString line;
    line.Format("%d, %d, %d, %d", a, b, c, d);
    WriteLogLine(line);
}
