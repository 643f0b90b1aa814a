// The skinned track's template and thumb cursor, numbered by each program's values.
#include "skinui/skin_track_resources.h"

#include "services/program_values.h"

UINT SkinTrackTemplateId() { return GetProgramValues().nTrackTemplateId; }

HCURSOR LoadSkinThumbCursor()
{
    return LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(GetProgramValues().nThumbCursorId));
}
