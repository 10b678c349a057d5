"""The real application in a real window (run under Xvfb by scripts/test-host.sh)."""

import base64
import io
import subprocess
import unittest
import zipfile

import real_input
from desktop_env import OutsideSite
from host_case import ADD_LINK, APP_ID, ORIGIN, PAGE_READY, HostCase, choose_file
from webdriver import wait_for

# A button whose click (a real one, from WebDriver or X) asks the host to open a link.
ADD_INVOKING_BUTTON = """
const [id, url] = arguments;
const b = document.createElement('button');
b.id = id; b.textContent = id;
b.style.cssText = 'display:block;position:relative;z-index:1000;font-size:20px';
b.addEventListener('click', () => __HOST_INTERNALS__.invoke('open-link', {url}));
document.body.prepend(b);
"""


class PageTest(HostCase):
    def test_renders_from_the_embedded_assets_only(self):
        s = self.start()
        self.assertEqual(s.url(), ORIGIN + "/")
        self.assertEqual(s.execute("return document.title"), "Motoquill")
        report = s.execute_async("""
            const done = arguments[0];
            const resources = [
                ...[...document.scripts].filter((e) => e.src).map((e) => e.src),
                ...[...document.styleSheets].map((sheet) => sheet.href).filter(Boolean),
                ...[...document.querySelectorAll('link[rel~=icon], link[rel=manifest]')].map((e) => e.href),
            ];
            const images = [...document.images].map((i) => [i.src, i.complete && i.naturalWidth > 0]);
            document.fonts.ready.then(() => done({
                resources, images,
                sheets: [...document.styleSheets].filter((sheet) => sheet.cssRules.length > 0).length,
                fonts: [...document.fonts].filter((f) => f.status === 'error').map((f) => f.family),
            }));
        """)
        self.assertTrue(report["resources"], "the page loads scripts and styles")
        for name in report["resources"]:
            self.assertTrue(name.startswith(ORIGIN + "/"), name)
        for src, loaded in report["images"]:
            self.assertTrue(src.startswith(ORIGIN + "/"), src)
            self.assertTrue(loaded, f"{src} did not load")
        self.assertGreater(report["sheets"], 0)
        self.assertEqual(report["fonts"], [])
        self.assertTrue(s.execute("return '__HOST_INTERNALS__' in window"))

    def test_asset_addresses_and_content_types(self):
        s = self.start()
        answers = s.execute_async("""
            const done = arguments[0];
            const get = (path) => fetch(path).then(async (r) => [path, r.status, r.headers.get('content-type'), await r.text()]);
            const scripts = [...document.querySelectorAll('script[src]')].map((e) => new URL(e.src).pathname);
            const sheets = [...document.querySelectorAll('link[rel=stylesheet]')].map((e) => new URL(e.href).pathname);
            Promise.all(['/', '/index.html', '/no/such/page', '/%zz', '/100%', '/a%2', '/404.html', '/version.json',
                         ...scripts, ...sheets]
                .map(get)).then(done, (e) => done(String(e)));
        """)
        by_path = {path: (status, ctype, text) for path, status, ctype, text in answers}
        index = by_path["/index.html"][2]
        self.assertTrue(by_path["/"][2] == index, "/ is not the index document")
        for unknown in ("/no/such/page", "/%zz", "/100%", "/a%2"):  # bad escapes name no asset either
            self.assertTrue(by_path[unknown][2] == index, f"{unknown} is not the index document")
        if by_path["/404.html"][2] == index:
            print("\n  note: the page has no /404.html yet", end=" ")
        else:
            self.assertNotIn('class="section-card"', by_path["/404.html"][2], "404.html is prerendered")
        self.assertRegex(by_path["/version.json"][2], r'^\{"version":"\d{13,}"\}$')
        for path, (status, ctype, _) in by_path.items():
            self.assertEqual(status, 200, path)
            if path.endswith(".js"):
                self.assertEqual(ctype, "text/javascript; charset=utf-8", path)
            elif path.endswith(".css"):
                self.assertEqual(ctype, "text/css; charset=utf-8", path)
            elif path.endswith(".json"):
                self.assertEqual(ctype, "application/json", path)
            else:
                self.assertEqual(ctype, "text/html; charset=utf-8", path)
        # The core's module is fetched and compiled like the page does it.
        wasm = s.execute_async("""
            const done = arguments[0];
            const scripts = [...document.scripts].filter((e) => e.src).map((e) => e.src);
            Promise.all(scripts.map((src) => fetch(src).then((r) => r.text()).then((text) => [src, text])))
                .then(async (pairs) => {
                    // Names of .wasm files in the page's scripts; the one that exists is the module.
                    for (const [src, text] of pairs) {
                        for (const name of text.matchAll(/["'`]([^"'`\\s]+\\.wasm)["'`]/g)) {
                            const url = new URL(name[1], src);
                            const probe = await fetch(url);
                            if (probe.headers.get('content-type') !== 'application/wasm') continue;
                            return WebAssembly.compileStreaming(fetch(url))
                                .then(() => 'compiled', (e) => url + ': ' + e).then(done);
                        }
                    }
                    done('no wasm module named by the page scripts');
                });
        """)
        self.assertEqual(wasm, "compiled")

    def test_embeds_the_pictures_the_page_shows_and_not_the_icons_for_browsers(self):
        s = self.start()
        answers = s.execute_async("""
            const done = arguments[0];
            const typeOf = (path) => fetch(path).then((r) => [path, r.headers.get('content-type')]);
            const scripts = [...document.querySelectorAll('script[src]')].map((e) => e.src);
            Promise.all([fetch('/').then((r) => r.text()), ...scripts.map((src) => fetch(src).then((r) => r.text()))])
                .then(async ([served, ...texts]) => {
                    // The pictures the page can show: those the served document and the page
                    // scripts name, the head's icons aside.
                    const names = [...served.matchAll(/ src="images\\/([\\w.-]+)"/g)].map((m) => m[1]);
                    for (const text of texts)
                        for (const m of text.matchAll(/["'`]([\\w-]+\\.(?:png|svg))["'`]/g)) names.push(m[1]);
                    const icons = [...document.querySelectorAll('link[rel~=icon], link[rel=apple-touch-icon], link[rel=mask-icon]')]
                        .map((e) => new URL(e.href).pathname);
                    const manifest = await fetch('/site.webmanifest').then((r) => r.json());
                    for (const icon of manifest.icons) icons.push(new URL(icon.src, location.href).pathname);
                    done({
                        shown: await Promise.all([...new Set(names)].map((name) => typeOf('/images/' + name))),
                        icons: await Promise.all([...new Set(icons)].map(typeOf)),
                    });
                })
                .catch((e) => done(String(e)));
        """)
        self.assertIsInstance(answers, dict, answers)
        self.assertGreater(len(answers["shown"]), 10, "the wiring pictures, the donation button and the link icons")
        for path, ctype in answers["shown"]:
            self.assertTrue(ctype.startswith("image/"), f"{path} is not embedded ({ctype})")
        self.assertGreater(len(answers["icons"]), 4)
        for path, ctype in answers["icons"]:
            self.assertEqual(ctype, "text/html; charset=utf-8", f"{path} is embedded, but only a browser shows it")

    def test_the_window_grants_no_web_permissions(self):
        s = self.start()
        answer = s.execute_async("""
            const done = arguments[0];
            Notification.requestPermission().then(done, (e) => done(String(e)));
        """)
        self.assertEqual(answer, "denied")

    def test_window_size_and_minimum(self):
        s = self.start()
        self.assertEqual(s.execute("return [innerWidth, innerHeight]"), [1280, 900])
        s.set_window_rect(320, 200)
        resized = wait_for(lambda: (lambda size: size != [1280, 900] and size)(
            s.execute("return [innerWidth, innerHeight]")), what="the page to take the smaller window's size")
        self.assertEqual(resized, [640, 480])
        # A window manager learns the minimum from the window's size hints.
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Motoquill$"],
                             capture_output=True, text=True, check=True).stdout.split()[0]
        hints = subprocess.run(["xprop", "-id", wid, "WM_NORMAL_HINTS"], capture_output=True, text=True,
                               check=True).stdout
        self.assertIn("minimum size: 640 by 480", hints)


