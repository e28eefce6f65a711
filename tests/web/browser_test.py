#!/usr/bin/python3
"""The browser build played in headless Chromium (WebGL 2 on SwiftShader).

    tests/web/browser_test.py SITE_FOLDER [--desktop build/velmora] [--service build/velmora-server]
                              [--screenshot FILE.png]

Serves SITE_FOLDER (scripts/web's build-web/site) on a free loopback port,
starts chromium-headless-shell on a fresh profile in a temporary folder and
drives the page over the DevTools protocol the way a phone's finger would
(touch events at CSS pixels). It reads the game back through the page's
VelmoraDump, the scripted driver's dump object. Checked: the page boots to the
main menu; Play starts a run; a finger held 150 px to the right moves the ball
right (held until the crash) and one held 150 px to the left moves it left;
the crash offers what the desktop build offers after the same crash (with
--desktop, the headless binary is run on the same seed and its offer
compared); a reload of the page keeps the wallet (the save folder
is the browser's IndexedDB); the screenshot is not one flat colour; with
--service, the reloaded page's usage events reach a velmora-server started
with --allow-origin for the page (through the browser's requests, CORS).
Exits 0 when every check passed, 1 otherwise; nothing stays running.
"""
import argparse
import base64
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

import websocket

WIDTH, HEIGHT = 540, 960
SEED = 1
COINS = 75  # enough for a continue, which the crash offers
PRICE = 30  # a continue's price


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = check()
        except OSError:  # not listening yet
            value = None
        if value:
            return value
        time.sleep(0.1)
    raise TimeoutError(f"waited {seconds} s for {what}")


class Page:
    """One tab over the DevTools protocol: commands answered in order, events dropped."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            return None
        return result["result"].get("value")

    def dump(self):
        text = self.evaluate("typeof Module !== 'undefined' && Module.calledRun && Module._VelmoraDump ?"
                             " Module.ccall('VelmoraDump', 'string') : ''")
        return json.loads(text) if text else None

    def state(self):
        d = self.dump()
        return d["state"] if d else None

    def button(self, name):
        text = self.evaluate(f"Module.ccall('VelmoraLocateButton', 'string', ['string'], [{json.dumps(name)}])")
        if not text:
            return None
        x, y = (float(v) for v in text.split())
        ratio = self.evaluate("window.devicePixelRatio") or 1
        return x / ratio, y / ratio  # the game's screen pixels are device pixels

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def frame(self):
        d = self.dump()
        return d["frame"] if d else 0

    def tap(self, x, y):
        # The press and the release in frames of their own, as the driver's
        # tap makes them: on a slow machine both could reach one frame.
        start = self.frame()
        self.touch("touchStart", x, y)
        wait_for("a frame with the finger down", lambda: self.frame() > start + 1, 10)
        self.touch("touchEnd")

    def hold(self, x0, y, dx, what, check, seconds, steps=4):
        """A finger dragged dx aside and held there until a dump passes check
        (see until), then lifted. The ball steers for as long as the finger
        stays away from where it went down, so where it goes depends on how
        long the finger is held, which a slow machine's few frames would cut
        short if the finger were lifted at once."""
        self.touch("touchStart", x0, y)
        try:
            for i in range(1, steps + 1):
                self.touch("touchMove", x0 + dx * i / steps, y)
            return until(self, what, check, seconds)
        finally:
            self.touch("touchEnd")

    def open(self, url):
        self.call("Page.navigate", url=url)
        wait_for("the game to start", lambda: self.state() not in (None, "NONE"), 60)


def png_pixels(data):
    """Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into rows of bytes."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB(A)"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(chunks), width * channels, [], bytearray(width * channels)
    for r in range(height):
        kind, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colours(data):
    width, height, channels, rows = png_pixels(data)
    return {row[i:i + 3] for row in rows[::8] for i in range(0, width * channels, channels * 8)}


def desktop_offer(binary):
    """The continue offer of the headless desktop build after the unsteered ball's crash."""
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "crash.script")
        with open(script, "w") as f:
            f.write("wait 2\nclick PlayButton\nwait 8\ndump\n")
        out = subprocess.run([binary, "--headless", "--script", script, "--data-dir", os.path.join(folder, "save"),
                              "--seed", str(SEED), "--consent", "yes", "--coins", str(COINS)],
                             capture_output=True, text=True, timeout=300)
        dumps = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
        if not dumps:
            print(out.stdout + out.stderr, file=sys.stderr)
        return dumps[-1] if dumps else None


def offer_of(d):
    return {"state": d["state"], "menus": d.get("menus"), "buttons": sorted(d.get("buttons") or []),
            "interactable": (d.get("continue") or {}).get("interactable"),
            "price": (d.get("continue") or {}).get("price")}


