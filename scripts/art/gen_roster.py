#!/usr/bin/env python3
"""Writes the roster's vector art (content/art/README.md) from the parameters in
scripts/art/artgen/: one file per fish under content/art/fish/, one per blade under
content/art/blade/, and content/art/shared/shared.json. Deterministic: the same input
gives the same bytes. Look at the result with

    reefclash-tool art sheet /tmp/fish.png art/fish/   (and art/blade/, ...)

Usage: scripts/art/gen_roster.py [--out CONTENT_ART_DIR] [--only ID ...]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import art, blades, roster, shared  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "content", "art")))
    ap.add_argument("--only", nargs="*", help="only these ids (fish, bosses or blades)")
    a = ap.parse_args()
    only = set(a.only or [])
    written = 0
    os.makedirs(os.path.join(a.out, "fish"), exist_ok=True)
    os.makedirs(os.path.join(a.out, "blade"), exist_ok=True)
    os.makedirs(os.path.join(a.out, "shared"), exist_ok=True)
    for make in roster.ROSTER:
        fish = make()
        if only and fish.id not in only:
            continue
        art.write_file(os.path.join(a.out, "fish", fish.id + ".json"), fish.entries())
        written += 1
    for blade_id, make in blades.BLADES:
        if only and blade_id not in only:
            continue
        art.write_file(os.path.join(a.out, "blade", blade_id + ".json"), blades.entries(blade_id, make))
        written += 1
    if not only or "shared" in only:
        art.write_file(os.path.join(a.out, "shared", "shared.json"), shared.entries())
        written += 1
    print("gen_roster: %d files under %s" % (written, a.out))


if __name__ == "__main__":
    main()
