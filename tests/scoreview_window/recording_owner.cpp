// The message map of the window that records what the score view sends its owner.
#include "recording_owner.h"

BEGIN_MESSAGE_MAP(RecordingOwner, CWnd)
ON_MESSAGE(kViewNotifyMessage, OnNotify100)
END_MESSAGE_MAP()
