#!/usr/bin/python3
"""The page in a real browser: headless Chromium over the site served from 127.0.0.1.

Closes the guide with a click, presses F5 and E F C 0 0 and reads the six digits off a
screenshot, comparing every segment with what kobalux-cli shows for the same keys, then clicks
RESET and the same keys on the board for the same display; loads an S-record file through the
file input, runs it with DO 0000 and reads the display again; reloads it with Ctrl+R (the copy
kept), loads a source through a file handle as Chromium's file system access gives one, edits
it and reloads it (the fresh bytes run), and reloads it once the file cannot be read; pastes
and drops a file and sees the load overview; opens About from the menu bar with the mouse and
with its letters; goes to full
screen and back; makes the window smaller and clicks a key of the board fitted to it; checks
that the console has no error. Then measures what the page costs: the first frame after the
page started loading, the clock over 10 s from the cycles run against the page's clock, and
the main thread's time per frame; and reloads the page, whose RAM dump still shows the loaded
program.
With --budgets it also holds those figures against the site's budgets and fails when one is
missed (the benchmark); without, it only reports them.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

KEY_GAP = 0.6  # seconds between two keys: a press holds 500 ms, the keypad is free 40 ms later

# Which segments glow in a screenshot of the page (the canvases as the browser composed them),
# read as the real-window test reads its screenshots: the share of bright red pixels in the
# middle half of each segment's rectangle.
READ_DISPLAY = """
const done = arguments[arguments.length - 1];
const shot = new Image();
shot.src = 'data:image/png;base64,' + arguments[0];
shot.decode().then(() => {
  const canvas = document.createElement('canvas');
  canvas.width = shot.naturalWidth;
  canvas.height = shot.naturalHeight;
  const ctx = canvas.getContext('2d', {willReadFrequently: true});
  ctx.drawImage(shot, 0, 0);
  const ratio = shot.naturalWidth / window.innerWidth;
  const client = document.getElementById('board').getBoundingClientRect();
  let bits = '';
  for (let [x, y, w, h] of window.kobalux.segmentBoxes()) {
    x += client.left;
    y += client.top;
    const x0 = Math.ceil((x + w / 4) * ratio), y0 = Math.ceil((y + h / 4) * ratio);
    const x1 = Math.floor((x + 3 * w / 4) * ratio), y1 = Math.floor((y + 3 * h / 4) * ratio);
    const d = ctx.getImageData(x0, y0, Math.max(1, x1 - x0), Math.max(1, y1 - y0)).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] >= 180 && d[i] - d[i + 1] >= 100 && d[i] - d[i + 2] >= 100) lit++;
    }
    bits += lit / (d.length / 4) >= 0.3 ? '1' : '0';
  }
  done(bits);
});
"""


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print(f"ok: {what}", flush=True)


def cli_segments(cli, *args):
    result = subprocess.run([cli, "run", *args, "--json"], capture_output=True, text=True,
                            check=True)
    return json.loads(result.stdout)["segments"]


def start_server(serve, site):
    server = subprocess.Popen([sys.executable, serve, site, "--quiet"], stdout=subprocess.PIPE,
                              text=True)
    line = server.stdout.readline()
    if "http://" not in line:
        server.kill()
        raise Failure(f"the server did not start: {line!r}")
    return server, line.split()[4]


def start_browser(profile):
    options = webdriver.ChromeOptions()
    for argument in ("--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1000,900", f"--user-data-dir={profile}"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses its sandbox to root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for(driver, script, timeout=10.0):
    until = time.monotonic() + timeout
    while time.monotonic() < until:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"timed out waiting for: {script}")


def becomes(driver, script, timeout=10.0):
    """Whether script comes to return a true value within timeout seconds."""
    try:
        wait_for(driver, script, timeout)
        return True
    except Failure:
        return False


def display_becomes(driver, expected, timeout=10.0):
    """Whether the display comes to show the segments expected within timeout seconds: the
    trainer runs at its own pace, which a loaded machine may slow."""
    until = time.monotonic() + timeout
    while read_display(driver) != expected:
        if time.monotonic() >= until:
            return False
        time.sleep(0.1)
    return True


def type_keys(driver, keys):
    for key in keys:
        ActionChains(driver).send_keys(key).perform()
        time.sleep(KEY_GAP)


def read_display(driver):
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
    return driver.execute_async_script(READ_DISPLAY, shot)


def click_part(driver, name):
    """Clicks the middle of a key, the switch or a chip of the board, as the page has it now."""
    x, y, w, h = driver.execute_script("return window.kobalux.boardPartBoxes()")[name]
    canvas = driver.find_element(By.ID, "board")
    size = canvas.size  # offsets count from the element's middle
    ActionChains(driver).move_to_element_with_offset(
        canvas, round(x + w / 2 - size["width"] / 2), round(y + h / 2 - size["height"] / 2)
    ).click().perform()


def click_keys(driver, keys):
    for key in keys:
        click_part(driver, key)
        time.sleep(KEY_GAP)


def press_ctrl(driver, key):
    ActionChains(driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()


def notice_says(driver, text):
    wait_for(driver, f"return window.kobalux.screenTexts().some(t => t.includes({text!r}))")


# A file handle as Chromium's showOpenFilePicker gives one, over a text the test changes as an
# editor would change the file; its read fails with fake.error when that is set.
FAKE_PICKER = """
window.fake = {text: arguments[0], name: arguments[1], error: null};
window.showOpenFilePicker = async () => [{
  kind: 'file', name: window.fake.name,
  queryPermission: async () => 'granted',
  getFile: async () => {
    if (window.fake.error) throw new DOMException('refused', window.fake.error);
    return new File([window.fake.text], window.fake.name);
  },
}];
"""


def screen_texts(driver):
    return driver.execute_script("return window.kobalux.screenTexts()")


def choose(driver, menu, item):
    """Clicks a menu of the page's menu bar, then one of its items, by their labels."""
    for title in driver.find_elements(By.CSS_SELECTOR, "#menubar .menu > button"):
        if title.text == menu:
            title.click()
            break
    else:
        raise Failure(f"no menu {menu}")
    for button in driver.find_elements(By.CSS_SELECTOR, "#menubar .menu.open .items button"):
        if button.find_elements(By.CSS_SELECTOR, "span")[1].text == item:
            button.click()
            return
    raise Failure(f"no item {item} in {menu}")


