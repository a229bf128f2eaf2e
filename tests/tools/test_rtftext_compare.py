#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The RTF comparison script leaves nothing behind in the folder it runs in.

Usage: test_rtftext_compare.py COMPARE_PY
Runs the script against stand-ins for both converters; the stand-in for
unrtf writes a picture into its working folder as the real one does.
"""
import os
import stat
import subprocess
import sys
import tempfile


def executable(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def main():
    compare = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as root:
        tools = os.path.join(root, "bin")
        work = os.path.join(root, "work")
        docs = os.path.join(root, "docs")
        for d in (tools, work, docs):
            os.mkdir(d)
        executable(os.path.join(tools, "unrtf"),
                   "#!/bin/sh\nprintf 'x' > pict001.jpg\nprintf 'title\\n-----------------\\nHello harbour world\\n'\n")
        ours = os.path.join(tools, "ours")
        executable(ours, "#!/bin/sh\nfor f in \"$@\"; do echo \"==> $f\"; echo 'Hello harbour world'; done\n")
        doc = os.path.join(docs, "doc.rtf")
        with open(doc, "w", encoding="utf-8") as f:
            f.write("{\\rtf1 Hello harbour world}")
        env = dict(os.environ, PATH=tools + os.pathsep + os.environ.get("PATH", ""))
        run = subprocess.run([sys.executable, compare, ours, doc], cwd=work, env=env, capture_output=True,
                             text=True, timeout=120)
        failures = []
        if run.returncode != 0:
            failures.append(f"exit status {run.returncode}: {run.stderr}")
        if "100%" not in run.stdout:
            failures.append(f"unexpected output: {run.stdout!r}")
        for folder in (work, docs):
            left = sorted(set(os.listdir(folder)) - {"doc.rtf"})
            if left:
                failures.append(f"files left in {os.path.basename(folder)}: {left}")
        for failure in failures:
            print("FAIL:", failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