class Checks:
    def __init__(self):
        self.failed = 0

    def expect(self, ok, what, detail=""):
        print(("ok    " if ok else "FAIL  ") + what + (f"  ({detail})" if detail and not ok else ""), flush=True)
        if not ok:
            self.failed += 1
        return ok


def until(page, what, check, seconds):
    """The first dump that passes check; past the wait, an error that says
    what the last dump found."""
    last = {}

    def reached():
        d = last["dump"] = page.dump()
        return d if d and check(d) else None
    try:
        return wait_for(what, reached, seconds)
    except TimeoutError as e:
        d = last.get("dump") or {}
        raise TimeoutError(f"{e}; found {d.get('state')} with menus {d.get('menus')} and the ball at "
                           f"{d.get('ball')}") from None


def until_state(page, states, seconds, also=lambda d: True):
    return until(page, " or ".join(states), lambda d: d["state"] in states and also(d), seconds)


def ball_x(d):
    return d["ball"]["x"] if d and d.get("ball") else None


def tap_button(page, name):
    page.tap(*wait_for(name, lambda: page.button(name), 10))


def start_service(binary, folder, origin):
    """The real velmora-server on a free loopback port, answering the page's origin; returns (process, url, log)."""
    port_file, log = os.path.join(folder, "port"), open(os.path.join(folder, "service.log"), "w+")
    process = subprocess.Popen([binary, "--data-dir", os.path.join(folder, "service"), "--port", "0",
                                "--port-file", port_file, "--allow-origin", origin],
                               stdout=log, stderr=subprocess.STDOUT)
    port = wait_for("the service", lambda: os.path.exists(port_file) and open(port_file).read().strip(), 20)
    return process, f"http://127.0.0.1:{int(port)}", log