def reloads(args, driver, work):
    """File > Reload as a learner uses it: edit the source, save, Ctrl+R, run."""
    # A file from the file input cannot be read again: its bytes, as loaded, are.
    press_ctrl(driver, "r")
    notice_says(driver, "from the copy kept: load the file again for your changes")
    check(True, "Ctrl+R after the file input loads the copy kept and says so")

    # A source through a file handle: edited and reloaded, its new bytes run.
    with open(os.path.join(args.source, "docs/examples/cafe.asm"), encoding="utf-8") as f:
        source = f.read()
    edited = source.replace("$4E,$77,$47,$4F", "$7F,$4F,$4F,$47")  # B E E F
    check(edited != source, "the source to edit has the pattern bytes of CAFE")
    driver.execute_script(FAKE_PICKER, source, "cafe.asm")
    choose(driver, "File", "Load RAM\u2026")
    wait_for(driver, "return window.kobalux.screenTexts().includes('Load (Enter)')")
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    driver.execute_script("window.fake.text = arguments[0]", edited)
    press_ctrl(driver, "r")
    notice_says(driver, "Loaded 12 byte(s) into RAM (cafe.asm)")
    type_keys(driver, [Keys.F5, Keys.F5])  # paused by the load: off, and on with the RAM kept
    click_keys(driver, "D0000")
    edited_path = os.path.join(work, "beef.asm")
    with open(edited_path, "w", encoding="utf-8") as f:
        f.write(edited)
    check(display_becomes(driver, cli_segments(args.cli, "--ram", edited_path, "--do", "0000",
                                               "--cycles", "200000")),
          "Ctrl+R reads a picked file's handle again: the edited source runs (BEEF)")

    # A handle the browser no longer lets the page read: the warning says so.
    driver.execute_script("window.fake.error = 'NotAllowedError'")
    press_ctrl(driver, "r")
    wait_for(driver, "return document.getElementById('warning').open")
    warning = driver.find_element(By.ID, "warning")
    check(warning.find_element(By.TAG_NAME, "p").text ==
          "Could not read cafe.asm: Permission denied.",
          "Ctrl+R of a file that cannot be read again says why in the warning box")
    warning.find_element(By.TAG_NAME, "button").click()


