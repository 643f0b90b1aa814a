#!/usr/bin/env python3
"""The composer across songs, with real X input: undo never reaches into another song, and a new song keeps its
tempo in the .mid file it is saved as.

composer_songs_e2e.py KESTRIN_EXECUTABLE SONGTOOL_EXECUTABLE TESTDATA_FOLDER

Runs in $TMPDIR with HOME and the XDG folders pointing into it (cmake/test_sandbox.sh). A note is entered and
erased, so that the undo history holds a note to bring back; then another song is opened, or a new one started,
and Backspace is pressed: the song stays as it was (the score view, and the song opened dumped after Save As).
The new song, given one note, is saved as .mid and opened again at once (no save question comes first), then
saved once more: its tempo stays 100. Its note stretched to 200 % by the note zoom, and a song given four more
measures, are saved with all their notes: the range follows the notes. Last, a long song gets a range marked on
the range bar and one more note, and the window is closed answering Yes to the save question: the song's file
then holds the whole song with the new note, not the range.
"""
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support" / "e2e"))
from composer_session import (PROGRAM, SONGS, WORK, Layout, Skin, answer_no, choose_file, click,  # noqa: E402
                              click_centre, close_answering_yes, dump_notes, enter_notes, focus, grab_window,
                              keep_shot, make_program_folder, mark_range, move_to, new_window, pointer, range_lines,
                              settled, start_program, step, visible_windows, window_geometry)
from x_session import check, run, wait_for, xdo, verdict  # noqa: E402

ENTER, ERASE, NEW, OPEN, SAVE_AS = 65, 64, 60, 61, 62
TOOLS, MEASURES, NOTE_ZOOM = 66, 71, 72


def enter_and_erase(window, layout):
    """Enters one note and erases it again; the history then holds the erased note."""
    view = layout.view(lower_panel=False)
    click_centre(window, layout.toolbar[ENTER])
    if not check(enter_notes(window, view, 1) == 1, "no note entered"):
        return
    # The pointer stands on the note entered, snapped to the grid.
    x, y = pointer()
    click_centre(window, layout.toolbar[ERASE])
    before = settled(window, view)
    xdo("mousemove", "--sync", x - 1, y)
    xdo("mousemove", "--sync", x, y)
    time.sleep(0.3)
    xdo("click", 1)
    check(bool(wait_for(lambda: grab_window(window, view) != before, 60)), "the note was not erased")
    settled(window, view)


def undo_changes_nothing(window, layout):
    """Backspace, which undoes from anywhere in the window (the pointer rests on the toolbar, away from the
    score); answers whether the score view stayed as it was."""
    view = layout.view(lower_panel=False)
    move_to(window, *layout.toolbar[NEW][:2])
    before = settled(window, view)
    focus(window)
    xdo("key", "BackSpace")
    time.sleep(1.0)
    return settled(window, view) == before


def enter_number(window, layout, button, template, field, value):
    """Presses a toolbar button whose dialog takes a number, types the number into the dialog's field and
    confirms with Return. `template`: the dialog's size, `field`: the field's centre, both in dialog units."""
    view = layout.view(lower_panel=False)
    before = visible_windows()
    click_centre(window, layout.toolbar[button])
    dialog = new_window(before, 30)
    if not check(bool(dialog), "no dialog from the toolbar button %d" % button):
        return False
    settled(dialog, seconds=30)
    _, _, width, height = window_geometry(dialog)
    click(dialog, int(field[0] * width / template[0]), int(field[1] * height / template[1]))
    time.sleep(0.2)
    xdo("key", "ctrl+a")
    xdo("type", "--delay", "20", str(value))
    time.sleep(0.2)
    xdo("key", "Return")
    if not check(bool(wait_for(lambda: dialog not in visible_windows(), 30)), "the dialog %d stayed" % button):
        return False
    settled(window, view, 30)
    return True


def open_song(window, layout, path, discard=False):
    """Opens a song through the Open button's file dialog; waits until its range texts are shown."""
    opened = len(range_lines())
    choose_file(window, layout.toolbar[OPEN], path, saving=False, discard=discard)
    return check(bool(wait_for(lambda: len(range_lines()) > opened, 60)), "not opened: " + path.name)


def save_as(window, layout, path):
    """Saves the song through the Save as button's file dialog; waits until the file is written."""
    choose_file(window, layout.toolbar[SAVE_AS], path, saving=True)
    return check(bool(wait_for(lambda: path.exists() and path.stat().st_size > 0, 30)), "not saved: " + path.name)


def note_count(songtool, path):
    return sum(dump_notes(songtool, path).values())


def tempo_of(songtool, path):
    lines = [line.split() for line in run(songtool, "dump", path).splitlines() if line.startswith("tempo ")]
    return [int(words[2]) for words in lines]


