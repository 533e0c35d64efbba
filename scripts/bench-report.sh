#!/usr/bin/env bash
# Measures every speed goal of the game in one run and prints one table: figure, value, goal, met.
#   scripts/bench-report.sh                    build the release benchmarks and the game as needed, measure
#   LASTEVAC_BENCH_NO_BUILD=1                  measure what is built; missing programs show as such
#   LASTEVAC_BENCH_BUILD=DIR                   build folder to use (default build/release)
#   LASTEVAC_BENCH_LEVEL_FRAMES=3600           frames of each level's headless run (1/60 s each)
#   LASTEVAC_BENCH_PEER_FRAMES=1200            measured frames of each peer-scene run
#   LASTEVAC_BENCH_WINDOW_FRAMES=3600          frames of level 30 played by the bot in a window (its peak resident)
# A program that is missing or fails gives its rows as "not available"; the report goes on.
# Peak resident sizes are the process's largest resident set, as /usr/bin/time -f %M prints it.
set -uo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
build="${LASTEVAC_BENCH_BUILD:-build/release}"
level_frames="${LASTEVAC_BENCH_LEVEL_FRAMES:-3600}"
peer_frames="${LASTEVAC_BENCH_PEER_FRAMES:-1200}"
window_frames="${LASTEVAC_BENCH_WINDOW_FRAMES:-3600}"
if [ "${1:-}" = "--in-display" ]; then
  out="$2" # a second copy of this script, started inside the X server, adds to the first one's results
else
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi

say() { echo "bench-report: $*" >&2; }

program() { # the path of a program of the build, or nothing
  for candidate in "$build/bench/$1" "$build/$1"; do
    if [ -x "$candidate" ]; then
      echo "$candidate"
      return
    fi
  done
}

# Google Benchmark programs write JSON beside their status.
run_gbench() { # name
  local name="$1" exe
  exe="$(program "$name")"
  if [ -z "$exe" ]; then
    echo "missing" >"$out/$name.status"
    return
  fi
  say "running $name"
  if timeout 1200 "$exe" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.txt" 2>"$out/$name.err"; then
    echo "ok" >"$out/$name.status"
  else
    echo "failed (exit $?)" >"$out/$name.status"
  fi
}

# From starting the game to the first frame of the home screen, five runs: in a window, to the moment the
# game logs that frame on screen (its log stamps are milliseconds of the day); headless, to the exit after
# it. A window's runs also note the time to the exit (SDL drains the audio device for two buffers there).
startup() { # file [game options...]
  local file="$1" exe data
  shift
  exe="$(program lastevac)"
  [ -z "$exe" ] && return
  data="$(mktemp -d)"
  for _ in 1 2 3 4 5; do
    local start end line shown
    start=$(date +%s%N)
    if timeout 60 "$exe" --scene Game --frames 1 --data-dir "$data" "$@" >/dev/null 2>"$out/startup.err"; then
      end=$(date +%s%N)
      line="$(grep -m1 "first frame on screen" "$out/startup.err" || true)"
      if [ -n "$line" ]; then
        shown=$(date -d "$(date -d "@$((start / 1000000000))" +%F) ${line:1:12}" +%s%N)
        [ "$shown" -lt "$start" ] && shown=$((shown + 86400000000000)) # past midnight
        echo $(((shown - start) / 1000)) >>"$out/$file"
        echo $(((end - start) / 1000)) >>"$out/${file%.txt}_exit.txt"
      else
        echo $(((end - start) / 1000)) >>"$out/$file"
      fi
    else
      echo "failed" >>"$out/$file"
    fi
  done
  rm -rf "$data"
}

# The peak resident size of a command, in kilobytes, into a file ("failed" when it fails).
peak_resident() { # file command...
  local file="$1"
  shift
  if [ ! -x /usr/bin/time ]; then
    echo "no /usr/bin/time" >"$out/$file"
    return 0
  fi
  /usr/bin/time -f %M -o "$out/$file.tmp" "$@"
  local code=$?
  if [ "$code" = 0 ]; then tail -n 1 "$out/$file.tmp" >"$out/$file"; else echo "failed (exit $code)" >"$out/$file"; fi
  rm -f "$out/$file.tmp"
  return "$code"
}