def run(args, driver, url, work):
    # The first frame: performance.now() counts from the start of the navigation.
    driver.get(url)
    first_frame = wait_for(driver, "return window.kobalux && window.kobalux.firstFrameMs()")
    check("Welcome to Kobalux, the ET-3400 simulator!" in screen_texts(driver),
          "the page opens with the guide")
    canvas = driver.find_element(By.ID, "board")
    dark = read_display(driver)
    check(dark == "0" * 48, "the trainer is off: no segment lit")

    # A click closes the guide; F5 and EXAM FC00 show the first byte of the monitor.
    ActionChains(driver).move_to_element(canvas).click().perform()
    check(becomes(driver, "return window.kobalux.screenTexts().length === 0"),
          "a click closes the guide")
    ActionChains(driver).send_keys(Keys.F5).perform()
    check(becomes(driver, "return window.kobalux.soundVoices() === 19 * 3"),
          "the first gesture opened the sound bank: three voices for each of the 19 sounds")
    cpu_up = cli_segments(args.cli, "--cycles", "200000")
    check(display_becomes(driver, cpu_up), "F5 turns the trainer on: the monitor shows CPU UP")
    type_keys(driver, "efc00")
    expected = cli_segments(args.cli, "--keys",
                            "E@400000,F@800000,C@1200000,0@1600000,0@2000000",
                            "--cycles", "2600000")
    check(display_becomes(driver, expected),
          "F5 and E F C 0 0 light the segments kobalux-cli shows (FC00 8E)")
    click_part(driver, "RESET")
    check(display_becomes(driver, cpu_up), "a click on RESET brings the monitor back (CPU UP)")
    click_keys(driver, "EFC00")
    check(display_becomes(driver, expected), "E F C 0 0 clicked on the board's keys do the same")

    # An S-record file through the picker: the overview, Enter, then power off and on and DO.
    program = os.path.join(work, "cafe.s19")
    subprocess.run([args.cli, "asm", os.path.join(args.source, "docs/examples/cafe.asm"), "-o",
                    program], check=True, capture_output=True)
    picker = driver.find_element(By.ID, "pick-ram")
    driver.execute_script("arguments[0].hidden = false", picker)
    picker.send_keys(program)
    driver.execute_script("arguments[0].hidden = true", picker)
    wait_for(driver, "return window.kobalux.screenTexts().includes('Load (Enter)')")
    check(True, "a file from the picker shows the load overview")
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    time.sleep(0.3)
    ActionChains(driver).send_keys(Keys.F5).perform()  # paused by the load: off
    time.sleep(0.3)
    ActionChains(driver).send_keys(Keys.F5).perform()  # on again: the monitor, RAM kept
    time.sleep(1.0)
    type_keys(driver, "d0000")
    expected = cli_segments(args.cli, "--ram", program, "--do", "0000", "--cycles", "200000")
    check(display_becomes(driver, expected),
          "the loaded program runs with DO 0000 and shows what kobalux-cli shows (CAFE)")
    reloads(args, driver, work)

    # The clipboard's paste event and a dropped file reach the same loaders.
    with open(program, encoding="ascii") as f:
        srecords = f.read()
    driver.execute_script("""
        const data = new DataTransfer();
        data.setData('text/plain', arguments[0]);
        document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true}));
    """, srecords)
    wait_for(driver, "return window.kobalux.screenTexts().some(t => t.includes('the clipboard'))")
    check(True, "Ctrl+V's paste event shows the overview of the clipboard's S-records")
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()
    driver.execute_script("""
        const data = new DataTransfer();
        data.items.add(new File([arguments[0]], 'dropped.s19'));
        document.getElementById('client').dispatchEvent(
            new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
    """, srecords)
    wait_for(driver, "return window.kobalux.screenTexts().some(t => t.includes('dropped.s19'))")
    check(True, "a dropped file shows the overview of its S-records")
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()

    # The menu bar: Help > About opens the About window over the page.
    choose(driver, "Help", "About")
    about = driver.find_element(By.ID, "about")
    check(about.get_attribute("open") is not None and "MIT License" in
          about.find_element(By.TAG_NAME, "textarea").get_attribute("value"),
          "Help > About shows the About window with the licence")
    about.find_element(By.TAG_NAME, "button").click()
    ActionChains(driver).key_down(Keys.ALT).send_keys("h").key_up(Keys.ALT).perform()
    wait_for(driver, "return document.querySelector('#menubar .menu.open') !== null")
    ActionChains(driver).send_keys("a").perform()
    wait_for(driver, "return document.getElementById('about').open")
    check(True, "Alt+H, then A: the menus' underlined letters open About too")
    about.find_element(By.TAG_NAME, "button").click()
    wait_for(driver, "return !document.getElementById('about').open")  # keys go to the page again

    # F11: the browser's full screen, without the menu bar, and back. The page changes the menu
    # bar on the fullscreenchange event, which comes after fullscreenElement has changed: the
    # two are waited for together.
    ActionChains(driver).send_keys(Keys.F11).perform()
    check(becomes(driver, "return document.fullscreenElement !== null"
                          " && document.getElementById('menubar').hidden"),
          "F11 enters full screen without the menu bar")
    ActionChains(driver).send_keys(Keys.F11).perform()
    check(becomes(driver, "return document.fullscreenElement === null"
                          " && !document.getElementById('menubar').hidden"),
          "F11 again leaves full screen with the menu bar back")

    # A smaller window: the board is fitted to it and its keys are where the picture has them.
    driver.set_window_size(700, 600)
    wait_for(driver, "return document.getElementById('board').width === 700 * devicePixelRatio")
    click_part(driver, "RESET")
    check(display_becomes(driver, cpu_up),
          "in a smaller window the board is fitted and a click on RESET still works (CPU UP)")
    driver.set_window_size(1000, 900)

    errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    check(errors == [], f"the console has no error {errors if errors else ''}")

    # What it costs, with the program running: the clock over 10 s against the page's clock,
    # and the main thread's time in each animation frame.
    start = driver.execute_script("return window.kobalux.clock()")
    time.sleep(10.0)
    end = driver.execute_script("return window.kobalux.clock()")
    clock = (end[0] - start[0]) / ((end[1] - start[1]) / 1000.0)
    times = sorted(driver.execute_script("return window.kobalux.frameTimes()"))
    mean = sum(times) / len(times)
    p95 = times[int(0.95 * (len(times) - 1))]
    figures = {
        "first_frame_ms": round(first_frame, 1),
        "clock_hz": round(clock),
        "clock_error_percent": round((clock - 500000) / 5000, 3),
        "frame_ms_mean": round(mean, 3),
        "frame_ms_p95": round(p95, 3),
        "frame_ms_max": round(times[-1], 3),
        "frames": len(times),
    }
    print("measured: " + json.dumps(figures), flush=True)

    # A reload comes back with the RAM the user loaded, as the RAM dump shows it.
    driver.refresh()
    wait_for(driver, "return window.kobalux && window.kobalux.firstFrameMs()")
    ActionChains(driver).send_keys(Keys.F3).perform()
    choose(driver, "View", "RAM dump")
    time.sleep(0.2)
    check(any(t.startswith("0000: BD FD 8D 7F 4F 4F 47") for t in screen_texts(driver)),
          "after a reload of the page the RAM still holds the program loaded last")
    if args.budgets:
        check(first_frame <= 500, f"first frame within 500 ms ({first_frame:.0f} ms)")
        check(abs(figures["clock_error_percent"]) <= 0.5,
              f"500 kHz within 0.5 % over 10 s ({clock:.0f} Hz)")
        check(p95 <= 2.0, f"main-thread time per frame within 2 ms ({mean:.2f} ms mean, "
                          f"{p95:.2f} ms at the 95th percentile)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--serve", required=True, help="web/serve.py")
    parser.add_argument("--cli", required=True, help="a host build's kobalux-cli")
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--budgets", action="store_true", help="fail when a budget is missed")
    args = parser.parse_args()
    server, url = start_server(args.serve, args.site)
    with tempfile.TemporaryDirectory(prefix="kobalux-browser-") as work:
        driver = start_browser(os.path.join(work, "profile"))
        try:
            run(args, driver, url, work)
        except Failure as failure:
            print(f"FAILED: {failure}", flush=True)
            driver.save_screenshot(os.path.join(tempfile.gettempdir(),
                                                "kobalux-browser-failure.png"))
            return 1
        finally:
            driver.quit()
            server.terminate()
            server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
