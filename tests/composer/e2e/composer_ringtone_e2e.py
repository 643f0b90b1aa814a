#!/usr/bin/env python3
"""The composer's ringtone of a range that starts late in a song, and the fade ticks across a restart, with real X
input.

composer_ringtone_e2e.py KESTRIN_EXECUTABLE

Runs in $TMPDIR with HOME and the XDG folders pointing into it (cmake/test_sandbox.sh). A song of two tracks is
opened: a quiet track turned hard left after its first beat, a loud one hard right. A range in its second half is
exported: in the ringtone the left channel stays far quieter than the right one, and is not silent. Then both fade
ticks are set, the program closes and starts again: the ticks are still set (the first click on each clears it).
"""
import struct
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support" / "e2e"))
from composer_session import (EXPORT, PROGRAM, SONGS, Layout, Skin, answer_no, choose_file,  # noqa: E402
                              click_centre, export_ringtone, log_text, make_program_folder, mark_range, new_window,
                              range_lines, settled, start_program, step, visible_windows, window_geometry)
from x_session import check, wait_for, verdict  # noqa: E402

OPEN = 61
BEATS = 48
SWITCH = 32  # the beat from which the reference track plays instead of the quiet one


def chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body


def track(events):
    """A track chunk of (delta, bytes) events, closed by its end."""
    body = b""
    for delta, data in events + [(0, b"\xff\x2f\x00")]:
        groups = [delta & 0x7F]
        delta >>= 7
        while delta:
            groups.insert(0, 0x80 | (delta & 0x7F))
            delta >>= 7
        body += bytes(groups) + data
    return chunk(b"MTrk", body)


def voice(channel, pitch, set_up, later, first, last):
    """Strings on a channel playing one note a beat (96 ticks) from beat `first` to `last`; the `later` controller
    changes follow the song's first beat."""
    timed = [(0, bytes([0xC0 | channel, 48]))] + [(0, bytes([0xB0 | channel, c, v])) for c, v in set_up]
    for beat in range(first, last):
        timed += [(beat * 96, bytes([0x90 | channel, pitch, 100])), (beat * 96 + 90, bytes([0x80 | channel, pitch, 0]))]
    timed += [(95, bytes([0xB0 | channel, c, v])) for c, v in later]
    timed.sort(key=lambda event: event[0])
    ticks = [0] + [when for when, _ in timed]
    return track([(when - before, data) for before, (when, data) in zip(ticks, timed)])


def write_song(path):
    """The quiet track, turned down and hard left after the first beat, plays the first two thirds; the reference
    track, full and centred, the last third. Neither has reverb or chorus, which spread a track over both
    channels."""
    conductor = track([(0, b"\xff\x51\x03\x07\xa1\x20")])  # 120 bpm
    dry = [(91, 0), (93, 0)]
    quiet = voice(0, 67, [(7, 127), (10, 64)] + dry, [(7, 25), (10, 0)], 0, SWITCH)
    reference = voice(1, 67, [(7, 127), (10, 64)] + dry, [], SWITCH, BEATS)
    path.write_bytes(chunk(b"MThd", struct.pack(">HHH", 1, 3, 96)) + conductor + quiet + reference)


def levels(path, start, length):
    """Root mean square of the left and the right channel of a stretch of the audio (8 kHz)."""
    data = subprocess.run(["ffmpeg", "-v", "error", "-ss", str(start), "-t", str(length), "-i", str(path), "-ac", "2",
                           "-ar", "8000", "-f", "s16le", "-"], check=True, capture_output=True).stdout
    samples = struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 4 * 4])
    return [(sum(s * s for s in samples[c::2]) / max(1, len(samples) // 2)) ** 0.5 for c in (0, 1)]


def toggle_fades(window, layout, word):
    """Clicks the fade-in, then the fade-out tick; answers whether the log says each became `word`."""
    ok = True
    for rect, name in ((layout.fade_in, "Fade in"), (layout.fade_out, "Fade out")):
        line = "%s %s" % (name, word)
        seen = log_text().count(line)
        click_centre(window, rect)
        ok = check(bool(wait_for(lambda: log_text().count(line) > seen, 60)), "no '%s'" % line) and ok
    return ok


def close(process, window, layout):
    """The caption's close button; a save question, should one come, is answered No."""
    before = visible_windows()
    click_centre(window, layout.close)
    wait_for(lambda: process.poll() is not None or new_window(before, 0), 30)
    if process.poll() is None:
        answer_no(before)
    return check(bool(wait_for(lambda: process.poll() is not None, 60)), "the composer did not end")


def main():
    executable = sys.argv[1]
    song, ringtone = SONGS / "levels.mid", EXPORT / "levels.m4r"
    make_program_folder(executable)
    write_song(song)
    skin = Skin(PROGRAM)
    process, window = start_program()
    try:
        layout = Layout(skin, *window_geometry(window)[2:])

        step("a range after the set-up")
        opened = len(range_lines())
        choose_file(window, layout.toolbar[OPEN], song, saving=False)
        check(bool(wait_for(lambda: len(range_lines()) > opened, 40)), "the song was not opened")
        start, end, shown = mark_range(window, layout, 50, 90)
        check(start >= 10 and shown >= 8, "range %d s to %d s marked, %d s long" % (start, end, shown))
        export_ringtone(window, layout, ringtone, "levels")

        step("fade ticks")
        click_centre(window, layout.lower_toggle)
        settled(window)
        toggle_fades(window, layout, "check")
        close(process, window, layout)

        step("restart")
        process, window = start_program()
        layout = Layout(skin, *window_geometry(window)[2:])
        click_centre(window, layout.lower_toggle)
        settled(window)
        # Still set: the first click clears each.
        check(toggle_fades(window, layout, "uncheck"), "the fade ticks were not kept across the restart")
        close(process, window, layout)
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()

    if check(ringtone.exists(), "no ringtone " + ringtone.name):
        # The ringtone starts with the quiet track alone, until the song's beat SWITCH; the reference track follows.
        switch = SWITCH * 0.5 - start
        quiet, full = levels(ringtone, 0.3, switch - 1.3), levels(ringtone, switch + 1.0, 3.0)
        print("ringtone levels (left, right): quiet track %s, reference track %s" % (quiet, full))
        # Turned down to 25 of 127 and hard left before the range, it stays so: far quieter than the reference
        # track, though not silent, and further left than the same note centred.
        check(full[0] * 0.005 < sum(quiet) / 2 < sum(full) / 2 * 0.2, "the quiet track is not quiet: %s against %s" %
              (quiet, full))
        check(quiet[1] > 0 and full[1] > 0 and quiet[0] / quiet[1] > 1.4 * full[0] / full[1],
              "the quiet track is not on the left: %s, the reference %s" % (quiet, full))
    check("Program end!" in log_text(), "the log has no 'Program end!'")
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
