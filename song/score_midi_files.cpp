// CScore's Standard MIDI File members: each is done by a reader or writer object of its own.
#include "song/midi_file_reader.h"
#include "song/midi_file_writer.h"

int CScore::LoadMidiFile(CString path) { return CMidiFileReader(*this).LoadMidiFile(path); }

int CScore::SaveMidiFile(const char* path) { return CMidiFileWriter(*this).SaveMidiFile(path); }
