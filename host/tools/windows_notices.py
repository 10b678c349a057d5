#!/usr/bin/env python3
"""Writes the Windows application's third-party notices: the components
compiled into Motoquill.exe (it links no DLL but the system's), each with
where it comes from, its version and licence; the licence texts follow.

    windows_notices.py OUTPUT "<product> <version>" BROTLI_SOURCE WEBVIEW2_SDK
"""

import pathlib
import re
import subprocess
import sys

MINGW_COPYRIGHT = pathlib.Path("/usr/share/doc/mingw-w64-x86-64-dev/copyright")
GCC_COPYRIGHT = pathlib.Path("/usr/share/doc/gcc-mingw-w64-base/copyright")
GPL3 = pathlib.Path("/usr/share/common-licenses/GPL-3")


def debian_version(package):
    done = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else "unknown"


def brotli_version(source):
    header = (source / "c" / "common" / "version.h").read_text()
    number = int(re.search(r"#define BROTLI_VERSION 0x([0-9a-fA-F]+)", header).group(1), 16)
    return f"{number >> 24}.{(number >> 12) & 0xfff}.{number & 0xfff}"


def runtime_exception():
    """The GCC Runtime Library Exception, as Debian's copyright file quotes it."""
    lines = GCC_COPYRIGHT.read_text().splitlines()
    start = lines.index("GCC RUNTIME LIBRARY EXCEPTION")
    end = next(i for i in range(start, len(lines)) if "copyleft" in lines[i] and "unaffected" in lines[i])
    while lines[end].strip():
        end += 1
    return "\n".join(lines[start:end])


def main():
    output, title, brotli, sdk = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
    components = [
        ("Brotli (decoder)", f"compiled from Debian's source package brotli {brotli_version(brotli)}", "MIT",
         "https://github.com/google/brotli", (brotli / "LICENSE").read_text()),
        ("Microsoft Edge WebView2 SDK (its interface declarations)", f"NuGet package Microsoft.Web.WebView2 {sdk.name}",
         "BSD-3-Clause", "https://aka.ms/webview2", (sdk / "LICENSE.txt").read_text()),
        ("MinGW-w64 runtime (C runtime start-up, winpthreads)",
         f"Debian package mingw-w64-x86-64-dev {debian_version('mingw-w64-x86-64-dev')}",
         "ZPL-2.1, public domain and other permissive licences (see its text)", "https://www.mingw-w64.org/",
         MINGW_COPYRIGHT.read_text()),
        ("GNU C++ Library and GCC runtime (libstdc++, libgcc)",
         f"Debian package gcc-mingw-w64-x86-64-posix-runtime {debian_version('gcc-mingw-w64-x86-64-posix-runtime')}",
         "GPL-3+ with GCC Runtime Library Exception 3.1", "https://gcc.gnu.org/",
         runtime_exception() + "\n\n" + GPL3.read_text()),
    ]
    out = [
        f"{title} Windows application: third-party components",
        "",
        "Motoquill.exe has these components compiled in; it uses no other library but",
        "those of Windows and the Microsoft Edge WebView2 Runtime, which Microsoft",
        "installs and licenses apart from it. The page's own components are listed in",
        "THIRD-PARTY-NOTICES.txt.",
        "",
    ]
    for name, origin, licence, home, _ in components:
        out += [name, f"  From:      {origin}", f"  Licence:   {licence}", f"  Homepage:  {home}", ""]
    for name, _, _, _, text in components:
        out += ["=" * 78, name, "=" * 78, "", text.rstrip(), ""]
    pathlib.Path(output).write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
