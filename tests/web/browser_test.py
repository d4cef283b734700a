#!/usr/bin/python3
"""The page in a real browser: Debian's Chromium, headless, driven through chromium-driver
(python3-selenium) and the DevTools protocol, on a phone's screen (915x412 CSS pixels in
landscape, 412x915 in portrait, at a pixel ratio of 2.625, touch emulated).

  tests/web/browser_test.py BUILD_WEB_DIR [OUT_DIR]

A player's journey from the splash to a won Mission 1 by touch events alone, then what
must hold for that player's save: kept across reloads, the same after an export and an
import, whole after the browser is killed at random moments, untouched by a second tab,
and the game starting offline. Screenshots of both orientations go to OUT_DIR
(build/web-test by default). Every page's console must stay free of errors.
"""

import http.server
import json
import math
import os
import random
import shutil
import signal
import socketserver
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

RATIO = 2.625
LANDSCAPE = (915, 412)
PORTRAIT = (412, 915)
PAGE_DIR = ""
OUT_DIR = ""


def chromium():
    for name in (os.environ.get("CENTURION_CHROMIUM", ""), "chromium", "chromium-browser"):
        path = shutil.which(name) if name else None
        if path:
            return path
    raise RuntimeError("no chromium on PATH (apt-get install chromium chromium-driver)")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=PAGE_DIR, **kwargs)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


