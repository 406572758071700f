#!/usr/bin/env python3
"""Runs BLENDIN --headless --levels LEVELS on a fresh data folder and watches its level lines
(see scripts/soak.sh)."""
import json
import subprocess
import sys
import time

MAX_LEVEL_SECONDS = 15 * 60
BASELINE_LEVEL = 100
MAX_GROWTH = 0.05


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    binary, folder, levels = sys.argv[1], sys.argv[2], int(sys.argv[3])
    start = time.time()
    game = subprocess.Popen([binary, "--headless", "--data-dir", folder, "--levels", str(levels), "--seed", "1"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    failures, seen, slowest = [], 0, (0.0, 0)
    baseline = end = None
    for text in game.stdout:
        line = json.loads(text)
        if "result" not in line:
            continue  # the summary
        seen = line["n"]
        if line["sim_s"] > MAX_LEVEL_SECONDS:
            failures.append(f"level {seen} ({line['scene']} {line['level']}) took {line['sim_s']} s of game time")
        slowest = max(slowest, (line["sim_s"], seen))
        if seen == BASELINE_LEVEL:
            baseline = rss_kb(game.pid)
        if seen == levels:
            end = rss_kb(game.pid)
        if seen % 500 == 0:
            print(f"soak: {seen} levels, {time.time() - start:.0f} s, resident {rss_kb(game.pid)} kB", flush=True)
    err = game.stderr.read()
    code = game.wait()
    if code != 0:
        failures.append(f"the game exited with {code}: {err.strip()[-500:]}")
    if seen != levels:
        failures.append(f"{seen} of {levels} levels were played")
    if baseline and end:
        growth = (end - baseline) / baseline
        print(f"soak: resident memory {baseline} kB after {BASELINE_LEVEL} levels, {end} kB at the end "
              f"({growth * 100:+.1f} %)")
        if growth > MAX_GROWTH:
            failures.append(f"resident memory grew {growth * 100:.1f} % after level {BASELINE_LEVEL} "
                            f"(at most {MAX_GROWTH * 100:.0f} %)")
    elif levels > BASELINE_LEVEL:
        failures.append("resident memory could not be read")
    else:
        print(f"soak: {levels} levels are too few to compare memory after level {BASELINE_LEVEL}")
    print(f"soak: {seen} levels in {time.time() - start:.0f} s, slowest level {slowest[1]} at {slowest[0]} s "
          f"of game time; {len(failures)} failures")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
