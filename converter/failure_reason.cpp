// ReadableFailure: ffmpeg's messages that a conversion meets, said plainly.
#include "converter/failure_reason.h"

#include <string>

CString ReadableFailure(const CString& message)
{
    const std::string text = message.GetString();
    const struct {
        const char* found;
        const char* reason;
    } known[] = {
        {"Invalid data found", "The file is damaged or is no media file that can be read."},
        {"Invalid argument", "The file is damaged or is no media file that can be read."},
        {"does not contain any stream", "No sound could be read from the file."},
        {"No such file or directory", "The file is no longer there."},
        {"Permission denied", "The file may not be read, or the export folder may not be written."},
        {"No space left on device", "The disk is full."},
        {"Unknown encoder", "The installed ffmpeg cannot write this format."},
    };
    // Matching is case-sensitive, and the first entry found in table order gives the reason.
    for (const auto& k : known) {
        if (text.find(k.found) != std::string::npos)
            return k.reason;
    }
    // "/path/to/file: what happened": the path is in the row already.
    const size_t colon = text.rfind(": ");
    // On an empty message text[0] is the terminating null, so the message is kept. "/music/a.ogg:
    // Output file is empty" becomes "Output file is empty"; a message that does not begin with '/'
    // stays whole.
    return text[0] == '/' && colon != std::string::npos ? CString(text.substr(colon + 2).c_str()) : message;
}
