#!/usr/bin/python3
"""The web site as a browser fetches it: each file as served compressed (its .br copy where
there is one), added up, must stay within 1.5 MB. Prints the files, largest first."""
import os
import sys

BUDGET = 1_500_000


def main():
    site = sys.argv[1]
    sizes = {}
    for folder, _, names in os.walk(site):
        for name in names:
            if name.endswith((".br", ".gz")):
                continue
            path = os.path.join(folder, name)
            served = path + ".br" if os.path.isfile(path + ".br") else path
            sizes[os.path.relpath(path, site)] = os.path.getsize(served)
    total = sum(sizes.values())
    for name, size in sorted(sizes.items(), key=lambda item: -item[1]):
        print(f"{size:>9}  {name}")
    print(f"{total:>9}  in all, as served compressed (budget {BUDGET})")
    if "index.html" not in sizes or "kobalux.wasm" not in sizes:
        print("FAILED: the site is incomplete")
        return 1
    if total > BUDGET:
        print("FAILED: the site is larger than its budget")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