class Browser:
    """One Chromium with a profile of its own (its IndexedDB is the player's save)."""

    def __init__(self, profile, size=LANDSCAPE):
        options = webdriver.ChromeOptions()
        options.binary_location = chromium()
        flags = ["--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--no-first-run", "--no-default-browser-check", "--disable-quic", "--mute-audio",
                 "--user-data-dir=" + profile]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to start as root otherwise
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.driver.set_script_timeout(60)
        self.errors = []
        self.screen(size)

    def screen(self, size):
        width, height = size
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": RATIO, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary" if width > height else "portraitPrimary",
                                  "angle": 90 if width > height else 0}})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def open(self, url, wait_for_game=True):
        self.driver.get(url)
        if wait_for_game:
            self.wait_for("typeof window.centurionDrive === 'function'", 30)

    def wait_for(self, condition, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if self.js("return " + condition):
                return
            time.sleep(0.05)
        raise AssertionError("the page did not come to: " + condition + "; shown: " + str(self.card()))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def card(self):
        return self.js("const c = document.querySelector('.card.shown'); return c ? c.id : null")

    def drive(self, line):
        return json.loads(self.js("return window.centurionDrive(arguments[0])", line))

    def saved_record(self):
        """The save's record in IndexedDB as the browser holds it now (None when none)."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const open = indexedDB.open("centurion", 1);
            open.onupgradeneeded = () => open.result.createObjectStore("save");
            open.onsuccess = () => {
              const get = open.result.transaction("save").objectStore("save").get("current");
              get.onsuccess = () => { open.result.close(); done(get.result === undefined ? null : get.result); };
              get.onerror = () => done(null);
            };
            open.onerror = () => done(null);""")

    def screenshot(self, name):
        """A picture for a person to look at; a renderer too busy to give one (a loaded
        2-core machine) costs the picture, not the test."""
        path = os.path.join(OUT_DIR, name)
        try:
            self.driver.save_screenshot(path)
        except Exception as e:  # selenium's TimeoutException, or a renderer gone
            print(f"  (no screenshot {name}: {str(e).splitlines()[0]})", file=sys.stderr)

    def collect_errors(self):
        for entry in self.driver.get_log("browser"):
            if entry["level"] == "SEVERE":
                self.errors.append(entry["message"])
        return self.errors

    def touch(self, kind, points):
        """One touch event of the DevTools protocol; points in device pixels (id, x, y)."""
        self.cdp("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"id": i, "x": x / RATIO, "y": y / RATIO} for i, x, y in points]})

    def quit(self):
        try:
            self.driver.quit()
        except Exception:  # a killed browser has no session left to end
            pass

    def kill(self):
        """SIGKILL to the browser and every process it started, as a crash or an OOM kill."""
        root = self.service.process.pid
        for pid in descendants(root):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.service.process.kill()
        self.service.process.wait()


def descendants(root):
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(name))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class Player:
    """What a player's fingers do, on the widgets the page's own `layout -` lists."""

    def __init__(self, browser):
        self.b = browser

    def rect(self, path):
        for item in self.b.drive("layout -")["layout"]:
            if item.get("path") == path:
                return item["rect"]
        return None

    def centre(self, path):
        r = self.rect(path)
        return None if r is None else (r[0] + r[2] / 2, r[1] + r[3] / 2)

    def tap(self, path, frames=4):
        at = self.centre(path)
        if at is None:
            return False
        self.b.touch("touchStart", [(9, *at)])
        self.b.touch("touchEnd", [])
        self.b.drive(f"frames {frames}")
        return True

    def drag(self, dx, dy, width, height):
        start = (width * 0.75, height * 0.36)
        while abs(dx) > 0.5 or abs(dy) > 0.5:
            sx, sy = max(-300, min(300, dx)), max(-150, min(150, dy))
            self.b.touch("touchStart", [(2, *start)])
            self.b.touch("touchMove", [(2, start[0] + sx, start[1] + sy)])
            self.b.drive("frames 1")
            self.b.touch("touchEnd", [])
            dx, dy = dx - sx, dy - sy
        self.b.drive("frames 3")

    def heading(self):
        q = self.b.drive("player")["rotation"]
        return math.degrees(2 * math.atan2(q[1], q[3]))

    def living_enemies(self):
        out = []
        for o in self.b.drive("tree")["objects"]:
            if o.get("active") and "EnemyAI" in o.get("components", []):
                if self.b.drive(f'get "{o["path"]}:CharacterDamage.hitPoints"').get("value", 0) > 0:
                    out.append(o["path"])
        return out

    def nearest_enemy(self):
        me = self.b.drive("player")["position"]
        nearest = None
        for e in self.living_enemies():
            root = self.b.drive(f'object "{e}"')["position"]
            chest = self.b.drive(f'object "{e}/Chest"')["position"]
            to = (root[0] + chest[0] - me[0], root[1] + chest[1] - 1.6, root[2] + chest[2] - me[2])
            if nearest is None or math.dist(to, (0, 0, 0)) < math.dist(nearest, (0, 0, 0)):
                nearest = to
        return nearest

    def fight(self, width, height):
        """Aims at the nearest enemy with a look drag and taps Fire, until the mission ends."""
        per_pixel = 0.1 * self.b.drive("get SmoothMouseLook.sensitivity")["value"]
        pitch = 0.0
        for _ in range(200):
            if self.b.drive("get LevelManager.missionEnded")["value"]:
                return True
            to = self.nearest_enemy()
            if to is None:
                self.b.drive("frames 10")
                continue
            heading = math.degrees(math.atan2(to[0], to[2]))
            wanted = math.degrees(math.atan2(to[1], math.hypot(to[0], to[2])))
            turn = math.remainder(heading - self.heading(), 360)
            self.drag(turn / per_pixel, -(wanted - pitch) / per_pixel, width, height)
            pitch = wanted
            if not self.tap("Touch/Fire", 5):
                self.b.drive("frames 5")
        return self.b.drive("get LevelManager.missionEnded")["value"]


def entries(browser):
    return browser.drive("pref dump")["entries"]


