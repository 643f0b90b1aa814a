#!/usr/bin/env python3
"""The wheel in the composer, with real X input: it goes to the window under the pointer, never to a track's
instrument box that kept the keyboard focus.

composer_wheel_e2e.py KESTRIN_EXECUTABLE SONGTOOL_EXECUTABLE

Runs in $TMPDIR with HOME and the XDG folders pointing into it (cmake/test_sandbox.sh). Track 1's instrument arrow
is clicked and its list closed with Escape, which leaves the box with the focus; then the wheel is turned three
notches over the staves. The song saved as .mid keeps Track 1's first instrument.
"""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support" / "e2e"))
from composer_session import (PROGRAM, SONGS, Layout, Skin, choose_file, click, make_program_folder,  # noqa: E402
                              move_to, new_window, settled, staff_lines, start_program, step, visible_windows,
                              window_geometry)
from x_session import check, run, wait_for, xdo, verdict  # noqa: E402

SAVE_AS = 62


def track_programs(songtool, path):
    """The program of each track in the song's dump, by track number."""
    programs = {}
    for words in (line.split() for line in run(songtool, "dump", path).splitlines() if line.startswith("track ")):
        programs[int(words[1])] = int(words[words.index("program") + 1])
    return programs


def main():
    executable, songtool = sys.argv[1], sys.argv[2]
    saved = SONGS / "wheel.mid"
    make_program_folder(executable)
    skin = Skin(PROGRAM)
    process, window = start_program()
    try:
        layout = Layout(skin, *window_geometry(window)[2:])
        view = layout.view(lower_panel=False)
        staves = staff_lines(window, view)
        if not check(bool(staves), "no staff lines found in the score view"):
            return verdict()

        step("the instrument list opened and closed")
        # Track 1's box stands left of the view, centred on its staff; its arrow is at the box's right end.
        before = visible_windows()
        click(window, view[0] - 18, staves[0][2])
        shown = new_window(before, 30)
        if not check(bool(shown), "the instrument list did not open"):
            return verdict()
        xdo("key", "Escape")
        check(bool(wait_for(lambda: shown not in visible_windows(), 30)), "Escape left the instrument list open")

        step("three wheel notches over the staves")
        x, y = view[0] + view[2] // 2, (staves[0][4] + staves[-1][0]) // 2
        move_to(window, x - 1, y)
        move_to(window, x, y)
        settled(window)
        for _ in range(3):
            xdo("click", 5)
            time.sleep(0.2)
        settled(window)

        choose_file(window, layout.toolbar[SAVE_AS], saved, saving=True)
        check(bool(wait_for(lambda: saved.exists() and saved.stat().st_size > 0, 30)), "the song was not saved")
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()

    if check(saved.exists(), "no song saved"):
        programs = track_programs(songtool, saved)
        check(programs.get(0) == 0, "the wheel over the staves gave Track 1 program %s" % programs.get(0))
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
