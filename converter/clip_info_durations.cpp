// The process's table of measured media durations, keyed by path and checked against size and time.
#include "converter/clip_info_durations.h"

#include <map>
#include <string>

#include "kernel/cfile.h"

namespace {

// One measured file: its size and modification time when the duration was stored, so a change to
// either marks the entry stale.
struct MeasuredDuration {
    ULONGLONG size = 0;
    time_t modified = 0;
    double duration = 0;
    bool estimated = false;
};

std::map<std::string, MeasuredDuration>& Table()
{
    static std::map<std::string, MeasuredDuration> table;
    return table;
}

}  // namespace

bool FindMediaDuration(const CString& mediaPath, double* duration, bool* estimated)
{
    const auto found = Table().find(static_cast<const char*>(mediaPath));
    CFileStatus status;
    // An unknown path, a file that can no longer be stat'ed, or a changed size or time all count
    // as not found, and the caller measures again.
    if (found == Table().end() || !CFile::GetStatus(mediaPath, status) || status.m_size != found->second.size ||
        status.m_mtime.GetTime() != found->second.modified)
        return false;
    *duration = found->second.duration;
    if (estimated)
        *estimated = found->second.estimated;
    return true;
}

void StoreMediaDuration(const CString& mediaPath, double duration, bool estimated)
{
    CFileStatus status;
    if (!CFile::GetStatus(mediaPath, status))
        return;
    // Replaces any earlier entry for the same path; a file that cannot be stat'ed is never stored.
    Table()[static_cast<const char*>(mediaPath)] = {status.m_size, status.m_mtime.GetTime(), duration, estimated};
}
