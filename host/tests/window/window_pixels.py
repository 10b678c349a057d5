"""What the window shows, read as pixels: one capture of the window, and the
pixels of a box of it, with the WCAG contrast ratio between two colours."""

import subprocess
import tempfile


def capture(wid):
    """The window as an image file (removed when the returned object is closed)."""
    shot = tempfile.NamedTemporaryFile(suffix=".png")
    subprocess.run(["import", "-window", wid, shot.name], check=True, timeout=20)
    return shot


def box_pixels(shot, x, y, width, height):
    """{(x, y): (r, g, b)} of a box of a capture, in window coordinates."""
    out = subprocess.run(["convert", shot.name, "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True, timeout=20).stdout
    pixels = {}
    for line in out.splitlines():
        if line.startswith("#"):
            continue
        where, _, rest = line.partition(":")
        hex_colour = rest.split("#", 1)[1].split()[0]
        px, py = (int(v) for v in where.split(","))
        pixels[(x + px, y + py)] = tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))
    return pixels


def luminance(rgb):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)
