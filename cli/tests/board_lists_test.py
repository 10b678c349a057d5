#!/usr/bin/env python3
"""The documents that list the boards list exactly those of the boards table.

README.md (its table of ids and boards), web/public/llms.txt and web/public/mcp.json (the
project tool's description) each hold a copy of the list that `motoquill-sketch --list-boards`
prints; a row added to or taken from the table fails here until each document says the same.
"""

import argparse
import json
import subprocess
import sys
from pathlib import Path


def listed_boards(sketch_bin):
    out = subprocess.run([str(sketch_bin), "--list-boards"], capture_output=True, text=True, check=True).stdout
    return [tuple(line.split(None, 1)) for line in out.splitlines()]


def readme_table(boards):
    return "| id | board |\n|---|---|\n" + "".join(f"| `{i}` | {n} |\n" for i, n in boards) + "\n"


def inline_list(boards, quote):
    return "(one of " + "; ".join(f"{quote}{i}{quote}: {n}" for i, n in boards) + ")"


def project_tool_description(repo):
    descriptor = json.loads((repo / "web/public/mcp.json").read_text())
    return next(t["description"] for t in descriptor["tools"] if t["name"] == "generate_simplefoc_project")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sketch-bin", type=Path, required=True)
    ap.add_argument("--repo", type=Path, required=True)
    args = ap.parse_args()
    boards = listed_boards(args.sketch_bin)
    if len(boards) < 4 or any(len(b) != 2 for b in boards):
        print(f"FAILED --list-boards printed {boards}")
        return 1
    documents = [
        ("README.md", (args.repo / "README.md").read_text(), readme_table(boards)),
        ("web/public/llms.txt", (args.repo / "web/public/llms.txt").read_text(), inline_list(boards, "`")),
        ("web/public/mcp.json", project_tool_description(args.repo), inline_list(boards, "")),
    ]
    failures = [name for name, text, expected in documents if expected not in text]
    for name, _, expected in documents:
        if name in failures:
            print(f"FAILED {name} does not list the boards of --list-boards as:\n{expected}")
    print(f"board lists: {len(documents) - len(failures)} of {len(documents)} documents list the {len(boards)} boards")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
