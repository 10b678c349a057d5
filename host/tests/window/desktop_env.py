"""A throw-away desktop for one test run: XDG folders with a stub default
handler for every address the host may open, and a loopback web server that
plays the outside page."""

import http.server
import os
import pathlib
import shutil
import tempfile
import threading
import time

STUB_SCHEMES = ("http", "https", "mailto", "tel", "file", "ftp", "motoquill")
# A wrong hand-off of a file: link would open its content type's handler.
STUB_TYPES = ("text/plain", "text/html", "application/json", "inode/directory", "application/octet-stream")


class DesktopEnv:
    def __init__(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="motoquill-window-"))
        self.data = self.root / "data"
        self.config = self.root / "config"
        self.cache = self.root / "cache"
        self.state = self.root / "state"
        self.runtime = self.root / "runtime"
        self.downloads = self.root / "downloads"
        self.opened_log = self.root / "opened.log"
        for folder in (self.data / "applications", self.config, self.cache, self.runtime, self.downloads):
            folder.mkdir(parents=True)
        self.runtime.chmod(0o700)
        self._install_stub_handler()

    def _install_stub_handler(self):
        stub = self.root / "stub-open"
        stub.write_text(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened_log}"\n')
        stub.chmod(0o755)
        mime = [f"x-scheme-handler/{scheme}" for scheme in STUB_SCHEMES] + list(STUB_TYPES)
        (self.data / "applications" / "motoquill-test-opener.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Test opener\n"
            f"Exec={stub} %u\nMimeType={';'.join(mime)};\nNoDisplay=true\n")
        defaults = "".join(f"{m}=motoquill-test-opener.desktop\n" for m in mime)
        (self.config / "mimeapps.list").write_text("[Default Applications]\n" + defaults)
        (self.config / "user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="{self.downloads}"\n')

    def environ(self):
        env = dict(os.environ)
        env.update({
            "XDG_DATA_HOME": str(self.data),
            "XDG_CONFIG_HOME": str(self.config),
            "XDG_CACHE_HOME": str(self.cache),
            "XDG_STATE_HOME": str(self.state),
            "XDG_RUNTIME_DIR": str(self.runtime),
            "HOME": str(self.root),
            "NO_AT_BRIDGE": "1",
            "GTK_A11Y": "none",
        })
        # No desktop session: nothing may be handed to a real browser or portal.
        for name in ("DBUS_SESSION_BUS_ADDRESS", "BROWSER", "GTK_USE_PORTAL"):
            env.pop(name, None)
        return env

    def opened(self):
        try:
            return self.opened_log.read_text().splitlines()
        except FileNotFoundError:
            return []

    def clear_opened(self):
        self.opened_log.unlink(missing_ok=True)

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


OUTSIDE_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>Outside</title></head><body>
<a id="blank-https" href="https://example.org/outside-blank" target="_blank">blank https</a>
<a id="blank-file" href="file:///etc/hostname" target="_blank">blank file</a>
<a id="blank-private" href="motoquill://app/" target="_blank">blank private</a>
<iframe id="framed" src="motoquill://app/" width="600" height="300"></iframe>
</body></html>
"""


class OutsideSite:
    """The page an outside link leads to, on loopback only."""

    def __init__(self):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = OUTSIDE_PAGE.encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/v1/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