def main():
    executable, songtool, testdata = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    bach = testdata / "midi" / "bach_format0.mid"
    after_open, after_new, reopened = SONGS / "after-open.mid", SONGS / "after-new.mid", SONGS / "reopened.mid"
    stretched, more_measures = SONGS / "stretched.mid", SONGS / "more-measures.mid"
    long_song = SONGS / "TheEntertainer.mid"
    make_program_folder(executable)
    shutil.copy(testdata / "midi" / "TheEntertainer.mid", long_song)
    long_song.chmod(0o644)
    skin = Skin(PROGRAM)
    process, window = start_program()
    try:
        layout = Layout(skin, *window_geometry(window)[2:])

        step("open after an erase")
        enter_and_erase(window, layout)
        open_song(window, layout, bach, discard=True)
        check(undo_changes_nothing(window, layout), "Backspace after Open changed the song opened")
        save_as(window, layout, after_open)

        step("new after an erase")
        enter_and_erase(window, layout)
        before = visible_windows()
        click_centre(window, layout.toolbar[NEW])
        answer_no(before)
        time.sleep(1.0)
        check(undo_changes_nothing(window, layout), "Backspace after New changed the new song")
        click_centre(window, layout.toolbar[ENTER])
        check(enter_notes(window, layout.view(lower_panel=False), 1) == 1, "no note entered in the new song")
        save_as(window, layout, after_new)

        step("the new song opened again")
        # Just saved: Open asks nothing first.
        open_song(window, layout, after_new)
        save_as(window, layout, reopened)

        step("the note stretched to 200 %")
        click_centre(window, layout.toolbar[TOOLS])
        settled(window)
        # Template 186 is 150 x 60 dialog units, its percent field centred at (65, 17).
        enter_number(window, layout, NOTE_ZOOM, (150, 60), (65, 17), 200)
        save_as(window, layout, stretched)

        step("four measures more")
        open_song(window, layout, bach)
        # Template 181 is 180 x 90 dialog units, its count field centred at (138, 50); Add is chosen.
        enter_number(window, layout, MEASURES, (180, 90), (138, 50), 4)
        save_as(window, layout, more_measures)

        step("a range marked, a note, closed with Yes")
        open_song(window, layout, long_song)
        original_mtime = long_song.stat().st_mtime_ns
        start, end, _ = mark_range(window, layout, 30, 40)
        check(0 < start < end, "no range marked: %d s to %d s" % (start, end))
        click_centre(window, layout.toolbar[ENTER])
        check(enter_notes(window, layout.view(lower_panel=False), 1) == 1, "no note entered in the long song")
        keep_shot(window, "range-marked-note-entered")
        close_answering_yes(window, layout)
        check(bool(wait_for(lambda: process.poll() is not None, 60)), "the composer did not end")
        check(long_song.stat().st_mtime_ns != original_mtime, "the answer Yes did not save the long song")
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()

    base = WORK / "base.mid"
    run(songtool, "convert", bach, base)
    original = dump_notes(songtool, base)
    if check(after_open.exists(), "no song saved after the open"):
        saved = dump_notes(songtool, after_open)
        check(saved == original, "undo after Open changed the song opened: %d notes lost, %d added" %
              (sum((original - saved).values()), sum((saved - original).values())))
    if check(after_new.exists(), "no song saved after New"):
        notes = sum(dump_notes(songtool, after_new).values())
        check(notes == 1, "the new song was saved with %d notes, not the 1 entered" % notes)
        check(tempo_of(songtool, after_new)[:1] == [100], "the new song was saved at %s bpm" %
              tempo_of(songtool, after_new))
    if check(reopened.exists(), "the new song was not saved after opening it again"):
        check(tempo_of(songtool, reopened)[:1] == [100], "the new song reopened at %s bpm" %
              tempo_of(songtool, reopened))
    if check(stretched.exists(), "the stretched song was not saved"):
        check(note_count(songtool, stretched) == 1, "the stretched song was saved with %d notes, not 1" %
              note_count(songtool, stretched))
    if check(more_measures.exists(), "the song with four measures more was not saved"):
        check(note_count(songtool, more_measures) == sum(original.values()),
              "the song with four measures more was saved with %d of its %d notes" %
              (note_count(songtool, more_measures), sum(original.values())))
    entertainer = WORK / "entertainer.mid"
    run(songtool, "convert", testdata / "midi" / "TheEntertainer.mid", entertainer)
    before, after = dump_notes(songtool, entertainer), dump_notes(songtool, long_song)
    check(not (before - after), "the song saved at close lost %d of its %d notes" %
          (sum((before - after).values()), sum(before.values())))
    check(sum((after - before).values()) == 1, "the song saved at close has %d new notes, not 1" %
          sum((after - before).values()))
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
