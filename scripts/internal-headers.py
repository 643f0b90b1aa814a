#!/usr/bin/env python3
"""Fails on a public header that only its own library uses: such a header must start "// Internal: ".
A header is public when a file of another library or a tool includes it, or when a public header of its own
library does (the includer's users need it too). Tests, fuzz targets and benchmarks see internal headers as well
(kestrin_see_internal_headers), so their includes do not make a header public. --mark rewrites the first line of
each header found so."""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
check_includes = __import__('check-includes')

INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
MARK = '// Internal: '
WHITE_BOX = ('tests', 'fuzz', 'bench')


def spelled_path(spelled, folders):
    """The repository path of an include spelling ("kernel/cstring.h" -> "platform/kernel/cstring.h")."""
    folder = check_includes.owner(spelled, folders)
    if folder is None:
        return None
    spelling = folder[len('platform/'):] if folder.startswith('platform/') else folder
    return folder + spelled[len(spelling):]


def includes_of(path, folders):
    found = []
    for line in open(os.path.join(ROOT, path), errors='replace'):
        m = INCLUDE.match(line.strip())
        if m:
            local = os.path.normpath(os.path.join(os.path.dirname(path), m.group(1)))
            found.append(local if os.path.exists(os.path.join(ROOT, local)) else spelled_path(m.group(1), folders))
    return [f for f in found if f]


def library_of(path, folders):
    """The library a file is built into, or None for a file of a program's or tool's own folder (e.g. composer/main)."""
    folder = os.path.dirname(path)
    while folder and not os.path.exists(os.path.join(ROOT, folder, 'CMakeLists.txt')):
        folder = os.path.dirname(folder)
    return folder if folder in folders else None


def is_internal(path):
    with open(os.path.join(ROOT, path), errors='replace') as f:
        return f.readline().startswith(MARK)


def needless_public(folders):
    files = subprocess.check_output(['git', 'ls-files', '*.h', '*.cpp', '*.c'], cwd=ROOT, text=True).split()
    headers = {f for f in files if f.endswith('.h') and check_includes.owner(f, folders)
               and f.split('/', 1)[0] not in check_includes.LEAVES}
    included = {f: includes_of(f, folders) for f in files}
    public = set()
    for path, targets in included.items():
        if path.split('/', 1)[0] in WHITE_BOX:
            continue
        mine = library_of(path, folders)
        for target in targets:
            if target in headers and check_includes.owner(target, folders) != mine:
                public.add(target)
    todo = list(public)
    while todo:  # what a public header includes from its own library is public too
        for target in included.get(todo.pop(), []):
            if target in headers and target not in public:
                public.add(target)
                todo.append(target)
    return sorted(h for h in headers - public if not is_internal(h))


def mark(path):
    full = os.path.join(ROOT, path)
    lines = open(full).read().split('\n')
    first = lines[0][3:] if lines[0].startswith('// ') else lines[0]
    lines[0] = MARK + first[0].lower() + first[1:] if first[:1].isupper() and not first[1:2].isupper() else MARK + first
    open(full, 'w').write('\n'.join(lines))


def main():
    folders = check_includes.read_map()
    found = needless_public(folders)
    if '--mark' in sys.argv:
        for path in found:
            mark(path)
        print(f'internal-headers.py: marked {len(found)} headers internal')
        return 0
    for path in found:
        print(f'{path}: only its own library includes it; start its first line with "{MARK}"')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
