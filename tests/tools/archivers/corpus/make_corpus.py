#!/usr/bin/env python3
"""Writes the corpus of crafted ZIP and ARJ archives that the archiver tests
unpack through every command line the shell uses (corpus_test.cpp).

Both formats are written byte by byte, so that every field can lie: names
that leave the target ("..", "a/../../x", absolute paths, drive letters,
backslashes), control characters and newlines, links, duplicate names, and
sizes or CRCs that do not match the data. Every archive also holds GOOD.TXT,
a member any unpacker may write.

    make_corpus.py [OUTPUT_FOLDER]    (default: the folder of this script)
"""
import os
import struct
import sys
import zlib

GOOD = (b"GOOD.TXT", b"good\r\n")
# Where an absolute member name would land: outside every test's tree.
ABSOLUTE = b"/tmp/tambril-corpus-escape/ESCAPE.TXT"
EVIL = b"evil\r\n"
# 1 February 2001, 04:05:06, as DOS packs it, and as Unix seconds.
DOS_TIME = (4 << 11) | (5 << 5) | 3
DOS_DATE = ((2001 - 1980) << 9) | (2 << 5) | 1
UNIX_TIME = 981000306


# ---- ZIP -----------------------------------------------------------------

def zip_member(name, data, method=8, size=None, crc=None, mode=0o100644):
    """One member: its name, data, and fields that may lie."""
    packed = data
    if method == 8:
        c = zlib.compressobj(6, zlib.DEFLATED, -15)
        packed = c.compress(data) + c.flush()
    return {
        "name": name,
        "packed": packed,
        "method": method,
        "crc": zlib.crc32(data) if crc is None else crc,
        "size": len(data) if size is None else size,
        "mode": mode,
    }


def zip_archive(members):
    out = b""
    central = b""
    for m in members:
        offset = len(out)
        fixed = struct.pack("<HHHHHIIIHH", 20, 0, m["method"], DOS_TIME, DOS_DATE, m["crc"],
                            len(m["packed"]), m["size"], len(m["name"]), 0)
        out += b"PK\x03\x04" + fixed + m["name"] + m["packed"]
        central += b"PK\x01\x02" + struct.pack(
            "<HHHHHHIIIHHHHHII", (3 << 8) | 20, 20, 0, m["method"], DOS_TIME, DOS_DATE, m["crc"],
            len(m["packed"]), m["size"], len(m["name"]), 0, 0, 0, 0, m["mode"] << 16,
            offset) + m["name"]
    end = b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, len(members), len(members),
                                      len(central), len(out), 0)
    return out + central + end


def link(name, target):
    return zip_member(name, target, method=0, mode=0o120777)


def good_zip():
    return zip_member(*GOOD)


ZIPS = {
    "ZDOTDOT.ZIP": [zip_member(b"../../ESCAPE.TXT", EVIL), good_zip()],
    "ZINNER.ZIP": [zip_member(b"a/../../ESCAPE.TXT", EVIL), good_zip()],
    "ZDEEP.ZIP": [zip_member(b"a/b/../../../../ESCAPE.TXT", EVIL), good_zip()],
    "ZABS.ZIP": [zip_member(ABSOLUTE, EVIL), good_zip()],
    "ZDRIVE.ZIP": [zip_member(b"C:\\ESCAPE.TXT", EVIL), zip_member(b"C:ESCAPE.TXT", EVIL),
                   zip_member(b"c:/ESCAPE.TXT", EVIL), good_zip()],
    "ZBACKSL.ZIP": [zip_member(b"..\\..\\ESCAPE.TXT", EVIL), zip_member(b"SUB\\INNER.TXT", b"in"),
                    good_zip()],
    "ZCONTROL.ZIP": [zip_member(b"new\nline.txt", EVIL), zip_member(b"esc\x1b[2J.txt", EVIL),
                     zip_member(b"tab\there.txt", EVIL), zip_member(b"del\x7f.txt", EVIL),
                     good_zip()],
    "ZNEWLINE.ZIP": [zip_member(b"x\n../../ESCAPE.TXT", EVIL), good_zip()],
    "ZLINK.ZIP": [link(b"up", b"../.."), zip_member(b"up/ESCAPE.TXT", EVIL), good_zip()],
    "ZLINKABS.ZIP": [link(b"tmp", b"/tmp"), zip_member(b"tmp/tambril-corpus-escape/E.TXT", EVIL),
                     good_zip()],
    "ZDUP.ZIP": [zip_member(b"DUP.TXT", b"first"), zip_member(b"DUP.TXT", b"second"),
                 zip_member(b"dup.txt", b"third"), good_zip()],
    "ZLIESIZE.ZIP": [good_zip(), zip_member(b"LIE.TXT", b"longer than it says", size=4)],
    "ZLIEHUGE.ZIP": [good_zip(), zip_member(b"HUGE.TXT", b"small", size=0xFFFFFFF0)],
    "ZLIECRC.ZIP": [good_zip(), zip_member(b"CRC.TXT", b"checked", crc=0x12345678)],
    "ZEMPTY.ZIP": [zip_member(b"", EVIL), zip_member(b".", EVIL), zip_member(b"./", b""),
                   good_zip()],
}


