// Font descriptor copy.
#include "kernel/copy_log_font.h"

#include <cstring>

// Fields are assigned one by one and the face name is handled on its own, so a source name that
// fills the whole field is never read past LF_FACESIZE bytes.
char* CopyLogFont(LOGFONTA* destination, const LOGFONTA* source)
{
    destination->lfHeight = source->lfHeight;
    destination->lfWidth = source->lfWidth;
    destination->lfEscapement = source->lfEscapement;
    destination->lfOrientation = source->lfOrientation;
    destination->lfWeight = source->lfWeight;
    destination->lfItalic = source->lfItalic;
    destination->lfUnderline = source->lfUnderline;
    destination->lfStrikeOut = source->lfStrikeOut;
    destination->lfCharSet = source->lfCharSet;
    destination->lfOutPrecision = source->lfOutPrecision;
    destination->lfClipPrecision = source->lfClipPrecision;
    destination->lfQuality = source->lfQuality;
    destination->lfPitchAndFamily = source->lfPitchAndFamily;
    // The source name may fill the field without a terminator: copy what fits and end it.
    size_t length = strnlen(source->lfFaceName, LF_FACESIZE - 1);
    // memmove stays correct when source and destination are the same record; a name that fills the
    // field keeps its first LF_FACESIZE - 1 characters.
    memmove(destination->lfFaceName, source->lfFaceName, length);
    // The whole rest of the field is zeroed, not just one byte, so no old bytes of the
    // destination's name remain after the terminator.
    memset(destination->lfFaceName + length, 0, LF_FACESIZE - length);
    return destination->lfFaceName;
}
