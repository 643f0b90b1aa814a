#!/usr/bin/env python3
"""The converter killed while it converts, and started again: what the killed run left (its folders, its preview
waves in the cache folder's, the part-written output in the export folder) and the clip-info files of media deleted
meanwhile are gone at start; files of media that are still there stay.

converter_restart_e2e.py TONWICK_EXECUTABLE

Runs in the sandbox of cmake/test_sandbox.sh, as converter_e2e.py does, whose helpers it uses.
"""
import os
import sys
import time
from pathlib import Path

import converter_e2e as c
from converter_batch_e2e import tone
from x_session import check, wait_for, verdict

PRIVATE = Path(os.environ["XDG_RUNTIME_DIR"]) / "kestrin"
CACHE = Path(os.environ["HOME"]) / ".cache" / "kestrin"
CLIP_INFO = PRIVATE / "clipinfo"


def main():
    executable = sys.argv[1]
    media = c.MEDIA
    media.mkdir(parents=True)
    kept = tone(media / "kept song.mp3", 440, 5, "-c:a", "libmp3lame")
    deleted = tone(media / "deleted song.mp3", 550, 5, "-c:a", "libmp3lame")
    long_row = tone(media / "long.flac", 300, 600)
    c.make_program_folder(executable, 0)

    process, window = c.start_program()
    killed = PRIVATE / ("run-%d" % process.pid)
    killed_scratch = CACHE / killed.name
    try:
        for path in (kept, deleted, long_row):
            c.add_file(window, path)
            check(bool(c.clip_info_file(path)), "%s: no clip-info file records it" % path.name)
        clip_infos = {path: c.clip_info_file(path) for path in (kept, deleted, long_row)}
        waves = sorted(p.name for p in killed_scratch.glob("*.wav"))
        check(len(waves) == 2, "the first run's preview waves: %s" % waves)
        # Killed while the long row converts.
        c.click_centre(window, c.CONVERT_BUTTON)
        check(bool(wait_for(lambda: list(c.EXPORT.glob(".tonwick-part*")), 30)),
              "the conversion did not start")
        time.sleep(2)
    finally:
        process.kill()
        process.wait()
    check(killed.exists() and killed_scratch.exists(), "the killed run left no folder behind: nothing to clean up")
    parts = list(c.EXPORT.glob(".tonwick-part*"))
    check(bool(parts), "the killed run left no part-written output: nothing to clean up")
    deleted.unlink()
    # An older run's file records no media path: its media may be anywhere, so it stays.
    older = CLIP_INFO / "older.mp3.mervaneclipinfo"
    older.write_text("[mervane]\r\ntime1=10.000000\r\ntime2=50.000000\r\n")

    process, window = c.start_program()
    try:
        for root, folder in ((PRIVATE, killed), (CACHE, killed_scratch)):
            check(not folder.exists() and not (root / (folder.name + ".lock")).exists(),
                  "the killed run's folder is still there: %s" % sorted(p.name for p in root.iterdir()))
        check(not any(p.exists() for p in parts), "the killed run's part-written output is still there")
        check(clip_infos[deleted] and not clip_infos[deleted].exists(),
              "the clip-info file of the deleted media is still there")
        for path in (clip_infos[kept], clip_infos[long_row], older):
            check(path and path.exists(), "%s was removed" % path)
        check(process.poll() is None, "the converter died")
    finally:
        process.kill()
        process.wait()
    print(c.log_text()[-20000:])
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