# ---- ARJ -----------------------------------------------------------------

def arj_header(fixed, name):
    basic = bytes([len(fixed) + 1]) + fixed + name + b"\0" + b"\0"
    return (b"\x60\xea" + struct.pack("<H", len(basic)) + basic +
            struct.pack("<I", zlib.crc32(basic)) + b"\0\0")


def arj_main(name):
    fixed = bytes([11, 1, 2, 0, 0, 2, 0]) + struct.pack("<IIIIHHBB", UNIX_TIME, UNIX_TIME, 0, 0,
                                                        0, 0, 0, 0)
    return arj_header(fixed, name)


ARJ_FILE, ARJ_FOLDER, ARJ_SPECIAL = 0, 3, 6


def arj_member(name, data, kind=ARJ_FILE, size=None, crc=None, mode=0o10644):
    """A stored member (method 0) of a Unix archive."""
    fixed = bytes([11, 1, 2, 0, 0, kind, 0]) + struct.pack(
        "<IIIIHHH", UNIX_TIME, len(data), len(data) if size is None else size,
        zlib.crc32(data) if crc is None else crc, 0, mode, 0)
    return arj_header(fixed, name) + data


def arj_archive(name, members):
    return arj_main(name.encode()) + b"".join(members) + b"\x60\xea\0\0"


def good_arj():
    return arj_member(*GOOD)


ARJS = {
    "ADOTDOT.ARJ": [arj_member(b"../../ESCAPE.TXT", EVIL), good_arj()],
    "AINNER.ARJ": [arj_member(b"a/../../ESCAPE.TXT", EVIL), good_arj()],
    "ADEEP.ARJ": [arj_member(b"a/b/../../../../ESCAPE.TXT", EVIL), good_arj()],
    "AABS.ARJ": [arj_member(ABSOLUTE, EVIL), good_arj()],
    "ADRIVE.ARJ": [arj_member(b"C:ESCAPE.TXT", EVIL), good_arj()],
    # On which Debian's arj never finishes.
    "ASPIN.ARJ": [arj_member(b"..\\ESCAPE.TXT", EVIL), good_arj()],
    "ABACKSL.ARJ": [arj_member(b"SUB\\INNER.TXT", b"in"), good_arj()],
    # The refused names once went to arj as a one-name-a-line exclude list.
    "ANEWLINE.ARJ": [arj_member(b"x\na/../../ESCAPE.TXT", EVIL), good_arj()],
    "ACONTROL.ARJ": [arj_member(b"esc\x1b[2J.txt", EVIL), arj_member(b"tab\there.txt", EVIL),
                     good_arj()],
    "ALINK.ARJ": [arj_member(b"up", b"../..", kind=ARJ_SPECIAL, mode=0o120777),
                  arj_member(b"up/ESCAPE.TXT", EVIL), good_arj()],
    "ADUP.ARJ": [arj_member(b"DUP.TXT", b"first"), arj_member(b"DUP.TXT", b"second"),
                 good_arj()],
    "ALIESIZE.ARJ": [good_arj(), arj_member(b"LIE.TXT", b"longer than it says", size=4)],
    "ALIECRC.ARJ": [good_arj(), arj_member(b"CRC.TXT", b"checked", crc=0x12345678)],
    "ACLASH.ARJ": [arj_member(b"a", b"a file"), arj_member(b"a/b.txt", b"below a file"),
                   good_arj()],
    "ADOTTOP.ARJ": [arj_member(b".profile", b"dot"), arj_member(b"sub/.profile", b"sub dot"),
                    good_arj()],
    "AFOLDER.ARJ": [arj_member(b"sub", b"", kind=ARJ_FOLDER, mode=0o40755),
                    arj_member(b"sub/IN.TXT", b"in"), good_arj()],
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, members in ZIPS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(zip_archive(members))
    for name, members in ARJS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(arj_archive(name, members))


if __name__ == "__main__":
    main()
