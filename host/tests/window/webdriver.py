"""A small W3C WebDriver client (standard library only) for WebKitWebDriver."""

import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request

REQUEST_TIMEOUT = 30
# Starting a session launches the application and its first web process, which on a machine busy
# with other builds has taken longer than an ordinary request.
SESSION_START_TIMEOUT = 120


class WebDriverError(RuntimeError):
    pass


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for(condition, timeout=15.0, interval=0.05, what="condition"):
    """Polls until condition() returns a truthy value; raises after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(interval)


class Driver:
    """One WebKitWebDriver process."""

    def __init__(self, env, log_path):
        self.port = free_port()
        self.log = open(log_path, "ab")
        self.process = subprocess.Popen(
            ["WebKitWebDriver", f"--port={self.port}"], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        wait_for(self._listening, timeout=10, what="WebKitWebDriver to listen")

    def _listening(self):
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=0.2).close()
            return True
        except OSError:
            return False

    def request(self, method, path, body=None, timeout=REQUEST_TIMEOUT):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as resp:
                answer = json.loads(resp.read() or b"{}")
        except urllib.error.HTTPError as error:
            answer = json.loads(error.read() or b"{}")
            raise WebDriverError(f"{method} {path}: {answer.get('value')}") from None
        return answer.get("value")

    def start_session(self, binary, args=("--automation",)):
        caps = {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": binary, "args": list(args)},
            "unhandledPromptBehavior": "ignore",
        }}}
        value = self.request("POST", "/session", caps, timeout=SESSION_START_TIMEOUT)
        return Session(self, value["sessionId"])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()


ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class Session:
    def __init__(self, driver, session_id):
        self.driver = driver
        self.id = session_id

    def _call(self, method, path, body=None):
        return self.driver.request(method, f"/session/{self.id}{path}", body)

    def close(self):
        try:
            self._call("DELETE", "")
        except (WebDriverError, OSError):
            pass

    # Documents
    def url(self):
        return self._call("GET", "/url")

    def navigate(self, url):
        self._call("POST", "/url", {"url": url})

    def execute(self, script, *args):
        return self._call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args):
        return self._call("POST", "/execute/async", {"script": script, "args": list(args)})

    def wait_until(self, script, timeout=15.0, what=None):
        return wait_for(lambda: self.execute(script), timeout=timeout, what=what or script)

    # Elements
    def find(self, css):
        return self._call("POST", "/element", {"using": "css selector", "value": css})

    def click(self, element):
        self._call("POST", f"/element/{element[ELEMENT]}/click", {})

    # Window
    def window_rect(self):
        return self._call("GET", "/window/rect")

    def set_window_rect(self, width, height):
        return self._call("POST", "/window/rect", {"width": width, "height": height})

    # Input: a click on an element with a button and held keys.
    def click_with(self, element, button=0, keys=()):
        key_codes = {"Control": "\ue009", "Shift": "\ue008", "Alt": "\ue00a", "Meta": "\ue03d"}
        down = [{"type": "keyDown", "value": key_codes[k]} for k in keys]
        up = [{"type": "keyUp", "value": key_codes[k]} for k in reversed(keys)]
        pointer = [
            {"type": "pointerMove", "origin": element, "x": 0, "y": 0},
            {"type": "pointerDown", "button": button},
            {"type": "pointerUp", "button": button},
        ]
        pause = [{"type": "pause", "duration": 0}]
        actions = [
            {"type": "key", "id": "keyboard", "actions": down + pause * len(pointer) + up},
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
             "actions": pause * len(down) + pointer + pause * len(up)},
        ]
        self._call("POST", "/actions", {"actions": actions})
        self._call("DELETE", "/actions")

    def press_keys(self, keys, key):
        key_codes = {"Alt": "\ue00a", "ArrowLeft": "\ue012", "ArrowRight": "\ue014"}
        seq = [{"type": "keyDown", "value": key_codes[k]} for k in keys]
        seq += [{"type": "keyDown", "value": key_codes[key]}, {"type": "keyUp", "value": key_codes[key]}]
        seq += [{"type": "keyUp", "value": key_codes[k]} for k in reversed(keys)]
        self._call("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": seq}]})
        self._call("DELETE", "/actions")
