#!/usr/bin/env python3
"""Reads the CSV files of finished tournaments of every system with Python's
own csv module, as a spreadsheet would, and checks every row."""

import csv
import io
import subprocess
import sys
import tempfile
from pathlib import Path

PETR = 'Nový; "Petr"\nNovák'
SUM = "'=SUM(A1:A9)"
JANA = "'-Jana"
EVA = "'@Eva"
R21 = '="2:1"'
SETS = '="21:15, 21:18"'

TABLE_HEADER = ["Pořadí", "Hráč / tým", "Z", "V", "R", "P", "Skóre pro", "Skóre proti", "Rozdíl", "Body"]
MATCH_HEADER = ["Část", "Skupina", "Kolo", "Účastník A", "Účastník B", "Výsledek", "Sety / sady", "Typ výsledku"]
STARTING_HEADER = ["Hráč / tým", "Pohlaví", "Síla", "Startovné", "Nejvyšší zavření", "Nejvyšší nához bez 180",
                   "První bingo (180)", "Počet středů", "Volitelné 1", "Volitelné 2", "Volitelné 3",
                   "Diskvalifikace"]


def head(names):
    rows = [["Turnaj", 'Pohár "Jaro"'], ["Sport", "Šipky"], ["Datum", "4. 3. 2025"], [], ["Účastníci"],
            ["Pořadí v seznamu", "Hráč / dvojice / tým"]]
    return rows + [[str(i), name] for i, name in enumerate(names, 1)] + [[]]


def tail(names, matches):
    rows = [[], ["STARTOVNÍ LISTINA"], STARTING_HEADER]
    rows += [[name, "", "D"] + [""] * 9 for name in names]
    return rows + [[], MATCH_HEADER] + matches


def match(round_name, a, b, result="", sets="", part="", group=""):
    return [part, group, round_name, a, b, result, sets, ""]


THREE = [PETR, SUM, JANA]
FOUR = THREE + [EVA]
EXPECTED = {
    "singleElimination": head(THREE) + [
        ["Pořadí", "Hráč / tým"], ["1.", SUM], ["2.", JANA], ["3.", PETR],
    ] + tail(THREE, [
        match("Semifinále", SUM, PETR, R21),
        match("Semifinále", JANA, ""),
        match("Finále", SUM, JANA, R21, SETS),
    ]),
    "doubleElimination": head(THREE) + [
        ["Pořadí", "Hráč / tým"], ["1.", SUM], ["2.", PETR], ["3.", JANA],
    ] + tail(THREE, [
        match("Horní pavouk – 1. kolo", SUM, PETR, R21),
        match("Horní pavouk – 1. kolo", JANA, ""),
        match("Horní pavouk – 2. kolo", SUM, JANA, R21),
        match("Dolní pavouk – 1. kolo", PETR, ""),
        match("Finále dolního pavouka", PETR, JANA, R21),
        match("Velké finále", SUM, PETR, R21, SETS),
        match("Velké finále – 2. zápas", "", ""),
    ]),
    "roundRobin": head(THREE) + [
        TABLE_HEADER,
        ["1", JANA, "2", "1", "0", "1", "3", "3", "0", "3"],
        ["2", SUM, "2", "1", "0", "1", "3", "3", "0", "3"],
        ["3", PETR, "2", "1", "0", "1", "3", "3", "0", "3"],
    ] + tail(THREE, [
        match("1. kolo", JANA, PETR, R21),
        match("2. kolo", PETR, SUM, R21),
        match("3. kolo", SUM, JANA, R21, SETS),
    ]),
    "swiss": head(THREE) + [
        TABLE_HEADER + ["Buchholz"],
        ["1", SUM, "2", "2", "0", "0", "4", "2", "2", "6", "6"],
        ["2", JANA, "2", "1", "0", "1", "2", "2", "0", "3", "6"],
        ["3", PETR, "2", "1", "0", "1", "2", "2", "0", "3", "6"],
    ] + tail(THREE, [
        match("1. kolo", SUM, PETR, R21),
        match("1. kolo", JANA, "", '="1:0"'),
        match("2. kolo", SUM, JANA, R21, SETS),
        match("2. kolo", PETR, "", '="1:0"'),
    ]),
    "groupsPlayoff": head(FOUR) + [
        ["Skupina A"], TABLE_HEADER,
        ["1", SUM, "1", "1", "0", "0", "2", "1", "1", "3"],
        ["2", JANA, "1", "0", "0", "1", "1", "2", "-1", "0"],
        [],
        ["Skupina B"], TABLE_HEADER,
        ["1", PETR, "1", "1", "0", "0", "2", "1", "1", "3"],
        ["2", EVA, "1", "0", "0", "1", "1", "2", "-1", "0"],
        [],
        ["Play-off – pořadí", "Hráč / tým"], ["1.", SUM], ["2.", PETR], ["3.–4.", JANA], ["3.–4.", EVA],
    ] + tail(FOUR, [
        match("1. kolo", SUM, JANA, R21, part="Skupina", group="A"),
        match("1. kolo", PETR, EVA, R21, part="Skupina", group="B"),
        match("Finále", SUM, PETR, R21, SETS, part="Play-off"),
    ]),
}


def check(name, raw):
    failures = []
    if not raw.startswith(b"\xef\xbb\xbf"):
        failures.append("no byte order mark")
    if raw.endswith(b"\n"):
        failures.append("a line end after the last line")
    # Every line end is CR LF; the only bare LF is the one inside the quoted name.
    if raw.count(b"\r") != raw.count(b"\r\n"):
        failures.append("a CR without LF")
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), delimiter=";", strict=True))
    lines = raw.count(b"\r\n") + 1
    if lines != len(rows):
        failures.append(f"{lines} lines but {len(rows)} records")
    expected = EXPECTED[name]
    for number, (got, want) in enumerate(zip(rows, expected), 1):
        if got != want:
            failures.append(f"row {number}: {got!r} != {want!r}")
    if len(rows) != len(expected):
        failures.append(f"{len(rows)} rows, expected {len(expected)}")
    # The title of the starting list is the one bare line; the header line stays quoted.
    text = raw.decode("utf-8-sig").split("\r\n")
    if "STARTOVNÍ LISTINA" not in text or '"Turnaj";"Pohár ""Jaro"""' != text[0]:
        failures.append("bare title or doubled quotes not as written")
    if not any(';"=""2:1""";' in line for line in text):
        failures.append("result formula not quoted with doubled inner quotes")
    return [f"{name}: {failure}" for failure in failures]


def main():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.argv[1], folder], check=True)
        failures = []
        for name in EXPECTED:
            failures += check(name, (Path(folder) / f"{name}.csv").read_bytes())
    for failure in failures:
        print(failure)
    print(f"{len(EXPECTED)} files read back, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
