"""What the end-to-end tests share: checks that collect failures, program runs, xdotool and waiting."""
import os
import re
import subprocess
import sys
import time
from pathlib import Path

failures = []
# The files the programs under test print to: a sanitizer report in one fails the run (verdict).
program_outputs = []
SANITIZER_REPORT = re.compile(r"runtime error: |ERROR: [A-Za-z]+Sanitizer")


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED:", message, flush=True)
        keep_failure_shot(len(failures))
    return condition


def keep_failure_shot(number):
    """With KESTRIN_E2E_SHOTS set to a folder, the whole screen at a failed check goes there, named after the
    script and the failure's number (composer_e2e-failure-1.png): the end-to-end tests may share the folder."""
    folder = os.environ.get("KESTRIN_E2E_SHOTS")
    if not folder or "DISPLAY" not in os.environ:
        return
    Path(folder).mkdir(parents=True, exist_ok=True)
    shot = Path(folder) / ("%s-failure-%d.png" % (Path(sys.argv[0]).stem, number))
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "x11grab", "-draw_mouse", "1", "-i", os.environ["DISPLAY"],
                    "-frames:v", "1", str(shot)], capture_output=True)


def watch_output(path):
    """Has verdict() look for sanitizer reports in a program's output file."""
    if path not in program_outputs:
        program_outputs.append(path)


def verdict():
    """The run's exit status, said in one line: 1 when any check failed."""
    for path in program_outputs:
        text = Path(path).read_text(errors="replace") if Path(path).exists() else ""
        report = SANITIZER_REPORT.search(text)
        check(not report, "a sanitizer report in %s:\n%s" % (path, text[report.start():][:4000] if report else ""))
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


def run(*command):
    return subprocess.run([str(c) for c in command], check=True, capture_output=True, text=True).stdout


def xdo(*args):
    return subprocess.run(["xdotool", *[str(a) for a in args]], capture_output=True, text=True).stdout.strip()


def wait_for(condition, seconds=20.0, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


def log_text(name):
    """The program's log in the documents folder, or "" before it exists."""
    log = Path(os.environ["XDG_DOCUMENTS_DIR"]) / "quaverly" / name
    return log.read_text(errors="replace") if log.exists() else ""


def start_window_manager(folder):
    """Starts openbox on the display, its output in folder; the running manager, once it has taken the screen."""
    log = open(Path(folder) / "openbox-output.txt", "ab")
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT)
    running = wait_for(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                             capture_output=True, text=True).stdout, 20)
    if not running:
        manager.kill()
        print((Path(folder) / "openbox-output.txt").read_text(errors="replace"))
        raise SystemExit("openbox did not start")
    return manager
