"""Real X input (XTest through xdotool) for what WebDriver cannot synthesise
faithfully: WebKitGTK's automation reports the release of a middle click as
a primary-button click, and its key actions bypass the window's own key
handling. Also what the user sees where WebDriver cannot look: WebKitGTK ends
the session when the page's web process ends."""

import subprocess

# xdotool's names for held keys
BUTTONS = {"primary": 1, "middle": 2}


def xdotool(*args, timeout=10):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=True, timeout=timeout).stdout


def window_id(name="^Motoquill$"):
    return xdotool("search", "--sync", "--onlyvisible", "--name", name, timeout=20).split()[0]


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


def page_text(at=(12, 600)):
    """The whole text of the page as the user can copy it: a click on the page's margin, Ctrl+A, Ctrl+C."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True, timeout=5)
    wid = window_id()
    left, top = window_origin(wid)
    xdotool("mousemove", str(left + at[0]), str(top + at[1]), "click", "1")
    press("ctrl+a")
    press("ctrl+c")
    out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True, timeout=5)
    return out.stdout if out.returncode == 0 else ""
