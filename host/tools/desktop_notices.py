#!/usr/bin/env python3
"""Writes the desktop application's third-party notices from what an
executable links: each shared library it names (ELF NEEDED), the Debian
package that provides it, that package's version and declared licences
(from its machine-readable copyright file), then the licence texts.

    desktop_notices.py EXECUTABLE OUTPUT "<product> <version>"
"""

import json
import os
import re
import subprocess
import sys

COMMON = "/usr/share/common-licenses"
# The one parser of Debian copyright files, shared with the page's notices.
COPYRIGHT_PARSER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "scripts",
                                "debianCopyright.mjs")

# Names a reader knows the packages by.
DISPLAY_NAMES = {
    "libbrotli1": "Brotli (decoder)",
    "libwebkit2gtk-4.1-0": "WebKitGTK (web view, with its web and network processes)",
    "libjavascriptcoregtk-4.1-0": "JavaScriptCore (WebKitGTK's JavaScript engine)",
    "libgtk-3-0": "GTK 3 (GTK and GDK)",
    "libsoup-3.0-0": "libsoup 3",
    "libglib2.0-0": "GLib (GLib, GObject, GIO)",
    "libstdc++6": "GNU C++ Library (libstdc++)",
    "libgcc-s1": "GCC runtime library (libgcc_s)",
    "libc6": "GNU C Library (glibc)",
}

# Packages whose copyright file is not machine-readable: their declared licence.
DECLARED = {
    "libstdc++6": "GPL-3+ with GCC Runtime Library Exception 3.1",
    "libgcc-s1": "GPL-3+ with GCC Runtime Library Exception 3.1",
    "libc6": "LGPL-2.1+, with some parts under other free licences (see its text)",
}


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def needed(executable):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run("readelf", "-d", executable))


def resolved_paths(executable):
    paths = {}
    for line in run("ldd", executable).splitlines():
        m = re.match(r"\s*(\S+) => (\S+)", line)
        if m:
            paths[m.group(1)] = m.group(2)
    return paths


def owning_package(path):
    for candidate in (path, os.path.realpath(path)):
        for variant in (candidate, candidate.replace("/usr/lib/", "/lib/", 1), candidate.replace("/lib/", "/usr/lib/", 1)):
            try:
                return run("dpkg-query", "-S", variant).split(":")[0].strip()
            except subprocess.CalledProcessError:
                continue
    raise SystemExit(f"desktop_notices: no Debian package owns {path}")


def package_field(package, field):
    return run("dpkg-query", "-W", "-f", "${" + field + "}", package).strip()


def common_licence_file(name):
    base = re.sub(r"\+$", "", name)
    base = {"LGPL-2.0": "LGPL-2", "GPL-2.0": "GPL-2", "GPL-3.0": "GPL-3"}.get(base, base)
    path = os.path.join(COMMON, base)
    return path if os.path.isfile(path) else None


def copyright_summaries(packages):
    """Each package's copyright file as the shared parser reads it."""
    return json.loads(run(os.environ.get("NODE", "node"), COPYRIGHT_PARSER, *packages))


class Copyright:
    def __init__(self, package, summary):
        self.package = package
        self.text = summary["text"]
        self.machine_readable = summary["machineReadable"]
        self.declared = summary.get("declared", [])  # licence names, the main one first
        self.texts = summary.get("texts", {})        # licence name -> text from the file

    def declared_licence(self):
        if self.machine_readable:
            return " and ".join(self.declared) if self.declared else "see its copyright file"
        return DECLARED.get(self.package, "see its copyright file")


def licence_text(name, copyrights):
    """The text a package gives for a licence, else the system's full text."""
    for c in copyrights:
        if name in c.texts:
            return c.texts[name]
    path = common_licence_file(name)
    return f"See the full text of {os.path.basename(path)} below." if path else None


def referenced_common_licences(text):
    names = re.findall(re.escape(COMMON) + r"/([A-Za-z0-9.+-]+[A-Za-z0-9])", text)
    return [n for n in names if os.path.isfile(os.path.join(COMMON, n))]


def main():
    executable, output, product = sys.argv[1], sys.argv[2], sys.argv[3]
    paths = resolved_paths(executable)
    components = {}  # package -> sonames, in link order
    for soname in needed(executable):
        if soname not in paths:
            raise SystemExit(f"desktop_notices: {soname} does not resolve")
        components.setdefault(owning_package(paths[soname]), []).append(soname)

    summaries = copyright_summaries(list(components))
    copyrights = [Copyright(p, summaries[p]) for p in components]
    lines = [
        f"{product} desktop application: third-party components",
        "",
        "The Motoquill program that hosts the page links these components, as",
        "provided by the system. Each is listed with the Debian package it comes",
        "from, the version it was built against and the licence it declares;",
        "the licence texts follow. The page's own components are listed in",
        "THIRD-PARTY-NOTICES.txt.",
        "",
    ]
    for (package, sonames), c in zip(components.items(), copyrights):
        homepage = package_field(package, "Homepage")
        lines += [
            DISPLAY_NAMES.get(package, package),
            f"  Libraries: {', '.join(sonames)}",
            f"  Package:   {package} {package_field(package, 'Version')}",
            f"  Licence:   {c.declared_licence()}",
        ]
        if homepage:
            lines.append(f"  Homepage:  {homepage}")
        lines.append("")

    lines += ["", "Licence texts", "=============", ""]
    written = set()
    full_texts = []  # the system's licence files the texts point to, each once
    for c in copyrights:
        if not c.machine_readable:
            lines += [f"--- {DISPLAY_NAMES.get(c.package, c.package)}: copyright and licence ---", "",
                      c.text.strip(), ""]
            pointers = referenced_common_licences(c.text)
        else:
            pointers = []
            for name in c.declared:
                if name in written:
                    continue
                text = licence_text(name, copyrights)
                if text is None:
                    raise SystemExit(f"desktop_notices: no text for the licence {name} of {c.package}")
                written.add(name)
                lines += [f"--- {name} ---", "", text, ""]
                pointers += referenced_common_licences(text)
                if common_licence_file(name):
                    pointers.append(os.path.basename(common_licence_file(name)))
        for pointer in pointers:
            if pointer not in full_texts:
                full_texts.append(pointer)

    seen_files = set()
    for name in full_texts:
        real = os.path.realpath(os.path.join(COMMON, name))  # GPL is GPL-3, LGPL is LGPL-3
        if real in seen_files:
            continue
        seen_files.add(real)
        with open(real, encoding="utf-8") as f:
            lines += [f"--- Full text: {name} (on Debian systems {COMMON}/{name}) ---", "", f.read().strip(), ""]

    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines).rstrip() + "\n")


if __name__ == "__main__":
    main()