class LinkRoutingTest(HostCase):
    def setUp(self):
        self.desktop.clear_opened()
        self.s = self.start()
        self.sentinels = 0

    def add_link(self, link_id, href, target=None):
        self.s.execute(ADD_LINK, link_id, href, target)
        return self.s.find("#" + link_id)

    def assert_nothing_opened(self):
        """A routed click after the one under test; only it may arrive."""
        self.sentinels += 1
        url = f"https://example.org/sentinel-{self.sentinels}"
        self.s.click(self.add_link(f"sentinel-{self.sentinels}", url, "_blank"))
        try:
            self.expect_opened([url])
        finally:
            self.desktop.clear_opened()

    def test_documentation_link_opens_in_the_default_browser(self):
        link = self.s.find('.section-title a[target="_blank"]')
        href = self.s.execute("return arguments[0].href", link)
        self.assertTrue(href.startswith("https://"), href)
        self.s.click(link)
        self.expect_opened([href])
        self.assertEqual(self.s.url(), ORIGIN + "/")

    def test_ctrl_or_shift_click_routes_a_link_without_target(self):
        self.s.click_with(self.add_link("plain", "https://example.org/plain"), keys=["Control"])
        self.expect_opened(["https://example.org/plain"])
        self.desktop.clear_opened()
        self.s.click_with(self.add_link("plain2", "http://example.org/shift"), keys=["Shift"])
        self.expect_opened(["http://example.org/shift"])
        self.assertEqual(self.s.url(), ORIGIN + "/")

    def test_mail_and_telephone_links(self):
        self.s.click(self.add_link("mail", "mailto:motors@example.org"))
        self.expect_opened(["mailto:motors@example.org"])
        self.desktop.clear_opened()
        self.s.click(self.add_link("tel", "tel:+441234567890", "_blank"))
        self.expect_opened(["tel:+441234567890"])
        self.assertEqual(self.s.url(), ORIGIN + "/")

    def test_clicks_the_host_leaves_alone(self):
        links = (self.add_link("blank", "https://example.org/blank", "_blank"),
                 self.add_link("plain", "https://example.org/plain"))
        for link in links:
            href = self.s.execute("return arguments[0].href", link)
            for way in ("middle", "Alt", "Meta"):
                with self.subTest(link=href, click=way):
                    if way == "middle":
                        real_input.click_element(self.s, link, "middle")
                    else:
                        self.s.click_with(link, keys=[way])
                    self.assert_nothing_opened()
                    self.assertEqual(self.s.url(), ORIGIN + "/")

    def test_file_links_reach_nothing(self):
        self.s.click(self.add_link("file-blank", "file:///etc/hostname", "_blank"))
        self.assert_nothing_opened()
        self.s.click(self.add_link("file-plain", "file:///etc/hostname"))
        self.assert_nothing_opened()
        self.assertEqual(self.s.url(), ORIGIN + "/")

    def test_page_scripts_use_the_host_internals(self):
        self.s.execute(ADD_INVOKING_BUTTON, "invoke", "https://example.org/invoked")
        self.s.click(self.s.find("#invoke"))
        self.expect_opened(["https://example.org/invoked"])
        self.desktop.clear_opened()
        # Without a real click or key press just before, a request opens nothing.
        self.s.execute("__HOST_INTERNALS__.invoke('open-link', {url: 'https://example.org/no-gesture'})")
        for url in ("file:///etc/hostname", "motoquill://app/"):
            self.s.execute(ADD_INVOKING_BUTTON, "refused", url)
            self.s.click(self.s.find("#refused"))
            self.s.execute("document.getElementById('refused').remove()")
        self.s.execute("__HOST_INTERNALS__.invoke('reveal', {url: 'https://example.org/other-command'})")
        self.assert_nothing_opened()
        self.assertIsNone(self.s.execute("return window.webkit && window.webkit.messageHandlers"
                                         " && window.webkit.messageHandlers.motoquillHost || null"))

    def test_one_click_or_key_press_opens_one_link(self):
        # A page listener on every event of a click and of a key press asks for a link of its own.
        self.s.execute("""
            const b = document.createElement('button');
            b.id = 'every-event'; b.textContent = 'every event';
            b.style.cssText = 'display:block;position:relative;z-index:1000;font-size:20px';
            for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click',
                                'keydown', 'keypress', 'keyup', 'touchend']) {
                b.addEventListener(type, () => __HOST_INTERNALS__.invoke('open-link', {url: 'https://example.org/' + type}));
            }
            document.body.prepend(b);
        """)
        button = self.s.find("#every-event")
        for way, first in (("X click", "pointerdown"), ("WebDriver click", "pointerdown"),
                           ("Return", "keydown"), ("space", "keydown")):
            with self.subTest(way=way):
                if way == "X click":
                    real_input.click_element(self.s, button)
                elif way == "WebDriver click":
                    self.s.click(button)
                else:
                    self.s.execute("arguments[0].focus()", button)
                    real_input.press(way)
                self.expect_opened([f"https://example.org/{first}"])
                self.desktop.clear_opened()
                self.assert_nothing_opened()

    def test_script_alone_opens_nothing(self):
        burst = """
            const [link] = arguments;
            for (let i = 0; i < 300; i++) link.click();
            for (let i = 0; i < 300; i++) link.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}));
            for (let i = 0; i < 300; i++) __HOST_INTERNALS__.invoke('open-link', {url: 'https://example.org/invoked-' + i});
        """
        link = self.add_link("burst", "https://example.org/burst", "_blank")
        self.s.execute(burst, link)
        self.assert_nothing_opened()
        # Inside a real click, the click's own request goes through, and nothing else of the burst.
        self.s.execute("""
            const [link, burst] = arguments;
            const b = document.createElement('button');
            b.id = 'burst-button'; b.textContent = 'burst';
            b.style.cssText = 'display:block;position:relative;z-index:1000;font-size:20px';
            b.addEventListener('click', () => new Function('link', burst)(link));
            document.body.prepend(b);
        """, link, burst.replace("const [link] = arguments;", ""))
        self.s.click(self.s.find("#burst-button"))
        self.expect_opened(["https://example.org/invoked-0"])
        self.desktop.clear_opened()
        self.assert_nothing_opened()
        self.assertEqual(self.s.url(), ORIGIN + "/")

    def test_mail_links_carry_only_the_message_fields(self):
        self.s.click(self.add_link(
            "mail", "mailto:motors@example.org?subject=Set-up&attach=%2Fetc%2Fpasswd&Attachment=x&body=Hi&cc=b@example.org"))
        self.expect_opened(["mailto:motors@example.org?subject=Set-up&body=Hi&cc=b@example.org"])

    def test_private_documents_open_in_the_window(self):
        self.s.click(self.add_link("notices", "/THIRD-PARTY-NOTICES.txt", "_blank"))
        wait_for(lambda: self.s.url() == ORIGIN + "/THIRD-PARTY-NOTICES.txt", what="the notices in the window")
        self.assertEqual(self.desktop.opened(), [])
        real_input.press("alt+Left")
        wait_for(lambda: self.s.url() == ORIGIN + "/", what="Alt+Left to go back")
        self.s.wait_until(PAGE_READY, what="the page again")
        self.assert_nothing_opened()

    def test_outside_page_has_no_host_channel(self):
        site = OutsideSite()
        self.addCleanup(site.close)
        self.s.click(self.add_link("previous", site.url))  # a plain click navigates the window
        self.s.wait_until("return location.href === arguments[0] && document.readyState === 'complete'"
                          " && !!document.getElementById('blank-https')".replace("arguments[0]", repr(site.url)),
                          what="the outside page")
        self.assertFalse(self.s.execute("return '__HOST_INTERNALS__' in window"))
        self.assertFalse(self.s.execute("return !!(window.webkit && window.webkit.messageHandlers"
                                        " && window.webkit.messageHandlers.motoquillHost)"))
        self.s.execute("document.dispatchEvent(new CustomEvent('motoquill-host-request',"
                       " {detail: JSON.stringify({command: 'open-link', args: {url: 'https://example.org/forged'}})}))")
        # Its target="_blank" links still go to the default browser, for the four schemes only.
        self.s.click(self.s.find("#blank-file"))
        self.s.click(self.s.find("#blank-https"))
        self.expect_opened(["https://example.org/outside-blank"])
        self.assertEqual(self.s.url(), site.url)
        self.desktop.clear_opened()
        # One into the private origin brings the application back into the window.
        self.s.click(self.s.find("#blank-private"))
        self.s.wait_until(PAGE_READY, what="the application again")
        self.assertEqual(self.s.url(), ORIGIN + "/")
        self.assert_nothing_opened()


