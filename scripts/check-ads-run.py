#!/usr/bin/env python3
"""Plays `blendin --headless --levels N` and checks its analytics files against its level lines.

Every finished level line has its progression events in order (a Start, then Complete for a won
level or Fail for a lost one, with the same level label), and every level whose coins were doubled
has, between its end and the next level's start, a rewarded impression for "GamePlay_DoubleCoins"
and its revenue record in the metrics and attribution files.

usage: scripts/check-ads-run.py [--blendin PATH] [--levels N] [--seed N] [-- EXTRA BLENDIN ARGS]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def check(levels, metrics, attribution):
    problems = []
    progression = []
    for m in metrics:
        if m.get("name") == "GameData":
            p = json.loads(m["params"]).get("Progression", {})
            for label, what in p.items():
                progression.append((m["t"], label, what))
    starts = [(t, label) for t, label, what in progression if what == "Start"]
    ends = [(t, label, what) for t, label, what in progression if what in ("Complete", "Fail")]
    if len(ends) < len(levels):
        problems.append(f"{len(levels)} level lines but {len(ends)} Complete/Fail events")
    for i, level in enumerate(levels):
        if i >= len(ends):
            break
        t_end, label, what = ends[i]
        expected = "Complete" if level["result"] == "won" else "Fail"
        if what != expected:
            problems.append(f"level {level['n']} ({level['result']}): progression says {label} {what}")
        before = [s for s in starts if s[0] <= t_end]
        if not before or before[-1][1] != label:
            problems.append(f"level {level['n']}: no Start of {label} before its {what}")
        if not level["doubled"]:
            continue
        t_next = next((t for t, _ in starts if t > t_end), float("inf"))
        window = [m for m in metrics if t_end <= m["t"] < t_next]
        impressions = [m for m in window if m.get("name") == "Placements" and
                       json.loads(m["params"]) in ({"Rewarded": "GamePlay_DoubleCoins"},
                                                   {"RewardedInt": "GamePlay_DoubleCoins"})]
        revenue = [m for m in window if m.get("call") == "report_ad_revenue" and
                   m.get("placement") == "gameplay_doublecoins"]
        tracked = [a for a in attribution if t_end <= a["t"] < t_next and a.get("revenue", 0) > 0 and
                   any(abs(a["t"] - r["t"]) < 1e-6 for r in revenue)]
        if not impressions:
            problems.append(f"level {level['n']} doubled without a rewarded impression for GamePlay_DoubleCoins")
        if not revenue:
            problems.append(f"level {level['n']} doubled without a revenue record for gameplay_doublecoins")
        if not tracked:
            problems.append(f"level {level['n']} doubled without an attribution revenue record")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--blendin", default=os.path.join(here, "..", "build", "dev", "app", "blendin"))
    ap.add_argument("--levels", type=int, default=20)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("extra", nargs="*")
    a = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="blendin-ads-") as data:
        run = subprocess.run([a.blendin, "--headless", "--levels", str(a.levels), "--seed", str(a.seed),
                              "--data-dir", data] + a.extra, capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stderr, file=sys.stderr)
            return run.returncode
        lines = [json.loads(line) for line in run.stdout.splitlines() if line.strip()]
        levels = [l for l in lines if "n" in l]
        metrics = read_lines(os.path.join(data, "analytics", "metrics.jsonl"))
        attribution = read_lines(os.path.join(data, "analytics", "attribution.jsonl"))
        problems = check(levels, metrics, attribution)
    doubled = sum(1 for l in levels if l["doubled"])
    print(f"{len(levels)} levels, {doubled} doubled, {len(problems)} problems")
    for p in problems:
        print("  " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
