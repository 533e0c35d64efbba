#!/usr/bin/env python3
"""Fails when an #include breaks the project's layering (docs/DESIGN.md, "Include rules").

  scripts/check-includes.py              check src/ of this checkout
  scripts/check-includes.py --root DIR   check DIR/src
  scripts/check-includes.py --self-test  plant one violation of each rule in a scratch tree and fail
                                         unless every one is reported

Rules:
  1. src/platform/ never includes a game header.
  2. No file outside src/platform/ includes SDL (and its extensions), Box2D or SQLite.
  3. Game folders include each other only along the edges of ALLOWED below.
"""
import os
import re
import sys
import tempfile

GAME_FOLDERS = {"core", "player", "enemies", "world", "presentation", "ui", "audio", "services", "util", "game"}

# Folder -> game folders it may include, besides platform/ and itself. A key with a slash is a sub-folder
# with edges of its own on top of its parent's. Keep in step with the table in docs/DESIGN.md.
ALLOWED = {
    "util": set(),
    "audio": {"core"},
    "core": {"audio", "player", "world", "util"},
    "presentation": {"core", "player", "world", "audio", "util"},
    "player": {"core", "audio", "world", "enemies", "presentation", "util"},
    "enemies": {"core", "audio", "player", "world", "presentation", "util"},
    "world": {"core", "audio", "player", "enemies", "presentation", "util"},
    "world/tutorial": {"ui"},
    "services": {"core", "audio", "util"},
    "ui": {"core", "audio", "player", "world", "presentation", "services", "util"},
    "game": GAME_FOLDERS - {"game"},
    "main.cpp": {"game"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ENGINE_ONLY = re.compile(r"^(SDL2/|SDL[_.A-Za-z0-9]*\.h$|box2d/|sqlite3(ext)?\.h$)")


def includes_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def allowed_for(relative):
    """Game folders a file at src/<relative> may include, or None for engine files."""
    parts = relative.split("/")
    if parts[0] == "platform":
        return None
    if len(parts) == 1:
        return ALLOWED.get(parts[0], set())
    allowed = set(ALLOWED.get(parts[0], set())) | {parts[0]}
    for depth in range(2, len(parts)):
        allowed |= ALLOWED.get("/".join(parts[:depth]), set())
    return allowed


def check(root):
    problems = []
    src = os.path.join(root, "src")
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            engine = relative.startswith("platform/")
            allowed = allowed_for(relative)
            for number, kind, target in includes_of(path):
                where = "src/%s:%d: #include %s" % (relative, number, target)
                first = target.split("/")[0]
                if engine:
                    if kind == '"' and first in GAME_FOLDERS and "/" in target:
                        problems.append(where + ": src/platform/ never includes game headers")
                    continue
                if ENGINE_ONLY.match(target):
                    problems.append(where + ": game code reaches SDL, Box2D and SQLite only through src/platform/")
                    continue
                if kind == '"' and "/" in target and first in GAME_FOLDERS and first not in allowed:
                    problems.append(where + ": %s may not include %s/ (the table in docs/DESIGN.md)"
                                    % (relative.rsplit("/", 1)[0] if "/" in relative else relative, first))
    return problems


def self_test():
    plants = {
        "src/platform/core/Bad.h": '#include "core/GameManager.h"\n',
        "src/world/Bad.cpp": "#include <box2d/box2d.h>\n",
        "src/ui/Bad.cpp": "#include <SDL_mixer.h>\n",
        "src/core/Bad.cpp": "#include <sqlite3.h>\n",
        "src/enemies/Bad.cpp": '#include "ui/MenuManager.h"\n',
        "src/util/Bad.cpp": '#include "game/GameSetup.h"\n',
        # Allowed: nothing to report.
        "src/platform/core/Good.h": '#include "platform/core/Vector.h"\n#include <nlohmann/json.hpp>\n',
        "src/world/tutorial/Good.cpp": '#include "ui/TouchControls.h"\n#include "player/Grenade.h"\n',
        "src/main.cpp": '#include "game/GameSetup.h"\n#include "platform/app/Application.h"\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for relative, text in plants.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        problems = check(root)
    failed = False
    for relative in (r for r in plants if "Bad" in r):
        if not any(p.startswith(relative + ":") for p in problems):
            print("check-includes self-test: %s was not reported" % relative, file=sys.stderr)
            failed = True
    for problem in problems:
        if "Bad" not in problem.split(":")[0]:
            print("check-includes self-test: wrongly reported %s" % problem, file=sys.stderr)
            failed = True
    if not failed:
        print("check-includes self-test: every planted violation reported, nothing else")
    return 1 if failed else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if "--root" in argv:
        root = argv[argv.index("--root") + 1]
    problems = check(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print("check-includes: %d include(s) break the rules of docs/DESIGN.md" % len(problems), file=sys.stderr)
        return 1
    print("check-includes: every include keeps the rules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