class PageTest(unittest.TestCase):
    """One player's browser profile for the whole run: each test starts where the last left it."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(("127.0.0.1", 0), QuietHandler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        cls.profile = tempfile.mkdtemp(prefix="centurion-browser-")
        cls.browser = None

    @classmethod
    def tearDownClass(cls):
        if cls.browser:
            cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def start(self, query="?drive", size=LANDSCAPE):
        if PageTest.browser is None:
            PageTest.browser = Browser(self.profile, size)
        PageTest.browser.open(self.url + query)
        return PageTest.browser

    def tearDown(self):
        if PageTest.browser:
            errors = PageTest.browser.collect_errors()
            PageTest.browser.errors = []
            self.assertEqual(errors, [], "the page's console has errors")

    def test_1_from_the_splash_to_a_won_mission_by_touch(self):
        b = self.start()
        self.assertIn("WebGL 2", b.drive("stats")["gl"])
        p = Player(b)
        width, height = LANDSCAPE[0] * RATIO, LANDSCAPE[1] * RATIO
        b.drive("advance 8")  # the splash's own time
        self.assertEqual(b.drive("platform")["scene"], "MainMenu")
        b.drive("frames 30")
        b.screenshot("landscape-main-menu.png")
        # Sound waits for the first gesture, as the browser wants, and starts at it.
        self.assertEqual(b.js("return centurionAudioStates()"), ["suspended"])
        if p.centre("Canvas/GameAdPanal/CloseButton"):
            self.assertTrue(p.tap("Canvas/GameAdPanal/CloseButton"))
        self.assertTrue(p.tap("Canvas/mainMenu/PlayButton"))
        b.wait_for("centurionAudioStates().every((state) => state === 'running')", 10)
        self.assertTrue(p.tap("Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton", 60))
        self.assertEqual(b.drive("platform")["scene"], "LevelMenu")
        self.assertTrue(p.tap("Canvas/MapPanal/World1Button", 30))
        self.assertTrue(p.tap("Canvas/World1Panal/Mission1", 10))
        b.drive("advance 4")
        self.assertEqual(b.drive("platform")["scene"], "Mission1")
        money = b.drive("get Variables.playerMoney")["value"]
        self.assertTrue(p.fight(width, height), "the mission did not end")
        b.drive("advance 6")
        b.screenshot("landscape-mission-won.png")
        self.assertTrue(b.drive("get LevelManager.WonMenu")["value"]["active"], "the mission was not won")
        self.assertTrue(p.centre("Canvas/WonMenu/ContinueButton"))
        self.assertTrue(b.drive("progress Mission1")["completed"])
        self.assertGreater(b.drive("get Variables.playerMoney")["value"], money)

    def test_2_a_reload_keeps_the_save_and_an_export_imports_back(self):
        b = self.start()
        b.drive("pref set SensitivityValue float 2.5")  # a setting, beside the money and progress won
        b.drive("frames 2")
        before = entries(b)
        self.assertTrue(b.drive("progress Mission1")["completed"], "the won mission is not in the save")
        time.sleep(0.3)  # the last commit's transaction completes
        b.open(self.url + "?drive")
        self.assertEqual(entries(b), before, "a reload lost or changed saved entries")
        self.assertTrue(b.drive("progress Mission1")["completed"])

        exported = b.js("return Module.ccall('centurion_export_save', 'string', [], [])")
        self.assertEqual(json.loads(exported)["entries"], before)
        b.drive("pref set playerMoney int 1")
        b.drive("pref set TheOddOneOut string x")
        b.drive("frames 2")
        path = os.path.join(self.profile, "export.json")
        with open(path, "w") as f:
            f.write(exported)
        # The settings' Import save, as a player chooses it (the file is then given to the
        # page's file input, as the file chooser would).
        b.drive("advance 8")
        if Player(b).centre("Canvas/GameAdPanal/CloseButton"):
            b.drive("press Canvas/GameAdPanal/CloseButton")
        b.drive("frames 3")  # drawn without the cross-promotion over the menu
        self.assertEqual(b.drive("key F10")["focus"], "Desktop/Settings")
        b.drive("frames 2")
        self.assertEqual(b.drive("click Desktop/Settings/ImportSaveButton")["hit"], "Desktop/Settings/ImportSaveButton")
        b.drive("frames 3")
        b.driver.find_element(By.ID, "import-file").send_keys(path)
        b.wait_for("document.readyState === 'complete' && typeof window.centurionDrive === 'function'"
                   " && performance.getEntriesByType('navigation')[0].type === 'reload'", 30)
        self.assertEqual(entries(b), before, "the import did not give back the exported store")

        # A file that `prefs import` refuses changes nothing.
        with open(path, "w") as f:
            f.write('{"entries": {"playerMoney": {"type": "int", "value": "lots"}}}')
        b.js("window.__alerts = []; window.alert = (m) => window.__alerts.push(m); window.centurionImportSave()")
        b.driver.find_element(By.ID, "import-file").send_keys(path)
        b.wait_for("window.__alerts.length > 0", 10)
        self.assertIn("playerMoney", b.js("return window.__alerts[0]"))
        self.assertEqual(entries(b), before)

    def test_3_a_killed_browser_leaves_a_whole_committed_frame(self):
        rng = random.Random(int(os.environ.get("CENTURION_KILL_SEED", "21")))
        for kill in range(20):
            b = self.start()
            got = entries(b)
            a, c = got.get("check/a", {}).get("value"), got.get("check/b", {}).get("value")
            self.assertEqual(a, c, f"kill {kill}: the store holds half a frame")
            if kill:
                self.assertGreaterEqual(a, durable, f"kill {kill}: a commit the browser had made durable is lost")
            b.drive(f'mission "Mission {1 + kill % 3}"')
            # Two entries changed in every frame, as a purchase changes money and a flag.
            b.js("""let n = arguments[0]; window.__writer = setInterval(() => {
                      n++; centurionDrive('pref set check/a int ' + n); centurionDrive('pref set check/b int ' + n);
                      centurionDrive('frames 1');
                    }, 5);""", (a or 0) + 1)
            time.sleep(rng.uniform(0.2, 2.5))
            record = b.saved_record()
            durable = json.loads(record)["export"]["entries"]["check/a"]["value"] if record else 0
            b.kill()
            PageTest.browser = None
        b = self.start()
        got = entries(b)
        self.assertEqual(got["check/a"], got["check/b"])
        self.assertTrue(b.drive("progress Mission1")["completed"], "the save lost its progress")

    def test_4_a_second_tab_is_refused_and_writes_nothing(self):
        b = self.start()
        first = b.driver.current_window_handle
        b.drive("frames 2")
        time.sleep(0.3)
        record = b.saved_record()
        b.driver.switch_to.new_window("tab")
        b.open(self.url + "?drive", wait_for_game=False)
        b.wait_for("document.querySelector('#busy.shown') !== null", 20)
        self.assertIn("Centurion is already open in another tab", b.js("return document.body.innerText"))
        self.assertFalse(b.js("return typeof window.Module !== 'undefined'"), "the second tab started the game")
        time.sleep(0.5)
        self.assertEqual(b.saved_record(), record)
        b.driver.close()
        b.driver.switch_to.window(first)

    def test_5_offline_the_game_starts_from_its_cache(self):
        b = self.start()
        b.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        b.open(self.url + "?drive")  # controlled by the worker from here
        b.cdp("Network.enable")
        b.cdp("Network.emulateNetworkConditions",
              {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        try:
            b.open(self.url + "?drive")
            self.assertIn(b.drive("platform")["scene"], ("Splash", "MainMenu"))
        finally:
            b.cdp("Network.emulateNetworkConditions",
                  {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        b.collect_errors()
        # Chromium reports the refused network requests of an offline page as console errors.
        b.errors = [e for e in b.errors if "net::ERR_INTERNET_DISCONNECTED" not in e]

    def test_6_a_hidden_page_pauses_mutes_and_saves(self):
        b = self.start()
        b.drive('mission "Mission 1"')
        b.drive("advance 4")
        self.assertEqual(b.drive("platform")["timeScale"], 1.0)
        b.drive("pref set check/hidden int 7")  # changed after the last commit point
        # The page put away, as the browser does when another app or tab comes in front.
        b.js("""Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                document.dispatchEvent(new Event('visibilitychange'));""")
        self.assertEqual(b.drive("platform")["timeScale"], 0.0, "the mission did not pause")
        window = b.drive("window")
        self.assertTrue(window["muted"] and window["background"], window)
        time.sleep(0.5)
        record = json.loads(b.saved_record())
        self.assertEqual(record["export"]["entries"]["check/hidden"]["value"], 7, "the save was not written")
        b.js("""Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
                document.dispatchEvent(new Event('visibilitychange'));""")
        self.assertFalse(b.drive("window")["muted"])

    def test_7_portrait_asks_to_turn_the_phone(self):
        b = self.start()
        b.screen(PORTRAIT)
        b.wait_for("getComputedStyle(document.getElementById('rotate')).display === 'flex'", 10)
        self.assertIn("Turn your phone", b.js("return document.getElementById('rotate').innerText"))
        # The media query's change event comes after the new layout, at the browser's pace.
        b.wait_for("JSON.parse(centurionDrive('window')).background === true", 10)
        b.screenshot("portrait.png")
        b.screen(LANDSCAPE)
        b.wait_for("getComputedStyle(document.getElementById('rotate')).display === 'none'", 10)
        b.wait_for("JSON.parse(centurionDrive('window')).background === false", 10)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PAGE_DIR = os.path.abspath(sys.argv[1])
    OUT_DIR = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(PAGE_DIR, "..", "web-test"))
    os.makedirs(OUT_DIR, exist_ok=True)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(PageTest)
    result = unittest.TextTestRunner(verbosity=2, failfast=True).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(0 if result.wasSuccessful() else 1)
