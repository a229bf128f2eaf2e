#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-album mutation fuzzer for the viewer's headless modes.

Each round copies the example album (build/examples/album), mutates some of
its text files (album file, page index, page files, rich text, web page),
some media files, and sometimes packs the result into a package (".alb")
whose bytes may be mutated too. It then runs "mavoview --dump" on the album
and "mavoview --render" on every page, each under a time limit and an
address-space limit, and records:

  crash     the viewer ended by a signal (other than the time limit's)
  hang      the time limit ran out
  memory    the viewer ran out of its address-space limit
  leftover  a package run left an unpack folder in its temporary folder

Every failing input is kept, with the command and its output, in the output
folder (a new temporary folder unless --out is given). Rounds are
deterministic: round N of seed S always builds the same album.

Usage: tools/albumfuzz/albumfuzz.py [--seed S] [--duration SECONDS]
           [--viewer build/src/app/mavoview] [--album build/examples/album]
           [--out FOLDER] [--timeout 20] [--memory-mb 2048] [--max-pages 40]
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

TEXT_SUFFIXES = {".alp", ".dat", ".pag", ".rtf", ".htm", ".html", ".txt", ".lst"}

INTERESTING_VALUES = [
    "", "0", "-1", "1", "2147483647", "-2147483648", "4294967296", "99999999999999999999",
    "1e308", "NaN", "-0", "100%", "-100%", "999999%", "5!", "-5!", "99999999!", "$FFFFFFFF",
    "$00000000", "clNone", "True", "False", "~", "~~", "{", "}", "{}", "..\\..\\x",
    "C:\\nowhere\\x.jpg", "/etc/passwd", "\\\\server\\share\\x", "%s%s%s%n", "\x00", "\xff\xfe",
    "A" * 300, "A" * 5000, "0,0,0,0,0,0,0,0,0,0", ";", "[Item_0]", "Item_-1",
]


def mutate_text(rng, data):
    """Line-level and value-level mutations of an INI-like or text file."""
    try:
        text = data.decode("latin-1")
    except Exception:  # pragma: no cover - latin-1 decodes every byte
        return mutate_bytes(rng, data)
    lines = text.split("\n")
    for _ in range(rng.randint(1, 6)):
        if not lines:
            lines = [""]
        i = rng.randrange(len(lines))
        op = rng.randrange(8)
        if op == 0:
            del lines[i]
        elif op == 1:
            lines.insert(rng.randrange(len(lines) + 1), lines[i])
        elif op == 2 and "=" in lines[i]:
            key = lines[i].split("=", 1)[0]
            lines[i] = key + "=" + rng.choice(INTERESTING_VALUES)
        elif op == 3 and "=" in lines[i]:
            key, value = lines[i].split("=", 1)
            lines[i] = key + "=" + value * rng.randint(2, 50)
        elif op == 4:
            j = rng.randrange(len(lines))
            lines[i], lines[j] = lines[j], lines[i]
        elif op == 5 and "{" in lines[i]:
            lines[i] = lines[i].split("{", 1)[0] + "{" + rng.choice(INTERESTING_VALUES) + "}"
        elif op == 6:
            lines.insert(i, "[" + rng.choice(["Item_0", "Item_999999", "PageInfo", "General", "Item_"]) + "]")
        else:
            return mutate_bytes(rng, "\n".join(lines).encode("latin-1"))
    return "\n".join(lines).encode("latin-1")


def mutate_bytes(rng, data):
    """Byte-level mutations: flips, overwrites, truncation, duplication."""
    data = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        op = rng.randrange(6)
        if not data:
            data = bytearray(rng.randbytes(rng.randint(1, 64)))
            continue
        i = rng.randrange(len(data))
        if op == 0:
            data[i] ^= 1 << rng.randrange(8)
        elif op == 1:
            data[i] = rng.choice([0, 0xFF, 0x7F, 0x80])
        elif op == 2:
            del data[rng.randrange(len(data)):]
        elif op == 3:
            chunk = data[i:i + rng.randint(1, 256)]
            data[i:i] = chunk * rng.randint(1, 8)
        elif op == 4 and len(data) >= 4:
            j = min(len(data) - 4, i)
            data[j:j + 4] = rng.choice([b"\xff\xff\xff\x7f", b"\x00\x00\x00\x80", b"\xff\xff\xff\xff"])
        else:
            data[i:i] = rng.randbytes(rng.randint(1, 32))
    return bytes(data)


def build_case(rng, source, folder):
    """Copies the album into folder and mutates it; returns the album path."""
    shutil.copytree(source, folder)
    files = sorted(os.listdir(folder))
    texts = [f for f in files if os.path.splitext(f)[1].lower() in TEXT_SUFFIXES]
    media = [f for f in files if f not in texts]
    mutated = []
    for name in rng.sample(texts, k=min(len(texts), rng.randint(1, 4))):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(mutate_text(rng, data))
        mutated.append(name)
    if media and rng.random() < 0.5:
        for name in rng.sample(media, k=min(len(media), rng.randint(1, 2))):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            with open(path, "wb") as f:
                f.write(mutate_bytes(rng, data))
            mutated.append(name)
    album = next((os.path.join(folder, f) for f in files if f.lower().endswith(".alp")), None)
    if rng.random() < 0.3:
        package = folder + ".alb"
        with zipfile.ZipFile(package, "w", zipfile.ZIP_DEFLATED) as z:
            for name in sorted(os.listdir(folder)):
                # A fixed time stamp keeps the package's bytes the same per seed.
                info = zipfile.ZipInfo(name, date_time=(2005, 6, 1, 12, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(os.path.join(folder, name), "rb") as f:
                    z.writestr(info, f.read())
        if rng.random() < 0.5:
            with open(package, "rb") as f:
                data = f.read()
            with open(package, "wb") as f:
                f.write(mutate_bytes(rng, data))
            mutated.append("<package bytes>")
        album = package
    return album, mutated


def run_viewer(args, viewer, timeout, memory_mb, tmpdir, home):
    env = dict(os.environ)
    env.update({
        "TMPDIR": tmpdir,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
        "QT_QPA_PLATFORM": "offscreen",
    })
    env.pop("DISPLAY", None)
    limit = str(memory_mb * 1024 * 1024)
    command = ["prlimit", "--as=" + limit, "--core=0", "--", viewer] + args
    started = time.monotonic()
    try:
        p = subprocess.run(command, env=env, capture_output=True, timeout=timeout,
                           start_new_session=True)
        status, out, err = p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired as e:
        status, out, err = None, e.stdout or b"", e.stderr or b""
    return status, out, err, time.monotonic() - started


def classify(status, err):
    if status is None:
        return "hang"
    if status < 0:
        lowered = err.lower()
        if b"bad_alloc" in lowered or b"out of memory" in lowered or b"cannot allocate" in lowered:
            return "memory"
        return "crash"
    if b"bad_alloc" in err or b"out of memory" in err.lower():
        return "memory"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--duration", type=float, default=300, help="seconds to run")
    parser.add_argument("--viewer", default=os.path.join(root, "build/src/app/mavoview"))
    parser.add_argument("--album", default=os.path.join(root, "build/examples/album"))
    parser.add_argument("--out", default=None, help="folder for failing inputs (default: new temp folder)")
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("--memory-mb", type=int, default=2048)
    parser.add_argument("--max-pages", type=int, default=40)
    args = parser.parse_args()

    if not os.path.isfile(args.viewer) or not os.path.isdir(args.album):
        sys.exit("albumfuzz: build the viewer and the example album first (%s, %s)" % (args.viewer, args.album))
    out = args.out or tempfile.mkdtemp(prefix="albumfuzz-")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="albumfuzz-work-")
    counts = {"rounds": 0, "packages": 0, "runs": 0, "crash": 0, "hang": 0, "memory": 0, "leftover": 0}
    exits = {}
    seen = set()
    deadline = time.monotonic() + args.duration
    round_no = 0
    try:
        while time.monotonic() < deadline:
            rng = random.Random("%d:%d" % (args.seed, round_no))
            case = os.path.join(work, "case")
            shutil.rmtree(case, ignore_errors=True)
            for leftover in (case + ".alb",):
                if os.path.exists(leftover):
                    os.remove(leftover)
            tmpdir = os.path.join(work, "tmp")
            home = os.path.join(work, "home")
            shutil.rmtree(tmpdir, ignore_errors=True)
            os.makedirs(tmpdir)
            os.makedirs(os.path.join(home, "runtime"), mode=0o700, exist_ok=True)
            album, mutated = build_case(rng, args.album, case)
            if album is None:
                round_no += 1
                continue
            runs = [["--dump", album]]
            status, dump, err, _ = run_viewer(runs[0], args.viewer, args.timeout, args.memory_mb, tmpdir, home)
            pages = 0
            if status == 0:
                try:
                    pages = len(json.loads(dump.decode("utf-8", "replace")).get("pages", []))
                except ValueError:
                    pages = 0
            results = [(runs[0], status, err)]
            png = os.path.join(work, "page.png")
            for page in range(min(pages, args.max_pages)):
                command = ["--render", album, "--page", str(page), "--output", png]
                if time.monotonic() >= deadline:
                    break
                s, _, e, _ = run_viewer(command, args.viewer, args.timeout, args.memory_mb, tmpdir, home)
                results.append((command, s, e))
            counts["rounds"] += 1
            counts["runs"] += len(results)
            counts["packages"] += album.endswith(".alb")
            for _, s, _ in results:
                key = "exit %s" % ("timeout" if s is None else s)
                exits[key] = exits.get(key, 0) + 1
            failures = []
            for command, s, e in results:
                kind = classify(s, e)
                if kind:
                    failures.append((kind, command, s, e))
            if album.endswith(".alb") and any(n.startswith("mavo-album-") for n in os.listdir(tmpdir)):
                failures.append(("leftover", ["(after all runs)"], 0, b""))
            for kind, command, s, e in failures:
                counts[kind] += 1
                signature = (kind, command[0], s, e[-200:])
                keep = os.path.join(out, "%s-seed%d-round%d" % (kind, args.seed, round_no))
                if not os.path.exists(keep):
                    shutil.copytree(case, os.path.join(keep, "album"))
                    if album.endswith(".alb"):
                        shutil.copy(album, keep)
                with open(os.path.join(keep, "report.txt"), "a") as f:
                    f.write("kind: %s\ncommand: mavoview %s\nstatus: %s\nmutated: %s\nstderr:\n%s\n\n"
                            % (kind, " ".join(command), s, ", ".join(mutated),
                               e.decode("utf-8", "replace")[-4000:]))
                if signature not in seen:
                    seen.add(signature)
                    print("%s: round %d: mavoview %s -> %s" % (kind, round_no, " ".join(command[:2]), s),
                          flush=True)
            round_no += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    counts["exits"] = exits
    counts["seed"] = args.seed
    counts["output"] = out
    print(json.dumps(counts, indent=1))
    return 1 if any(counts[k] for k in ("crash", "hang", "memory", "leftover")) else 0


if __name__ == "__main__":
    sys.exit(main())
