"""Finishes a built site: a brotli (NAME.br) and a gzip (NAME.gz) copy beside every file worth
compressing, for servers that serve precompressed files, then the service worker stamped with a
hash of every file of the site (the copies and the music included), so any change of any file
makes a new worker. Run again after changing a file of the site by hand: stale copies are made
again, copies of removed files go, and the worker gets its new version.

Usage: finish_site.py SITE SW_TEMPLATE [CACHE]   (CACHE: a folder keeping compressed bytes by hash)
"""
import gzip
import hashlib
import json
import pathlib
import re
import subprocess
import sys

# Already compressed (pictures, sounds, fonts) or not worth it: served as they are.
COMPRESS = {".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".pack", ".data", ".svg", ".txt"}
COPIES = {".br": ("brotli", "-q", "11"), ".gz": ("gzip", "-9", "-n")}
WORKER = "sw.js"


def run(command, data):
    result = subprocess.run(command, input=data, capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


USED = set()


def compressed(data, suffix, cache):
    key = hashlib.sha256(data).hexdigest() + suffix
    USED.add(key)
    if cache and (cache / key).is_file():
        return (cache / key).read_bytes()
    out = run(COPIES[suffix] + ("-c",), data)
    if cache:
        cache.mkdir(parents=True, exist_ok=True)
        (cache / key).write_bytes(out)
    return out


def decompressed(copy, suffix):
    try:
        if suffix == ".gz":
            return gzip.decompress(copy.read_bytes())
        return run(("brotli", "-d", "-c"), copy.read_bytes())
    except (OSError, EOFError, gzip.BadGzipFile, SystemExit):
        return None


def refresh_copies(source, cache):
    """Makes the copies of one file when they are missing or do not hold its bytes; a copy that
    would be no smaller than the file is not kept."""
    data = source.read_bytes()
    for suffix in COPIES:
        copy = source.with_name(source.name + suffix)
        if copy.is_file() and decompressed(copy, suffix) == data and copy.stat().st_mtime >= source.stat().st_mtime:
            USED.add(hashlib.sha256(data).hexdigest() + suffix)
            continue
        out = compressed(data, suffix, cache)
        if len(out) < len(data):
            copy.write_bytes(out)
        elif copy.exists():
            copy.unlink()


def site_files(site):
    return sorted(p for p in site.rglob("*") if p.is_file() and not p.is_symlink())


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit("usage: finish_site.py SITE SW_TEMPLATE [CACHE]")
    site, template = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    cache = pathlib.Path(argv[3]) if len(argv) == 4 else None
    rel = lambda p: p.relative_to(site).as_posix()
    worker = {WORKER} | {WORKER + s for s in COPIES}

    for p in site_files(site):
        if p.suffix in COPIES:
            source = p.with_name(p.name[: -len(p.suffix)])
            if not source.is_file() or source.suffix not in COMPRESS:
                p.unlink()  # a copy of nothing, or of a file that is not compressed
        elif p.suffix in COMPRESS and rel(p) != WORKER:
            refresh_copies(p, cache)

    # The version: every file but the worker itself, by name and bytes. What the worker keeps:
    # the files as pages ask for them (not the compressed copies), each with its hash, so a file
    # found elsewhere (the browser's cache, an older version's cache) is taken only when it is the one.
    version = hashlib.sha256()
    files = {}
    for p in site_files(site):
        name = rel(p)
        if name in worker:
            continue
        digest = hashlib.sha256(p.read_bytes())
        version.update(name.encode() + b"\0" + digest.digest())
        if p.suffix not in COPIES:
            files[name] = digest.hexdigest()

    source = template.read_text(encoding="utf-8")
    shell = json.loads(re.search(r"var SHELL = (\[.*?\]);", source, re.S).group(1))
    missing = [f for f in shell if f not in files]
    if missing:
        sys.exit(f"{template}: the worker's SHELL names files the site does not have: {', '.join(missing)}")
    source = source.replace("__VERSION__", version.hexdigest()[:16]).replace("__FILES__", json.dumps(files, indent=0, sort_keys=True))
    out = site / WORKER
    if not out.is_file() or out.read_text(encoding="utf-8") != source:
        out.write_text(source, encoding="utf-8")
    refresh_copies(out, cache)
    # The cache keeps what this site uses, nothing of earlier builds.
    if cache and cache.is_dir():
        for old in cache.iterdir():
            if old.name not in USED:
                old.unlink()


if __name__ == "__main__":
    main(sys.argv)
