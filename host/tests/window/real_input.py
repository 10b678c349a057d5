"""Real X input (XTest through xdotool) for what WebDriver cannot synthesise
faithfully: WebKitGTK's automation reports the release of a middle click as
a primary-button click, and its key actions bypass the window's own key
handling. Also what the user sees where WebDriver cannot look: WebKitGTK ends
the session when the page's web process ends."""

import subprocess

from webdriver import wait_for

# xdotool's names for held keys
BUTTONS = {"primary": 1, "middle": 2, "secondary": 3}


def xdotool(*args, timeout=10):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=True, timeout=timeout).stdout


def window_id(name="^Motoquill$"):
    return xdotool("search", "--sync", "--onlyvisible", "--name", name, timeout=20).split()[0]


def window_ids(name):
    """The visible windows of that name now, without waiting for one."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True, timeout=10)
    return out.stdout.split()


def window_origin(wid):
    out = xdotool("getwindowgeometry", "--shell", wid)
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"])


def screen_point(session, element):
    """The screen position of the middle of an element of the window's document, scrolled into view."""
    session.execute("arguments[0].scrollIntoView({block: 'center'})", element)
    x, y = session.execute(
        "const r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]", element)
    left, top = window_origin(window_id())
    return str(int(left + x)), str(int(top + y))


def click_element(session, element, button="primary"):
    """Clicks the middle of an element of the window's document."""
    xdotool("mousemove", *screen_point(session, element), "click", str(BUTTONS[button]))


def press(keys):
    """A key combination to the window, e.g. "alt+Left"."""
    wid = window_id()
    xdotool("windowfocus", "--sync", wid)
    xdotool("key", "--clearmodifiers", keys)


def type_into(dialog, select_keys, text):
    """Types a path into a file dialog's location field and confirms it."""
    xdotool("windowfocus", "--sync", dialog)
    xdotool("key", "--clearmodifiers", select_keys)
    xdotool("type", "--delay", "2", text, timeout=20)
    xdotool("key", "Return")


def ctrl_wheel(session, element, notches):
    """Ctrl held and the wheel turned over an element: up for notches > 0, down below 0."""
    button = "4" if notches > 0 else "5"
    xdotool("mousemove", *screen_point(session, element))
    xdotool("keydown", "ctrl", "click", "--repeat", str(abs(notches)), "--delay", "50", button, "keyup", "ctrl")


def pixel(x, y, wid=None):
    """The colour of one pixel of the window, as ImageMagick writes it (e.g. "#F0F2F5")."""
    wid = wid or window_id()
    out = subprocess.run(["import", "-window", wid, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True, timeout=10).stdout
    return out.split()[-2] if "#" in out else out


# WebKitGTK's copy reaches the X clipboard some time after Ctrl+C (seen: 6 to 450 ms).
COPY_ARRIVES = 10
# A window whose page is still loading has nothing to copy; a read that waits for the page copies again after this.
EMPTY_COPY = 3


def clear_clipboard():
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True, timeout=5)


def clipboard():
    out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True, timeout=5)
    return out.stdout if out.returncode == 0 else ""


def clipboard_text(what, timeout=COPY_ARRIVES):
    """Waits for the clipboard (cleared before the copy) to hold text, and returns it."""
    return wait_for(clipboard, timeout=timeout, interval=0.02, what=what)


def copy_page_text(at=(12, 600)):
    """The whole text of the page as the user can copy it: a click on the page's margin, Ctrl+A, Ctrl+C.
    Empty when nothing reached the clipboard (a window without a page has nothing to copy)."""
    clear_clipboard()
    wid = window_id()
    left, top = window_origin(wid)
    xdotool("mousemove", str(left + at[0]), str(top + at[1]), "click", "1")
    press("ctrl+a")
    press("ctrl+c")
    try:
        return clipboard_text("the copy of the page", timeout=EMPTY_COPY)
    except TimeoutError:
        return ""


def wait_for_page_text(containing, timeout=60, what=None):
    """Copies the page's text, each copy waited for, until it holds `containing`; the page may still be
    loading. A time-out names what it waited for and what the last copy held."""
    last = [""]

    def shows():
        last[0] = copy_page_text()
        return containing in last[0]

    try:
        wait_for(shows, timeout=timeout, interval=0.2, what=what or f"the page to show {containing!r}")
    except TimeoutError as error:
        raise TimeoutError(f"{error}; the last copy held {last[0][:200]!r}") from None
    return last[0]


def click_at(x, y):
    """A primary click at a point of the window (window coordinates)."""
    left, top = window_origin(window_id())
    xdotool("mousemove", str(left + x), str(top + y), "click", "1")


def drag_from_another_application(session, element, offer):
    """Drags what another application offers (["--uri", address] or ["--text", text]) onto the
    middle of an element of the window's document, with real X input, and drops it there."""
    import os

    source = subprocess.Popen([os.environ.get("MOTOQUILL_DRAG_SOURCE", "build/host/motoquill-drag-source"), *offer],
                              stdout=subprocess.PIPE, text=True)
    try:
        if source.stdout.readline().strip() != "ready":
            raise RuntimeError("the drag source did not start")
        wid = xdotool("search", "--sync", "--onlyvisible", "--name", "^motoquill-drag-source$", timeout=20).split()[0]
        left, top = window_origin(wid)
        x, y = (int(v) for v in screen_point(session, element))
        xdotool("mousemove", str(left + 75), str(top + 75), "mousedown", "1")
        # Past the drag threshold, then across in steps: the protocol needs motion over the target.
        steps = 12
        for i in range(1, steps + 1):
            xdotool("mousemove", str(left + 75 + (x - left - 75) * i // steps),
                    str(top + 75 + (y - top - 75) * i // steps), "sleep", "0.05")
        xdotool("mousemove", str(x + 1), str(y), "sleep", "0.2", "mousemove", str(x), str(y), "sleep", "0.3")
        xdotool("mouseup", "1", "sleep", "0.5")
    finally:
        source.terminate()
        source.wait(timeout=10)
