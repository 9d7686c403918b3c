"""Packs the staged content into one file per game for the page: GAME.pack holds what the game
reads before its first frame (its own folders and the shared ones), GAME.sounds.pack the sound
clips its code names, fetched after the first frame. A page then waits for its own game's content
only, never for the others'.

A pack: "PZPK", a little-endian u32 format number (1), a u32 length N, N bytes of UTF-8 JSON
{"files": [[path, size], ...]}, then the files' bytes one after another in that order.

Usage: pack_content.py CONTENT OUT SOURCE_ROOT GAME...
"""
import json
import pathlib
import re
import struct
import sys

FORMAT = 1
# Kept beside the site's pages instead (the page's own notice); the games never read it.
LEFT_OUT = {"fonts/LICENSE-DejaVu.txt"}


def pack(files, content, out):
    index = json.dumps({"files": [[f, (content / f).stat().st_size] for f in files]}, separators=(",", ":")).encode()
    data = b"".join((content / f).read_bytes() for f in files)
    blob = b"PZPK" + struct.pack("<II", FORMAT, len(index)) + index + data
    # Written only when it differs, so an unchanged pack keeps its time (and its compressed copies).
    if not out.exists() or out.read_bytes() != blob:
        out.write_bytes(blob)


def clip_users(root, games):
    """For each clip ("click" for audio/click.wav) the games whose code names it; a clip that the
    shared code names, or no code at all, belongs to every game."""
    pattern = re.compile(r'"audio/([A-Za-z0-9_.-]+)\.wav"')
    users = {}
    for folder in ["common", "app", "platform"] + games:
        for f in sorted((root / folder).rglob("*")):
            if f.suffix not in {".cpp", ".h"} or not f.is_file():
                continue
            for clip in pattern.findall(f.read_text(encoding="utf-8", errors="ignore")):
                users.setdefault(clip, set()).add(folder if folder in games else "*")
    return users


def main(argv):
    if len(argv) < 5:
        sys.exit("usage: pack_content.py CONTENT OUT SOURCE_ROOT GAME...")
    content, out, root, games = pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(argv[3]), argv[4:]
    out.mkdir(parents=True, exist_ok=True)
    everything = sorted(p.relative_to(content).as_posix() for p in content.rglob("*") if p.is_file())
    users = clip_users(root, games)
    written = set()
    for game in games:
        first, sounds = [], []
        for f in everything:
            parts = f.split("/")
            if f in LEFT_OUT:
                continue
            if parts[0] == "audio":
                who = users.get(pathlib.PurePosixPath(f).stem, {"*"})
                if "*" in who or game in who:
                    sounds.append(f)
                continue
            owners = [g for g in games if g in parts]
            if not owners or game in owners:
                first.append(f)
        for name, files in [(f"{game}.pack", first), (f"{game}.sounds.pack", sounds)]:
            pack(files, content, out / name)
            written.add(name)
    # Packs of a game that left the build go with it.
    for old in out.glob("*.pack"):
        if old.name not in written:
            old.unlink()


if __name__ == "__main__":
    main(sys.argv)