class DialogTest(HostCase):
    def test_alert_is_shown(self):
        s = self.start()
        s.execute("setTimeout(() => alert('Sending feedback needs an internet connection.'), 0)")
        text = wait_for(lambda: self._alert_text(s), what="the alert")
        self.assertEqual(text, "Sending feedback needs an internet connection.")
        s._call("POST", "/alert/accept", {})

    @staticmethod
    def _alert_text(session):
        try:
            return session._call("GET", "/alert/text")
        except Exception:
            return None

    def test_import_hands_the_chosen_file_to_the_page(self):
        s = self.start()
        chosen = self.desktop.root / "chosen-config.json"
        chosen.write_text('{"motorType": "bldc", "driverBoard": "other", "sensorType": null}')
        # Capture phase: seen before the page resets its chooser.
        s.execute("""
            window.__chosen = null;
            document.addEventListener('change', (event) => {
                const file = event.target.files && event.target.files[0];
                if (file) file.text().then((text) => { window.__chosen = [file.name, text]; });
            }, true);
        """)
        choose_file(s, ".import-export input[type=file]", chosen)
        name, text = s.wait_until("return window.__chosen", what="the chosen file in the page")
        self.assertEqual(name, chosen.name)
        self.assertEqual(text, chosen.read_text())


class PersistenceTest(HostCase):
    def test_theme_survives_a_restart(self):
        first = self.start()
        self.assertFalse(first.execute("return document.documentElement.classList.contains('dark')"))
        first.click(first.find(".theme-slider"))
        first.wait_until("return localStorage.getItem('theme') === 'dark'")
        self.doCleanups()  # ends the first process

        second = self.start()
        self.assertTrue(second.execute("return document.documentElement.classList.contains('dark')"))
        storage = self.desktop.data / APP_ID
        self.assertTrue(any(storage.rglob("*")), f"nothing stored under {storage}")


