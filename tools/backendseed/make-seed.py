#!/usr/bin/env python3
"""Writes assets/settings/BackendSeed.json: the players the local game backend starts with.

The names and countries are a hand-kept table; levels come from a fixed-seed random source,
so the output is the same on every run. Run from the repository root and commit the result.
"""
import json
import random

# Country code -> how many players; US and DE carry enough for a full page of their own.
COUNTRIES = [("US", 22), ("DE", 18), ("GB", 8), ("FR", 8), ("VN", 7), ("BR", 7), ("JP", 6), ("IN", 6),
             ("ES", 6), ("IT", 5), ("CA", 5), ("MX", 5), ("PL", 5), ("KR", 5), ("TR", 4), ("NL", 4),
             ("SE", 4), ("AU", 4), ("ID", 4), ("PH", 4), ("AR", 3), ("UA", 3), ("EG", 3), ("TH", 3),
             ("NO", 2), ("PT", 2), ("CH", 2)]

NAMES = ["Lena", "Milo", "Ava", "Noah", "Ivy", "Leo", "Maya", "Finn", "Zoe", "Kai", "Nora", "Eli", "Ruby",
         "Owen", "Lila", "Jude", "Iris", "Theo", "Cleo", "Axel", "Mira", "Otto", "Tess", "Hugo", "Wren",
         "Jonas", "Elsa", "Luca", "Sofia", "Mateo", "Anna", "Yuki", "Ravi", "Ines", "Omar", "Lars",
         "Kira", "Pablo", "Nina", "Arlo", "Vera", "Emil", "Rosa", "Tomas", "Alba", "Dario", "Lotte",
         "Sami", "Juno", "Ezra"]

SUFFIXES = ["", "7", "99", "Fish", "Pro", "X", "2024", "Blue", "Wave", "Fin"]


def main():
    rng = random.Random(20261218)
    players = []
    for code, count in COUNTRIES:
        for _ in range(count):
            name = rng.choice(NAMES) + rng.choice(SUFFIXES)
            players.append({"name": name[:12], "country": code, "level": rng.randint(1, 150)})
    # Ten accounts that never set a name.
    for i in rng.sample(range(len(players)), 10):
        players[i]["name"] = None
    with open("assets/settings/BackendSeed.json", "w", encoding="utf-8") as out:
        out.write("{\"players\": [\n")
        out.write(",\n".join("  " + json.dumps(p) for p in players))
        out.write("\n]}\n")


if __name__ == "__main__":
    main()
