// CScorePainter: the score's painter: staves, measure furniture, notes, groups, ties and grace figures of the
// visible strip, with the tables it paints from (strip, slots, head index) and its gathering scratch.
#pragma once

#include <cstdint>

#include "gdi/afxgdi.h"
#include "render/accidentals_in_force.h"
#include "render/measure_strip.h"
#include "render/note_head_index.h"
#include "render/note_layout.h"
#include "render/slot_list.h"
#include "render/strip_coordinates.h"
#include "song/score.h"

constexpr int kGroupSlotCapacity = 50;  // records of each half of a gathered chord or group

// What the note pass of one staff needs from the staff painter.
struct StaffPass {
    int track = 0;
    int staff = 0;              // 0 upper (or only), 1 lower staff of a piano staff
    int rowY = 0;               // the staff's reference y: its middle line lies 11 units below
    int x0 = 0;                 // the strip origin X0
    int xm = 0;                 // X0 + 100: where the first painted measure's content starts
    int lastUsedMeasure = 0;    // the staff's last laid-out measure + 1 (0 when its list is empty)
    CFont* noteFont = nullptr;  // selected on entry
    CFont* numberFont = nullptr;
};

// The note pass: one measure of one staff as the event painters see it.
struct MeasurePass {
    const StaffPass* staff = nullptr;
    int measure = 0;
    int contentX = 0;
    double spacing = 0;  // pixels per 48th inside the measure
    int firstSlot = 0;   // the measure's first entry in the staff's note list
    int slotCount = 0;
    int8_t topReference = 0;
};

// What the painter reads of the view: its zoom and metrics, the visible range, the working page's size and the
// note colour. The view fills it before each call.
struct ScorePaintSettings {
    double zoom = 1.0;
    double unit = 8.0;  // pixels between two staff lines
    double noteSpacing = 1.5;
    double staffSpacingPx = 80.0;
    int rowOrigin = -24;
    int firstVisibleBeat = 0;
    uint8_t atStart = 1;  // the strip starts at the song's start: the first measure has its full room
    int pageWidth = 359;  // unzoomed
    double leftMargin = 4.0;
    int width = 0;  // the working page in pixels
    int height = 0;
    COLORREF noteColour = 0x808080;
    bool tripletEntry = false;  // the layout's tuplet test uses the triplet grid
};

class CScorePainter {
public:
    explicit CScorePainter(CScore& song) : score(song) {}

    // Page, staves and measure furniture.
    void PaintScore(CDC* dc);
    void PaintMeasureMarks(CDC* dc, int firstMeasure, int lastMeasure, int y, double unit, int extend);
    // Strip x of a painted measure's bar line, where its notes begin, and its pixels per 48th, at the view's
    // zoom and spacing.
    int BarX(int measure, const ScorePaintSettings& at) const;
    int ContentX(int measure, const ScorePaintSettings& at) const;
    double MeasureSpacing(int measure, const ScorePaintSettings& at) const;
    StripView MakeStripView(const ScorePaintSettings& at, int firstVisibleMeasure) const;

    // Note and grace-chain painters.
    void PaintSingleNote(CDC* dc, double unit, int track, int staff, const Slot& slot, double noteSpacing, int contentX,
                         int rowY, int8_t topReference, int firstSlot, int slotCount);
    void PaintGraceChain(CDC* dc, int track, int mainPitch, int measure, int position, int8_t graceLink, double unit,
                         int x, int y, int firstSlot, int slotCount, const Slot& slot, int8_t topReference);
    int CountTupletSubdivisions(int track, int staff, int measure, int position, int span, int* maxOctaves, int parts);
    int TupletBracketPosition(bool preferNearest, int track, int staff, int measure, int position, int span);
    void SetNoteHeadShift(int track, int pitch, int measure, int position, int8_t shift);
    void PaintTrackRecords(CDC* dc, int track, int firstMeasure, int endMeasure, int y, int size, int staff);
    void PaintGraceFigure(int track, CDC* dc, int x, int y, const TrackRecord40* figure, double unit);

    void GetAccidentalsInForce(int track, int8_t (&table)[kAccidentalPositions], int staff, const Slot& target,
                               int firstSlot, int slotCount);
    // Lays out the track's notes of the measures into the slot lists.
    void LayoutTrackNotes(int track, int firstMeasure, int lastMeasure, NoteEvent* notes);
    int GetNthVisibleTrack(int n) const;

    ScorePaintSettings settings;  // what the present call paints from

    // Painter state.
    int stripOriginX = 50;
    int firstPaintedMeasure = 0;
    int endPaintedMeasure = 0;
    double beamReference = 28.0;  // reset to 28.0 by every paint
    MeasureXTable measureX{};
    CNoteLayout noteLayout;
    CNoteHeadIndex noteHeads;  // open while a redraw paints
    CSlotList (&noteSlots)[kLayoutTracks][2] = noteLayout.noteSlots;
    CSlotList (&tieSlots)[kLayoutTracks][2] = noteLayout.tieSlots;
    CSlotList pendingSlots;  // the events of the chord or group being gathered
    uint8_t groupUnbeamed = 1;

private:
    int BarX(int measure) const { return BarX(measure, settings); }
    int ContentX(int measure) const { return ContentX(measure, settings); }
    double MeasureSpacing(int measure) const { return MeasureSpacing(measure, settings); }
    int FirstVisibleMeasure() const;

    // The note pass of one staff; false ends the whole paint call.
    bool PaintStaffEvents(CDC* dc, const StaffPass& pass);
    // Gathers the entries of one measure into units and paints them; false ends the whole paint call.
    bool PaintMeasureEvents(CDC* dc, const MeasurePass& pass, const Slot* entries);
    // Paints the pending list (one event or a group) and empties it.
    void PaintPendingUnit(CDC* dc, const MeasurePass& pass);
    void PaintSingleEvent(CDC* dc, const MeasurePass& pass, const Slot& slot, int baseLength);
    void PaintEventGroup(CDC* dc, const MeasurePass& pass, const Slot* slots, int count);
    // The tuplet bracket and number of the span that the event starts; baseLength is its length before raising.
    void PaintTupletBracket(CDC* dc, const MeasurePass& pass, const Slot& slot, int baseLength);
    void PaintStaffTies(CDC* dc, const StaffPass& pass);
    // The leftmost x for an accidental of the note at `position` among the measure's slots: clear of the bar line
    // and of the ink of the chord before it.
    int AccidentalLeftLimit(const MeasurePass& pass, int position, int headWidth, double unit);
    // One half of a group of events, the notes whose stems go one way; eachFlag: the flag test reads each note's
    // length, not the first's.
    void PaintGroupHalf(CDC* dc, const MeasurePass& pass, const Slot* slots, int count, int direction, bool eachFlag,
                        double unit);
    // Clefs, key and time signatures of the painted measures of one staff.
    void PaintMeasureFurniture(CDC* dc, const StaffPass& pass, CFont* clefFont);
    // Staff lines, left edge, brace, bar lines and measure numbers of one staff; the span's top y is returned.
    int PaintStaffFrame(CDC* dc, const StaffPass& pass);
    void PaintEndBar(CDC* dc, int endMeasure, int top, int rowY);

    CScore& score;
};
