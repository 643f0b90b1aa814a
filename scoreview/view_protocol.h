// The score view's one message with its owner (WM_USER+100, the code in wParam): the reasons it reports, the
// codes it receives and its answer to a layout request.
#pragma once

constexpr unsigned kViewNotifyMessage = 0x464;  // WM_USER + 100

// What the view reports to its owner, as the value of its notify code.
enum ViewReason {
    VIEW_PLAYBACK_OVER = -100,
    VIEW_SCROLLED = 0,  // zoom or scroll changed
    VIEW_MOUSE_MOVED = 1,
    VIEW_LAYOUT_CHANGED = 2,
    VIEW_ZOOMED = 3,
    VIEW_NOTE_VALUE_STEPPED = 5,  // a right click on empty staff in note entry stepped the note value
    VIEW_STOPPED = 6,
    VIEW_TRACKS_CHANGED = 9,  // tracks, spacing, page size or the visible beats changed
    VIEW_TRACK_LIST_CHANGED = 10,
    VIEW_SAVE_AS_AUDIO = 10100,
};

// Codes the view receives.
constexpr int kTrackEditNotifyCode = 158;      // the track edit dialog: 0 edited, else old + 256 * new index of a move
constexpr unsigned kPlaybackNotifyCode = 201;  // the playback engine: the play position in beats, negative stopped
constexpr int VIEW_LAYOUT_REQUEST = 202;       // the owner's layout changed (value 0)
constexpr int kTextEntryNotifyCode = 1051;     // the text entry dialog: 0 .. 3

// The view's answer to VIEW_LAYOUT_REQUEST, sent as code and value.
constexpr int VIEW_LAYOUT_ANSWER_CODE = 143;
constexpr int VIEW_LAYOUT_ANSWER_VALUE = 1043;
