#!/usr/bin/env python3
"""Lists the functions of the libraries that no program or tool calls, and fails on one not in the known list.

Each program and tool is linked again with every library object in (whole archives), each function in a section of
its own, and the linker's garbage collection on: a function it removes from every link that holds it is unused.
Usage: unused-functions.py BUILD_DIR TARGET... [--update]; the build folder is compiled with -ffunction-sections.
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

KNOWN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "unused-functions.txt")
# Code the compiler writes into the project's objects on its own behalf: the standard library's instantiations.
FOREIGN = re.compile(r"^(std::|__gnu_cxx::|__gthread|__cxx|void std::|bool std::)")
# The image library is offered whole to callers beyond the programs and tools (its tests and benchmarks among them).
OFFERED = ("imp",)


def link_command(build, target):
    lines = subprocess.run(["ninja", "-C", build, "-t", "commands", target], capture_output=True, text=True,
                           check=True).stdout.strip().splitlines()
    command = lines[-1]
    if command.startswith(":"):
        command = command.split("&&")[1]
    return shlex.split(command.strip())


def text_sections(archive, cache):
    if archive not in cache:
        out = subprocess.run(["readelf", "-SW", archive], capture_output=True, text=True, check=True).stdout
        cache[archive] = set(re.findall(r"\]\s+\.text\.(\S+)\s", out))
    return cache[archive]


def main():
    update = "--update" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--update"]
    build, targets = os.path.abspath(args[0]), args[1:]
    cache, defined, kept, where = {}, set(), set(), {}
    with tempfile.TemporaryDirectory() as scratch:
        for target in targets:
            command = link_command(build, target)
            archives = list(dict.fromkeys(a for a in command if a.endswith(".a") and not a.startswith("/")))
            command[command.index("-o") + 1] = os.path.join(scratch, target)
            rest = [a for a in command if a not in archives]
            last_object = max(i for i, a in enumerate(rest) if a.endswith(".o"))
            command = (rest[:last_object + 1] + ["-Wl,--whole-archive"] + archives + ["-Wl,--no-whole-archive"] +
                       rest[last_object + 1:] + ["-Wl,--gc-sections", "-Wl,--print-gc-sections"])
            result = subprocess.run(command, cwd=build, capture_output=True, text=True)
            if result.returncode != 0:
                sys.exit(f"unused-functions: linking {target} failed:\n{result.stderr}")
            removed = set()
            for m in re.finditer(r"removing unused section '\.text\.(\S+)' in file '([^'(]+)", result.stderr):
                removed.add(m.group(1))
                where.setdefault(m.group(1), os.path.dirname(m.group(2)))
            held = set()
            for archive in archives:
                held |= text_sections(os.path.join(build, archive), cache)
            defined |= held
            kept |= held - removed
    mangled = sorted(defined - kept)
    names = subprocess.run(["c++filt"], input="\n".join(mangled), capture_output=True, text=True,
                           check=True).stdout.splitlines()
    unused = sorted({f"{where.get(m, '?')} | {n}" for m, n in zip(mangled, names)
                     if not FOREIGN.match(n) and where.get(m, "?") not in OFFERED})
    if update:
        with open(KNOWN, "w") as f:
            f.write("# Library functions no program or tool calls, as scripts/unused-functions.py finds them: dead code\n"
                    "# already there. Remove from here what is removed from the code; add nothing.\n")
            f.write("".join(line + "\n" for line in unused))
        return 0
    with open(KNOWN) as f:
        known = {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}
    new = [line for line in unused if line not in known]
    for line in new:
        print(f"unused function: {line}")
    gone = len(known - set(unused))
    if gone:
        print(f"unused-functions: {gone} entries of {os.path.basename(KNOWN)} are used or gone now: "
              "rerun with --update to drop them")
    return 1 if new else 0


if __name__ == "__main__":
    sys.exit(main())