# Drawing and the window's start-up need a display: a real X server in memory.
windowed() {
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  run_gbench bench_render
  startup startup_window.txt
  SDL_RENDER_DRIVER=software startup startup_window_software.txt
  local exe data
  exe="$(program lastevac)"
  if [ -n "$exe" ]; then
    say "playing level 30 in a window for $window_frames frames"
    data="$(mktemp -d)"
    peak_resident window_rss.txt timeout 1200 "$exe" --bot --level 30 --frames "$window_frames" --seed 1 \
      --data-dir "$data" >/dev/null 2>"$out/window_rss.err"
    rm -rf "$data"
    # The same with SDL's software renderer, which loads no GL driver (under Xvfb that driver is Mesa's
    # CPU one, tens of megabytes of code of its own).
    data="$(mktemp -d)"
    SDL_RENDER_DRIVER=software peak_resident window_software_rss.txt timeout 1200 "$exe" --bot --level 30 \
      --frames "$window_frames" --seed 1 --data-dir "$data" >/dev/null 2>"$out/window_software_rss.err"
    rm -rf "$data"
  fi
}
if [ "${1:-}" = "--in-display" ]; then
  windowed
  exit 0
fi

if [ "${LASTEVAC_BENCH_NO_BUILD:-0}" != "1" ]; then
  targets=(lastevac)
  for src in bench/*.cpp; do targets+=("bench_$(basename "$src" .cpp)"); done
  say "building ${targets[*]} in $build"
  if [ ! -f "$build/build.ninja" ] && [ "$build" = "build/release" ]; then
    cmake --preset release >/dev/null || say "cannot configure the release preset"
  fi
  # Each target alone, so one that does not build leaves the others measurable.
  if ! cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >"$out/build.log" 2>&1; then
    for target in "${targets[@]}"; do
      cmake --build "$build" -j "$(nproc)" --target "$target" >>"$out/build.log" 2>&1 ||
        say "$target does not build (see the build output); its figures are not available"
    done
  fi
fi

for name in bench_engine bench_prefs bench_physics bench_level_frame bench_sprite_bake bench_audio_synth; do
  run_gbench "$name"
done
# Allocation counters print RESULT lines of their own.
for exe in "$build"/bench/bench_*alloc*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  say "running $name"
  if timeout 1200 "$exe" >"$out/$name.txt" 2>"$out/$name.err"; then
    echo "ok" >"$out/$name.status"
  else
    echo "failed (exit $?)" >"$out/$name.status"
  fi
done
startup startup_headless.txt --headless

if [ -n "${DISPLAY:-}" ]; then
  windowed
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" bash "$self" --in-display "$out"
else
  echo "no display and no xvfb-run" >"$out/bench_render.status"
fi

# Peer scene: ours on the engine against the same scene straight on Box2D.
for n in 200 1000; do
  for name in bench_peer_scene bench_peer_scene_box2d; do
    exe="$(program "$name")"
    if [ -z "$exe" ]; then
      echo "missing" >"$out/$name.$n.txt"
      continue
    fi
    say "running $name $n $peer_frames"
    timeout 1200 "$exe" "$n" "$peer_frames" >"$out/$name.$n.txt" 2>/dev/null || echo "failed (exit $?)" >>"$out/$name.$n.txt"
  done
done

# Headless simulation speed of each level, played by the bot.
game="$(program lastevac)"
if [ -n "$game" ]; then
  data="$(mktemp -d)"
  for file in resources/Levels/Level\ *.json; do
    level="${file##*Level }"
    level="${level%.json}"
    say "playing level $level headless for $level_frames frames"
    start=$(date +%s%N)
    peak_resident "level.$level.rss" timeout 1200 "$game" --headless --bot --level "$level" \
      --frames "$level_frames" --report --seed 1 --data-dir "$data" >"$out/level.$level.json" 2>"$out/level.$level.err"
    code=$?
    end=$(date +%s%N)
    echo "$code $(((end - start) / 1000))" >"$out/level.$level.time"
  done
  rm -rf "$data"
fi

python3 - "$out" "$level_frames" <<'EOF'
import json, os, re, statistics, sys

out, level_frames = sys.argv[1], int(sys.argv[2])
rows = []

def row(figure, value, goal, status):
    rows.append((figure, value, goal, status))

def status_of(name):
    path = os.path.join(out, name + ".status")
    return open(path).read().strip() if os.path.exists(path) else "missing"

def gbench(name):
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return None
    try:
        return json.load(open(path)).get("benchmarks", [])
    except ValueError:
        return None

UNIT = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
OPTION = re.compile(r"^(real_time|manual_time|process_time|(min_time|min_warmup_time|iterations|repeats|threads):.*)$")

def plain_name(name):
    """A benchmark's name without the options Google Benchmark appends (/real_time, /min_time:3.000)."""
    return "/".join(part for part in name.split("/") if not OPTION.match(part))

def micros(name, run, aggregate="median"):
    """Real time of one benchmark in microseconds: its median over repetitions, else its one run."""
    entries = gbench(name) or []
    chosen = None
    for b in entries:
        if plain_name(b.get("run_name", b["name"])) != run:
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == aggregate:
            chosen = b
            break
        if b.get("run_type", "iteration") == "iteration" and chosen is None:
            chosen = b
    if chosen is None:
        return None
    return chosen["real_time"] * UNIT[chosen.get("time_unit", "ns")]

def why(name):
    s = status_of(name)
    return "not available (" + ("program missing" if s == "missing" else s) + ")"

def fmt_us(v):
    if v >= 1000:
        return "%.2f ms" % (v / 1000)
    return "%.2f µs" % v

def below(figure, name, run, limit_us, goal):
    v = micros(name, run)
    if v is None:
        row(figure, "—", goal, why(name) if status_of(name) != "ok" else "not available (no figure)")
    else:
        row(figure, fmt_us(v), goal, "met" if v < limit_us else "not met")

below("Engine frame, 1,000 objects with an empty Update", "bench_engine", "BM_FrameWithEmptyUpdates/1000", 20, "< 20 µs")
below("Resuming 10,000 waiting routines in one frame", "bench_engine", "BM_ResumeWaitingRoutines/10000", 1000, "< 1 ms")
below("PlayerPrefs::SetInt, median", "bench_prefs", "BM_SetInt", 50, "< 50 µs")

ours, direct = micros("bench_physics", "BM_Raycast100_Physics2D"), micros("bench_physics", "BM_Raycast100_Box2D")
if ours is None or direct is None or direct <= 0:
    row("Ray cast of 100 units among 1,000 colliders, ours / Box2D", "—", "≤ 1.3×", why("bench_physics"))
else:
    ratio = ours / direct
    row("Ray cast of 100 units among 1,000 colliders, ours / Box2D",
        "%.2f× (%s / %s)" % (ratio, fmt_us(ours), fmt_us(direct)), "≤ 1.3×", "met" if ratio <= 1.3 else "not met")
below("Overlap circle among 1,000 colliders, median", "bench_physics", "BM_OverlapCircle", 2, "< 2 µs")
below("Trigger pass, 300 triggers among 1,000 colliders, 5 cm a step", "bench_physics", "BM_TriggerStep300/5", 500, "< 0.5 ms")
below("Trigger pass, 300 triggers among 1,000 colliders, 25 cm a step", "bench_physics", "BM_TriggerStep300/25", 500, "< 0.5 ms")
below("Level frame: 300 enemies, 200 projectiles, 300 effects", "bench_level_frame", "BM_BusyLevelFrame", 500.001, "≤ 0.5 ms")
below("2,000 sprites + 200 labels, software window under Xvfb", "bench_render", "SoftwareWindowFrame/1", 2000.001, "≤ 2 ms")

bake, sound = micros("bench_sprite_bake", "BakeAllSprites/0"), micros("bench_audio_synth", "BM_LoadAllUntilEveryClipIsReady")
if bake is None or sound is None:
    missing = "bench_sprite_bake" if bake is None else "bench_audio_synth"
    row("Baking every sprite + every sound ready", "—", "< 150 ms", why(missing))
else:
    total = bake + sound
    row("Baking every sprite + every sound ready",
        "%s (%s + %s)" % (fmt_us(total), fmt_us(bake), fmt_us(sound)), "< 150 ms", "met" if total < 150000 else "not met")

for file, figure, limit in (("startup_headless.txt", "Start-up to the first home-screen frame, headless", 50),
                            ("startup_window.txt", "Start-up to the first home-screen frame, window under Xvfb", 150),
                            ("startup_window_software.txt", "  the same with SDL_RENDER_DRIVER=software", 150)):
    path = os.path.join(out, file)
    runs = open(path).read().split() if os.path.exists(path) else []
    times = [int(r) for r in runs if r.isdigit()]
    goal = "≤ %d ms" % limit
    if not times:
        row(figure, "—", goal, "not available (%s)" % ("the game failed" if runs else "not run"))
    elif len(times) != len(runs):
        row(figure, "%s (median of %d)" % (fmt_us(statistics.median(times)), len(times)), goal,
            "%d of %d runs failed" % (len(runs) - len(times), len(runs)))
    else:
        median = statistics.median(times)
        row(figure, "%s (median of %d)" % (fmt_us(median), len(times)), goal,
            "met" if median <= limit * 1000 else "not met")

path = os.path.join(out, "startup_window_exit.txt")
exits = [int(r) for r in open(path).read().split() if r.isdigit()] if os.path.exists(path) else []
if exits:
    row("  the same, to the process's exit after that frame", "%s (median of %d)" % (fmt_us(statistics.median(exits)), len(exits)),
        "—", "for information")

def resident(file, figure, limit_mb):
    path = os.path.join(out, file)
    text = open(path).read().strip() if os.path.exists(path) else ""
    goal = "≤ %d MB" % limit_mb if limit_mb else "—"
    if not text.isdigit():
        row(figure, "—", goal, "not available (%s)" % (text or "not run"))
    else:
        mb = int(text) / 1024.0
        verdict = ("met" if mb <= limit_mb else "not met") if limit_mb else "for information"
        row(figure, "%.1f MB" % mb, goal, verdict)

# The goal is the software renderer's: under Xvfb the GL driver is Mesa's CPU one, whose compiler
# libraries alone map more than the goal, so that row is kept for information.
resident("window_software_rss.txt", "Peak resident, level 30 played by the bot in a window (SDL_RENDER_DRIVER=software)", 64)
resident("window_rss.txt", "  the same with the GL renderer (Mesa's CPU driver under Xvfb)", None)
resident("level.30.rss", "Peak resident, headless level 30 with the bot", 40)

def peer(name, n):
    path = os.path.join(out, "%s.%d.txt" % (name, n))
    text = open(path).read() if os.path.exists(path) else "missing"
    m = re.search(r"^RESULT (.*)$", text, re.M)
    if not m:
        return None, ("program missing" if text.strip() == "missing" else "no RESULT line")
    return dict(kv.split("=", 1) for kv in m.group(1).split()), None

for n in (200, 1000):
    ours, err = peer("bench_peer_scene", n)
    direct, err2 = peer("bench_peer_scene_box2d", n)
    figure = "Peer scene N=%d, mean frame ours / Box2D" % n
    if ours is None or direct is None:
        row(figure, "—", "≤ 1.5×", "not available (%s)" % (err or err2))
    else:
        a, b = float(ours["mean_frame_us"]), float(direct["mean_frame_us"])
        ratio = a / b if b > 0 else float("inf")
        row(figure, "%.2f× (%.1f µs / %.1f µs)" % (ratio, a, b), "≤ 1.5×", "met" if ratio <= 1.5 else "not met")
    figure = "Peer scene N=%d, slowest 1 %% / median frame (ours)" % n
    if ours is None:
        row(figure, "—", "≤ 1.5×", "not available (%s)" % err)
    else:
        p99, median = float(ours["p99_frame_us"]), float(ours["median_frame_us"])
        ratio = p99 / median if median > 0 else float("inf")
        limit = 1.3 if n == 200 else 1.5
        row(figure, "%.2f× (%.1f µs / %.1f µs)" % (ratio, p99, median), "≤ %.1f×" % limit,
            "met" if ratio <= limit else "not met")

# Allocations: one RESULT line per counted scene, with its allocations per frame.
alloc_names = sorted(f[:-7] for f in os.listdir(out) if f.endswith(".status") and "alloc" in f)
scenes = []
for name in alloc_names:
    path = os.path.join(out, name + ".txt")
    for line in (open(path).read().splitlines() if os.path.exists(path) else []):
        if line.startswith("RESULT ") and "per_frame=" in line:
            scenes.append(dict(kv.split("=", 1) for kv in line[7:].split() if "=" in kv))
if not scenes:
    problem = status_of(alloc_names[0]) if alloc_names else "missing"
    row("Heap allocations per steady-state level frame", "—", "0",
        "not available (%s)" % ("program missing" if problem == "missing" else
                                "no RESULT line" if problem == "ok" else problem))
for scene in scenes:
    per_frame = float(scene.get("per_frame", "nan"))
    row("Heap allocations per steady-state frame, scene %s" % scene.get("scene", "?"),
        "%.2f (%s over %s frames)" % (per_frame, scene.get("allocations", "?"), scene.get("frames", "?")), "0",
        "met" if per_frame == 0 else "not met")

levels = sorted((int(f.split(".")[1]) for f in os.listdir(out) if f.startswith("level.") and f.endswith(".time")))
if not levels:
    row("Headless simulation speed of each level (bot)", "—", "none named", "not available (game missing)")
level_rows = []
for level in levels:
    code, micros_spent = open(os.path.join(out, "level.%d.time" % level)).read().split()
    err = open(os.path.join(out, "level.%d.err" % level), errors="replace").read()
    figure = "Level %d headless, %d frames, bot playing" % (level, level_frames)
    seconds = int(micros_spent) / 1e6
    speed = (level_frames / 60.0) / seconds if seconds > 0 else 0
    value = "%.0f× real time" % speed
    try:
        report = json.loads(open(os.path.join(out, "level.%d.json" % level)).read().strip().splitlines()[-1])
        value += " (%s)" % report.get("outcome", "?")
    except (ValueError, IndexError):
        pass
    if code != "0":
        level_rows.append((figure, "—", "≥ 500×", "not available (the game exited with %s)" % code))
    elif "bot is not available" in err:
        level_rows.append((figure, value, "≥ 500×", "not available (no bot: the level idles)"))
    else:
        level_rows.append((figure, value, "≥ 500×", "met" if speed >= 500 else "not met"))
# Thirty rows that all fail the same way say it once.
failures = {r[3] for r in level_rows if r[1] == "—"}
if level_rows and len(failures) == 1 and all(r[1] == "—" for r in level_rows):
    row("Levels %d–%d headless, %d frames, bot playing" % (levels[0], levels[-1], level_frames), "—",
        "≥ 500×", failures.pop())
else:
    rows.extend(level_rows)

widths = [max(len(r[i]) for r in rows + [("figure", "value", "goal", "met")]) for i in range(4)]
line = "  ".join("%-" + str(w) + "s" for w in widths)
print(line % ("figure", "value", "goal", "met"))
print(line % tuple("-" * w for w in widths))
for r in rows:
    print(line % r)
EOF