class ExportAndCopyTest(HostCase):
    CAPTURE_DOWNLOAD = """
        window.__offered = null;
        const create = URL.createObjectURL;
        URL.createObjectURL = (blob) => { blob.text().then((t) => { window.__offered = t; }); return create(blob); };
    """

    def test_export_saves_the_exact_text(self):
        s = self.start()
        s.execute(self.CAPTURE_DOWNLOAD)
        export = s.execute("""return [...document.querySelectorAll('.import-export .ie-btn')]
                              .find((b) => b.textContent.trim() === 'Export') || null""")
        self.assertIsNotNone(export, "the page's Export button")
        s.click(export)
        offered = s.wait_until("return window.__offered", what="the export text")

        target = self.desktop.root / "saved" / "simplefoc-config.json"
        target.parent.mkdir()
        dialog = real_input.window_id("^Save File$")
        real_input.type_into(dialog, "ctrl+a", str(target))
        wait_for(lambda: target.exists() and target.read_bytes() == offered.encode(), timeout=20,
                 what="the saved file")
        self.assertEqual(target.read_text(encoding="utf-8"), offered)

    def test_copy_puts_the_shown_sketch_on_the_clipboard(self):
        s = self.start()
        shown = s.execute("return document.querySelector('#code code').textContent")
        self.assertTrue(shown.startswith("#include <SimpleFOC.h>"), shown)
        self.assertTrue(shown.endswith("}"), repr(shown[-10:]))
        real_input.clear_clipboard()  # nothing of an earlier test can pass for the copy
        s.click(s.find(".copy-btn"))
        clipboard = real_input.clipboard_text("the sketch on the clipboard")
        self.assertEqual(clipboard, shown)  # exactly: no line feed after the last line

    def test_save_project_saves_the_zip_once_under_its_name_and_says_where(self):
        s = self.start()
        s.execute("""
            window.__offeredZip = null;
            const create = URL.createObjectURL;
            URL.createObjectURL = (blob) => {
                if (blob.type === 'application/zip') {
                    const reader = new FileReader();
                    reader.onload = () => { window.__offeredZip = reader.result.split(',')[1]; };
                    reader.readAsDataURL(blob);
                }
                return create(blob);
            };
        """)
        s.click(s.find(".save-project-btn"))
        s.wait_until("return document.querySelector('dialog.save-project').open", what="the Save project dialog")
        s.execute("""
            const board = document.querySelector('#projectboard');
            board.value = 'mega2560';
            board.dispatchEvent(new Event('change', { bubbles: true }));
            const name = document.querySelector('#projectname');
            name.value = 'ESC bot';
            name.dispatchEvent(new Event('input', { bubbles: true }));
        """)
        s.click(s.find("#projectkind-arduino"))
        s.click(s.find("dialog.save-project button[type=submit]"))
        offered = base64.b64decode(s.wait_until("return window.__offeredZip", what="the project's zip"))

        # The host's dialog offers the project's name; only the folder is typed before it.
        folder = self.desktop.root / "saved"
        folder.mkdir(exist_ok=True)
        dialog = real_input.window_id("^Save File$")
        real_input.type_into(dialog, "Home", f"{folder}/")
        target = folder / "ESC_bot.zip"
        wait_for(lambda: target.exists() and target.read_bytes() == offered, timeout=20, what="the saved zip")
        saved = s.wait_until("return document.querySelector('.save-project-saved [role=status]')?.textContent",
                             what="the page saying where the zip went")
        self.assertEqual(saved, "Saved ESC_bot.zip to saved.")
        # One choice of place: no second dialog follows.
        self.assertEqual(real_input.window_ids("^Save File$"), [])
        shown = s.execute("return document.querySelector('#code code').textContent")
        with zipfile.ZipFile(io.BytesIO(target.read_bytes())) as zipped:
            self.assertEqual(zipped.namelist(), ["ESC_bot/ESC_bot.ino", "ESC_bot/sketch.yaml", "ESC_bot/README.md"])
            self.assertEqual(zipped.read("ESC_bot/ESC_bot.ino").decode("utf-8"), shown)
            self.assertIn("fqbn: arduino:avr:mega:cpu=atmega2560", zipped.read("ESC_bot/sketch.yaml").decode())


if __name__ == "__main__":
    unittest.main()
