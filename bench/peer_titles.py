#!/usr/bin/env python3
"""peer_titles.py URL-FILE JOBS: fetches every URL of the file (one a line) with
a pool of JOBS threads and finds each page's title, as trellis-cli check does:
a peer that bench-check measures trellis-cli against."""
import re
import sys
import urllib.request
from concurrent.futures import ThreadPoolExecutor

TITLE = re.compile(rb"<title>(.*?)</title>", re.IGNORECASE | re.DOTALL)


def check(url):
    try:
        with urllib.request.urlopen(url, timeout=30) as answer:
            found = TITLE.search(answer.read(4 << 20))
            return answer.status, found.group(1) if found else b""
    except Exception:
        return None, b""


def main():
    with open(sys.argv[1]) as file:
        urls = file.read().split()
    with ThreadPoolExecutor(int(sys.argv[2])) as pool:
        broken = sum(1 for status, _ in pool.map(check, urls) if status is None or status >= 400)
    print(f"{len(urls)} links, {broken} not available")


main()
