#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares the words our RTF reader extracts with those of `unrtf --text`.

Usage: compare.py MAVO_RTFTEXT FILE.rtf...
Prints, per file, the share of unrtf's words that our text has in the same
order (longest common subsequence of words), and the word counts.
"""
import difflib
import os
import re
import subprocess
import sys
import tempfile


def words(text):
    return re.findall(r"\w+", text.lower())


def unrtf_text(path):
    # unrtf writes the document's pictures (pict001.jpg, ...) into its working
    # folder: give it a temporary one that goes away afterwards.
    with tempfile.TemporaryDirectory(prefix="mavo-unrtf-") as scratch:
        out = subprocess.run(["unrtf", "--text", os.path.abspath(path)], capture_output=True, timeout=60,
                             cwd=scratch).stdout
    text = out.decode("utf-8", "replace")
    # unrtf starts with the document's information (title, author, keywords),
    # which a page does not show, ended by a dashed line; it notes pictures in
    # the text as "### picture data found ..." followed by a file name.
    marker = text.find("-----------------\n")
    if marker >= 0:
        text = text[marker + 18:]
    text = re.sub(r"###[^\n]*\n?", "", text)
    return re.sub(r"pict\d+\.\w+", " ", text)


def main():
    tool, files = sys.argv[1], sys.argv[2:]
    ours = {}
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([tool] + files, capture_output=True, timeout=600, env=env).stdout.decode("utf-8", "replace")
    current = None
    for line in out.splitlines():
        if line.startswith("==> "):
            current = line[4:]
            ours[current] = []
        elif current is not None:
            ours[current].append(line)
    for path in files:
        a = words("\n".join(ours.get(path, [])))
        b = words(unrtf_text(path))
        matcher = difflib.SequenceMatcher(None, a, b, autojunk=False)
        common = sum(block.size for block in matcher.get_matching_blocks())
        share = 100.0 * common / len(b) if b else 100.0
        print(f"{path.rsplit('/', 1)[-1]}\t{share:.0f}%\tours {len(a)} words\tunrtf {len(b)} words")


if __name__ == "__main__":
    main()
