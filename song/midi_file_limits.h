// Internal: what a Standard MIDI File of the song cannot carry, so that a .mid save knows whether it kept it all.
#pragma once

class CScore;

// Whether the song holds something its .mid file leaves out: hidden tracks with notes, note texts, placed
// symbols, curves, spans, grace figures, dynamics, repeat marks, note shapes (stems, tuplets, grace notes, the
// lower staff), chosen clefs, line gaps and measure flags. Reading the file back gives none of it.
bool HoldsWhatMidiFilesLeaveOut(const CScore& song);