def play(page, base, checks, desktop, screenshot, service=None):
    page.open(f"{base}/?consent=yes&seed={SEED}&coins={COINS}")
    # The menu takes taps once it has slid in.
    d = until_state(page, ["MAIN_MENU"], 90, lambda d: d.get("buttons"))
    checks.expect("PlayButton" in d["buttons"], "the page boots to the main menu with its Play button",
                  json.dumps(d["buttons"]))
    checks.expect(d.get("coins") == COINS, "the query's --coins reached the game", str(d.get("coins")))
    size = page.evaluate("[Module.canvas.width, Module.canvas.height]")
    checks.expect(size == [WIDTH, HEIGHT], "the canvas follows the window", str(size))

    def steer(dx, word, what, done, seconds):
        """Holds a drag of dx until done(dump, moved), moved telling whether
        the ball has gone dx's way so far; checks that it has. A crashed ball
        stays where it hit, so a dump that comes only after the crash still
        shows how far it went. Returns the dump that ended the hold."""
        x0, furthest = ball_x(page.dump()), {}

        def moved():
            x1 = furthest.get("x")
            return x0 is not None and x1 is not None and (x1 - x0) * dx > 0

        def went(d):
            x = ball_x(d)
            if x is not None and x0 is not None:
                furthest["x"] = max(furthest.get("x", x0), x, key=lambda v: (v - x0) * dx)
            return done(d, moved())
        ended = page.hold(WIDTH / 2, HEIGHT * 0.7, dx, what, went, seconds)
        checks.expect(moved(), f"a touch drag of {dx:+d} px moves the ball {word}", f"x {x0} -> {furthest.get('x')}")
        return ended

    # This seed's first rows leave a gap in the middle only: the ball held
    # 150 px aside meets a wall, which brings the offer to continue.
    tap_button(page, "PlayButton")
    until_state(page, ["PLAYING"], 20)
    offer = steer(150, "right", "the crash with the finger held to the right",
                  lambda d, moved: d["state"] == "GAMEEND_MENU" or d["state"] == "CONTINUE_MENU" and
                  (d.get("continue") or {}).get("interactable"), 60)
    checks.expect(offer["state"] == "CONTINUE_MENU", "the crash offers to continue", offer["state"])
    if desktop:
        expected = desktop_offer(desktop)
        checks.expect(expected is not None and offer_of(offer) == offer_of(expected),
                      "the crash offers what the desktop build offers",
                      f"browser {offer_of(offer)} desktop {expected and offer_of(expected)}")

    tap_button(page, "ContinuePayButton")
    d = until_state(page, ["PLAYING_CONTINUE"], 20)
    checks.expect(d.get("coins") == COINS - PRICE, "the continue is paid from the wallet", str(d.get("coins")))
    time.sleep(0.5)
    picture = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
    if screenshot:
        with open(screenshot, "wb") as f:
            f.write(picture)
    checks.expect(len(colours(picture)) > 8, "the screenshot of the run is not one flat colour",
                  f"{len(colours(picture))} colours")
    steer(-150, "left", "the ball to go left", lambda d, moved: moved or d["state"] != "PLAYING_CONTINUE", 20)

    # The page hidden (another tab, a locked phone) is the app in the
    # background: the game saves and the folder goes to IndexedDB.
    writes = page.evaluate("Module.velmoraStorage.writes")
    page.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                  "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                  "document.dispatchEvent(new Event('visibilitychange'))")
    wait_for("the save in IndexedDB", lambda: page.evaluate(
        f"Module.velmoraStorage.writes > {writes} && !Module.velmoraStorage.writing"), 20)
    checks.expect((page.dump().get("audio") or {}).get("paused") is True, "a hidden page pauses the game")
    # The reloaded page talks to the service too, when there is one.
    # (The service's sign-in dialog or its cross-promotion may cover the
    # menu's buttons then.)
    page.open(f"{base}/" + (f"?service={service[1]}" if service else ""))
    d = until_state(page, ["MAIN_MENU"], 90,
                    lambda d: "MainMenu" in d["menus"] and "TransitionOverlay" not in d["menus"])
    checks.expect(d.get("coins") == COINS - PRICE, "a reload keeps the wallet", str(d.get("coins")))
    checks.expect(not (d.get("consent") or {}).get("shown"), "a reload is not asked for consent again")
    # A phone's screen: the canvas takes its size in device pixels.
    page.call("Emulation.setDeviceMetricsOverride", width=400, height=780, deviceScaleFactor=2, mobile=True)
    size = wait_for("the canvas at the new size", lambda: (lambda v: v if v == [800, 1560] else None)(
        page.evaluate("[Module.canvas.width, Module.canvas.height]")), 10)
    checks.expect(size == [800, 1560], "the canvas follows a high-density window in device pixels")
    if service:
        log = service[2]

        def events_taken():
            log.seek(0)
            return any(" POST /v1/events 2" in line for line in log) and page.dump()["analytics"]["waiting"] == 0
        try:
            wait_for("the usage events at the service", events_taken, 30)
            taken = True
        except TimeoutError:
            taken = False
        checks.expect(taken, "the page's usage events reach the service through the browser's requests (CORS)",
                      json.dumps(page.dump().get("analytics")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--desktop", help="the desktop build's binary, to compare the crash's offer with")
    parser.add_argument("--screenshot", help="keep the run's screenshot here")
    parser.add_argument("--service", help="velmora-server's binary: the reloaded page sends its events to it")
    parser.add_argument("--browser", default=shutil.which("chromium-headless-shell") or "chromium-headless-shell")
    args = parser.parse_args()

    checks = Checks()
    with tempfile.TemporaryDirectory() as profile:
        port = free_port()
        server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
                                   "--directory", args.site], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        browser = subprocess.Popen([args.browser, "--remote-debugging-port=0", f"--user-data-dir={profile}",
                                    "--no-first-run", "--no-sandbox", "--use-angle=swiftshader",
                                    "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                                    f"--window-size={WIDTH},{HEIGHT}", "about:blank"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        page = None
        service = None
        try:
            base = f"http://127.0.0.1:{port}"
            if args.service:
                service = start_service(args.service, profile, base)
            wait_for("the page server", lambda: urllib.request.urlopen(base + "/", timeout=2).status == 200, 20)
            port_file = os.path.join(profile, "DevToolsActivePort")
            wait_for("the browser", lambda: os.path.exists(port_file) and open(port_file).read().strip(), 30)
            devtools = int(open(port_file).read().split()[0])
            tabs = json.load(urllib.request.urlopen(f"http://127.0.0.1:{devtools}/json/list", timeout=5))
            page = Page(next(t for t in tabs if t["type"] == "page")["webSocketDebuggerUrl"])
            page.call("Runtime.enable")
            page.call("Page.enable")
            page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                      mobile=True)
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            play(page, base, checks, args.desktop, args.screenshot, service)
        except Exception as e:  # a step that never came is one more failure
            checks.expect(False, "the browser run went through", repr(e))
            if page:
                print("\n".join(page.console[-30:]), file=sys.stderr)
        finally:
            processes = [browser, server] + ([service[0]] if service else [])
            # Debian's chromium-headless-shell is a script that starts the
            # browser: the whole group goes, not only the script.
            try:
                os.killpg(browser.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            for p in processes:
                p.terminate()
            for p in processes:
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
            try:
                os.killpg(browser.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
    print("browser test: " + ("passed" if checks.failed == 0 else f"{checks.failed} checks failed"))
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
