// Score-level elements: measure marks, system-exclusive events, text annotations and their removal.
#include <cstdlib>
#include <cstring>

#include "kernel/copy_log_font.h"
#include "song/list_ops.h"
#include "song/score.h"

// The scan stops at the first mark past the measure, so it relies on the list staying ordered by
// measure.
MeasureMark* CScore::InsertMeasureMark(int value, int measure)
{
    ScoreLock lock(this);
    // An existing mark is handed back instead of a new one, so callers always get a node.
    for (MeasureMark* mark = measureMarks; mark && mark->measure <= measure; mark = mark->next) {
        if (mark->measure == measure && mark->value == value)
            return mark;
    }
    MeasureMark* mark = new MeasureMark;
    mark->value = value;
    mark->measure = measure;
    // The mark is linked by its measure, which keeps the early-stopping scans here and in
    // HasMeasureMark valid.
    LinkAfterEqual(measureMarks, mark, [](const MeasureMark* m) { return m->measure; });
    return mark;
}

// Returns 1 when a mark with this measure and value exists, else 0. Note the argument order is
// (measure, value), the reverse of InsertMeasureMark's (value, measure).
int CScore::HasMeasureMark(int measure, int value) const
{
    for (const MeasureMark* mark = measureMarks; mark && mark->measure <= measure; mark = mark->next) {
        if (mark->measure == measure && mark->value == value)
            return 1;
    }
    return 0;
}

SysExEvent* CScore::InsertSysEx(int tick, uint8_t length, const uint8_t* data)
{
    ScoreLock lock(this);
    SysExEvent* event = new SysExEvent;
    event->tick = tick;
    event->length = length;
    // The buffer always has at least one byte, and the () zero-fills it, so even a zero-length
    // event owns a non-null array. For example, length 0 allocates 1 byte and copies nothing.
    event->data = new uint8_t[length ? length : 1]();
    // When data is null but length is nonzero, the event keeps its zero-filled bytes.
    if (length && data)
        memcpy(event->data, data, length);
    // Messages of one tick keep the order they came in.
    LinkAfterEqual(sysExList, event, [](const SysExEvent* e) { return e->tick; });
    return event;
}

TextAnnotation* CScore::InsertTextAnnotation(const TextAnnotation& source)
{
    ScoreLock lock(this);
    TextAnnotation* node = new TextAnnotation;
    node->tick = source.tick;
    // Fields are copied one by one rather than assigned as a whole. The text goes through
    // CopyTextField, bounded by kTextSize.
    CopyLogFont(&node->font, &source.font);
    node->textSettings[0] = source.textSettings[0];
    node->textSettings[1] = source.textSettings[1];
    node->textColor = source.textColor;
    CopyTextField(node->text, TextAnnotation::kTextSize, source.text);
    LinkAfterEqual(annotations, node, [](const TextAnnotation* a) { return a->tick; });
    return node;
}

// Nodes are matched by pointer identity. Returns 1 when the node was found in the list and
// deleted. Returns 0 for null or for a pointer not in the list, and in that case nothing is freed.
int CScore::DeleteTextAnnotation(TextAnnotation* node)
{
    if (!node)
        return 0;
    ScoreLock lock(this);
    return UnlinkFirst(
               annotations, [&](const TextAnnotation* a) { return a == node; }, DeleteNode<TextAnnotation>)
               ? 1
               : 0;
}

// A tempo matches when its tick lies strictly within one grid step of p.tick and its bpm is equal.
// Only the first match is removed. For example, with a step of 120, a request at tick 1100 removes
// a tempo at 1000 but not one at 980.
int CScore::DeleteTempoNear(const TempoChange& p)
{
    ScoreLock lock(this);
    int tolerance = StepTicks(true);
    return UnlinkFirst(
               tempoList,
               [&](const TempoChange* t) { return std::abs(t->tick - p.tick) < tolerance && t->bpm == p.bpm; },
               DeleteNode<TempoChange>)
               ? 1
               : 0;
}

// Same tolerance rule as DeleteTempoNear; both the numerator and the denominator power must match
// exactly.
int CScore::DeleteTimeSignatureNear(const TimeSignatureChange& p)
{
    ScoreLock lock(this);
    int tolerance = StepTicks(true);
    return UnlinkFirst(
               timeList,
               [&](const TimeSignatureChange* t) {
                   return std::abs(t->tick - p.tick) < tolerance && t->numerator == p.numerator &&
                          t->denominatorPower == p.denominatorPower;
               },
               DeleteNode<TimeSignatureChange>)
               ? 1
               : 0;
}

// Same tolerance rule as DeleteTempoNear; the accidental count and the mode must match exactly.
int CScore::DeleteKeySignatureNear(const KeySignatureChange& p)
{
    ScoreLock lock(this);
    int tolerance = StepTicks(true);
    return UnlinkFirst(
               keyList,
               [&](const KeySignatureChange* k) {
                   return std::abs(k->tick - p.tick) < tolerance && k->count == p.count && k->mode == p.mode;
               },
               DeleteNode<KeySignatureChange>)
               ? 1
               : 0;
}

// Unlike the signature deletions, there is no tick tolerance here: the measure and the value must
// both be equal.
int CScore::DeleteMeasureMark(const MeasureMark& p)
{
    ScoreLock lock(this);
    return UnlinkFirst(
               measureMarks, [&](const MeasureMark* m) { return m->value == p.value && m->measure == p.measure; },
               DeleteNode<MeasureMark>)
               ? 1
               : 0;
}
