#!/usr/bin/env python3
"""Checks a data folder after the game was killed: the store is whole, every document is readable
by the game, and no progress the run reported is missing.

  kill_check.py snapshot DIR            prints the progress on disk as one JSON line
  kill_check.py check DIR BEFORE LINES  BEFORE: a snapshot taken before the run;
                                        LINES: the run's stdout (its level lines)
Exits 0 when every check holds, 1 with one line per failure otherwise."""
import json
import sqlite3
import sys

# Roster index -> price in coins, for the characters bought with coins (MainMenu.json).
PRICES = {2: 150, 4: 300, 6: 500, 8: 750, 10: 1000}


def read_store(folder):
    db = sqlite3.connect(f"file:{folder}/prefs.db?mode=ro", uri=True)
    try:
        integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()
    return integrity, rows


def doc(rows, key):
    v = rows.get(key)
    return json.loads(v) if isinstance(v, str) else None


def progress(rows):
    game = doc(rows, "GameData_PrefsKey") or {}
    chars = doc(rows, "CharactersData_PrefsKey") or {}
    monsters = doc(rows, "MonsterData_PrefsKey") or {}
    owned = [i for i, c in enumerate(chars.get("AllCharacter", [])) if c.get("Unlocked")]
    return {
        "coins": game.get("Coins", 0),
        "wealth": game.get("Coins", 0) + sum(PRICES.get(i, 0) for i in owned),
        "owned": owned,
        "won": rows.get("rateUs", 0) if isinstance(rows.get("rateUs", 0), int) else 0,
        "ended": rows.get("Gamelaunchid", 0) if isinstance(rows.get("Gamelaunchid", 0), int) else 0,
        "monster_progress": sum(m.get("UnlockingPercentage", 0) for m in monsters.get("AllMonsters", [])),
    }


def main():
    mode, folder = sys.argv[1], sys.argv[2]
    integrity, rows = read_store(folder)
    if mode == "snapshot":
        print(json.dumps(progress(rows)))
        return 0
    before = json.loads(open(sys.argv[3]).read() or "{}")
    lines = []
    for text in open(sys.argv[4], errors="replace").read().splitlines():
        try:
            line = json.loads(text)
        except ValueError:
            continue  # the line the kill cut short
        if "result" in line:
            lines.append(line)
    now = progress(rows)
    failures = []
    if integrity != "ok":
        failures.append(f"integrity_check: {integrity}")
    aside = [k for k in rows if ".unreadable" in k]
    if aside:
        failures.append(f"documents kept aside as unreadable: {aside}")
    for key in ("GameData_PrefsKey", "CharactersData_PrefsKey", "MonsterData_PrefsKey"):
        if key in rows:
            try:
                if not isinstance(json.loads(rows[key]), dict):
                    failures.append(f"{key} is not a JSON object")
            except (TypeError, ValueError) as e:
                failures.append(f"{key} is not JSON: {e}")
    if before:
        if lines:
            last = lines[-1]
            floor = last["coins"] + sum(PRICES.get(i, 0) for i in before["owned"])
            if now["wealth"] < floor:
                failures.append(f"coins behind the last level line: {now['coins']} coins and characters "
                                f"{now['owned']} on disk, the line said {last['coins']}")
        wins = sum(1 for l in lines if l["result"] == "won")
        if now["won"] < before["won"] + wins:
            failures.append(f"won levels behind: rateUs {now['won']} on disk, {before['won']} + {wins} reported")
        if now["ended"] < before["ended"] + len(lines):
            failures.append(f"levels behind: Gamelaunchid {now['ended']} on disk, "
                            f"{before['ended']} + {len(lines)} reported")
        if not set(before["owned"]) <= set(now["owned"]):
            failures.append(f"characters lost: {before['owned']} before, {now['owned']} now")
        if now["monster_progress"] < before["monster_progress"]:
            failures.append("monster progress went back")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
