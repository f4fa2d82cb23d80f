#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_store_open into fuzz/corpus/store_open.

Each input is a flags byte (1: a good backup lies beside the file, 2: a write-ahead log
follows), a three-byte big-endian length of the database bytes, the database bytes and
then the log's bytes. With flag 4 (8: cut at the first offset) the rest are patches of
the target's own save holding an acknowledged value: a three-byte offset and a byte each. The seeds are small real stores made with SQLite, in the store's
own table layout, plus a few damaged ones; the fuzzer mutates from there.
"""
import os
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "store_open")
TABLE = ("CREATE TABLE IF NOT EXISTS prefs ( key TEXT PRIMARY KEY NOT NULL,"
         " kind TEXT NOT NULL CHECK (kind IN ('text', 'int', 'float')), value NOT NULL) WITHOUT ROWID")

# Run in a child: writes rows in WAL mode and dies without closing, leaving the log behind.
WRITER = r"""
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA page_size=1024")
db.execute("PRAGMA journal_mode=WAL")
db.execute(sys.argv[2])
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
for i in range(int(sys.argv[3])):
    db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 'int', ?)", ("late%d" % i, i))
os._exit(0)
"""


def store(folder, late_writes):
    path = os.path.join(folder, "prefs.db")
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("PRAGMA page_size=1024")
    db.execute(TABLE)
    db.execute("INSERT INTO prefs VALUES ('1099313834abc', 'text', '5$5')")
    db.execute("INSERT INTO prefs VALUES ('Music', 'float', 0.8)")
    db.execute("INSERT INTO prefs VALUES ('points', 'int', 4200)")
    db.close()
    subprocess.run([sys.executable, "-c", WRITER, path, TABLE, str(late_writes)], check=True)
    with open(path, "rb") as f:
        main = f.read()
    wal = b""
    if os.path.exists(path + "-wal"):
        with open(path + "-wal", "rb") as f:
            wal = f.read()
    return main, wal


def seed(name, flags, main, wal=b""):
    n = len(main)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(bytes([flags, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF]) + main + wal)


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        db, wal = store(folder, 6)
    seed("sound-store", 0, db)
    seed("sound-store-with-backup", 1, db)
    seed("left-over-log", 2, db, wal)
    seed("left-over-log-with-backup", 3, db, wal)
    damaged = bytearray(wal)
    damaged[len(wal) // 2] ^= 0x5A
    seed("damaged-log-with-backup", 3, db, bytes(damaged))
    seed("header-only-with-backup", 1, db[:100])
    seed("one-byte", 0, b"S")
    readonly = bytearray(db)
    readonly[18] = 7
    seed("write-version-7-with-backup", 1, bytes(readonly))
    edited = db.replace(b"'int'", b"'inx'")
    seed("edited-check-list-with-backup", 1, edited)
    patches = {
        "acked-header-version": (4, [(18, 3)]),
        "acked-cut-page-two": (4 | 8, [(5000, 0)]),
        "acked-second-page-byte": (4 | 1, [(4101, 0xFF), (19, 7)]),
    }
    for name, (flags, edits) in patches.items():
        body = b"".join(bytes([(at >> 16) & 0xFF, (at >> 8) & 0xFF, at & 0xFF, value]) for at, value in edits)
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes([flags, 0, 0, 0]) + body)


if __name__ == "__main__":
    main()
