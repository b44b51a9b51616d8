#!/usr/bin/env python3
"""Writes the roster's vector art (content/art/README.md) from the parameters in
scripts/art/artgen/: one file per fish under content/art/fish/, one per blade under
content/art/blade/, and content/art/shared/shared.json. Deterministic: the same input
gives the same bytes. Look at the result with

    reefclash-tool art sheet /tmp/fish.png art/fish/   (and art/blade/, ...)

Usage: scripts/art/gen_roster.py [--out CONTENT_ART_DIR] [--only ID ...] [--check]

--check writes nothing: it fails (exit 1) when a file under the art folder differs from
what the generator makes, so the shipped art and its parameters cannot drift apart.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import art, blades, roster, shared, skills  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "content", "art")))
    ap.add_argument("--only", nargs="*", help="only these ids (fish, bosses or blades)")
    ap.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    a = ap.parse_args()
    only = set(a.only or [])
    files = []  # (path, entries)
    for make in roster.ROSTER:
        fish = make()
        if not only or fish.id in only:
            files.append((os.path.join("fish", fish.id + ".json"), fish.entries()))
    for blade_id, make in blades.BLADES:
        if not only or blade_id in only:
            files.append((os.path.join("blade", blade_id + ".json"), blades.entries(blade_id, make)))
    if not only or "shared" in only:
        files.append((os.path.join("shared", "shared.json"), shared.entries()))
    if not only or "skills" in only:
        files.append((os.path.join("skills", "skills.json"), skills.entries()))
    if a.check:
        stale = []
        for rel, entries in files:
            path = os.path.join(a.out, rel)
            want = art.file_text(entries)
            try:
                with open(path, newline="") as f:
                    have = f.read()
            except OSError:
                have = None
            if have != want:
                stale.append(rel)
        for rel in stale:
            print("gen_roster: %s differs from what scripts/art/gen_roster.py makes" % rel)
        print("gen_roster: %d of %d files up to date" % (len(files) - len(stale), len(files)))
        return 1 if stale else 0
    for sub in ("fish", "blade", "shared", "skills"):
        os.makedirs(os.path.join(a.out, sub), exist_ok=True)
    for rel, entries in files:
        art.write_file(os.path.join(a.out, rel), entries)
    print("gen_roster: %d files under %s" % (len(files), a.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
