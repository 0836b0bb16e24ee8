#!/usr/bin/env python3
"""The players' phone pages in a real browser: headless Chromium at a phone's
size (390 x 844), driven by chromedriver through Selenium, against the
program's own server on loopback. phone_host (the real program, offscreen)
runs the organiser's side and takes its commands on stdin.

    phone_pages_test.py <phone_host> [unittest options]

Screenshots of the pages go to $ARVELO_BROWSER_SHOTS (default: browser-shots
in the working folder).
"""
import os
import queue
import subprocess
import sys
import threading
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

HOST = None
WAIT = 30  # seconds: each wait is for something that comes within two seconds, with room for a loaded machine
SHOTS = os.environ.get("ARVELO_BROWSER_SHOTS", os.path.join(os.getcwd(), "browser-shots"))
MARKUP_NAME = "<img src=x onerror=alert(1)>"

TEXTS = {
    "cs": {"accepted": "Zapsáno", "waiting": "Čeká na potvrzení", "gone": "Odkaz už neplatí",
           "noClearWinner": "Set 1 musí mít jednoznačného vítěze.", "next": "Na řadě",
           "off": "Pořadatel telefony vypnul – stránka se sama obnoví", "station": "Terč 1",
           "rejected": "Odmítnuto"},
    "en": {"accepted": "Recorded", "waiting": "Waiting for the organiser", "gone": "This link no longer works",
           "noClearWinner": "Set 1 must have a clear winner.", "next": "Up next",
           "off": "The organiser switched the phones off – the page will refresh by itself", "station": "Board 1",
           "rejected": "Rejected"},
}

# The page's layout shifts since it was loaded, as the browser measures them
# (what Lighthouse sums as cumulative layout shift). Every one counts: nothing
# is typed or tapped meanwhile, and the driven browser marks shifts as after
# input when none was.
LAYOUT_SHIFT = """
const done = arguments[arguments.length - 1];
let sum = 0;
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) sum += entry.value;
}).observe({type: "layout-shift", buffered: true});
requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => done(sum), 0)));
"""


class Host:
    """The organiser's side: one command a line, one answer a line."""

    def __init__(self, language):
        self.process = subprocess.Popen([HOST, "--lang", language], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.url = self._answer("URL ")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def _answer(self, prefix):
        while True:
            try:
                line = self.lines.get(timeout=20)
            except queue.Empty:
                raise AssertionError("phone_host gave no answer starting with " + repr(prefix))
            if line.startswith(prefix) or line.startswith("ERR"):
                if line.startswith("ERR"):
                    raise AssertionError("phone_host: " + line)
                return line[len(prefix):]

    def command(self, line, prefix="OK"):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return self._answer(prefix)

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
            self.process.wait(timeout=20)
        except (BrokenPipeError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        finally:
            for stream in (self.process.stdin, self.process.stdout):
                try:
                    stream.close()
                except BrokenPipeError:
                    pass


def browser():
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=390,844", "--disable-extensions", "--no-first-run"):
        options.add_argument(argument)
    options.add_experimental_option("mobileEmulation",
                                    {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 2.0}})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class PhonePages:
    """The tests, run once in Czech and once in English (the program's language)."""

    language = "cs"

    def setUp(self):
        self.texts = TEXTS[self.language]
        self.host = Host(self.language)
        self.addCleanup(self.host.close)
        self.driver = browser()
        self.addCleanup(self.driver.quit)
        self.driver.get(self.host.url)
        self.until(lambda d: len(d.find_elements(By.CSS_SELECTOR, "#stations .report-button")) == 2,
                   "both playing stations offer a report")

    def until(self, condition, what):
        try:
            return WebDriverWait(self.driver, WAIT).until(condition)
        except TimeoutException:
            self.fail("within %d s: %s" % (WAIT, what))

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def shoot(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        self.driver.save_screenshot(os.path.join(SHOTS, "%s_%s.png" % (name, self.language)))

    # Read in one script: the page rebuilds its lists on every update, so an
    # element found a moment before may already be gone.
    def results(self):
        return self.driver.execute_script(
            'return Array.from(document.querySelectorAll("#results li:not(.muted)"), (li) => li.innerText);')

    def open_report(self, station=0, reporter="reporter-a"):
        self.driver.find_elements(By.CSS_SELECTOR, "#stations .report-button")[station].click()
        self.until(lambda d: d.find_element(By.ID, "report").is_displayed(), "the report form opens")
        self.driver.find_element(By.ID, reporter).click()

    def fill_sets(self, sets):
        for number, (a, b) in enumerate(sets, start=1):
            self.driver.find_element(By.ID, "set-%d-a" % number).send_keys(str(a))
            self.driver.find_element(By.ID, "set-%d-b" % number).send_keys(str(b))

    def send(self):
        self.driver.find_element(By.ID, "report-send").click()

    def report_buttons(self):
        """How many report buttons a player can see and tap."""
        return self.driver.execute_script(
            'return Array.from(document.querySelectorAll("#stations .report-button")).filter((b) =>'
            ' b.offsetParent !== null && getComputedStyle(b).visibility === "visible").length;')

    def test_the_live_view_follows_a_result_and_its_undo(self):
        self.shoot("phone_live")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#stations h3").text, self.texts["station"])
        self.assertEqual(self.results(), [])
        self.assertIn(self.texts["next"], self.driver.find_element(By.ID, "next-heading").text)
        self.host.command("result 1 2 0")
        self.until(lambda d: len(self.results()) == 1, "the result appears on the phone")
        self.host.command("undo")
        self.until(lambda d: self.results() == [], "the undone result goes from the phone")

    def test_names_are_shown_as_text_never_as_markup(self):
        page = self.driver.find_element(By.ID, "live").text
        self.assertIn(MARKUP_NAME, page)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#live img"), [])

    def test_an_invalid_score_shows_the_result_dialogs_message_and_reports_nothing(self):
        self.open_report()
        self.fill_sets([(11, 11)])
        self.send()
        self.until(lambda d: self.text("report-error") != "", "the message is shown")
        self.assertEqual(self.text("report-error"), self.texts["noClearWinner"])
        self.shoot("phone_invalid_score")
        self.assertEqual(self.host.command("reports"), " reports 0")
        # The message goes as soon as the fields change…
        self.driver.find_element(By.ID, "set-1-a").send_keys("1")
        self.assertEqual(self.text("report-error"), "")
        # …and a negative score gets the dialog's own message, not a request for numbers.
        self.driver.find_element(By.ID, "set-1-a").clear()
        self.driver.find_element(By.ID, "set-1-a").send_keys("-1")
        self.send()
        self.until(lambda d: self.text("report-error") != "", "the message is shown")
        self.assertEqual(self.text("report-error"), self.texts["noClearWinner"])

    def test_nothing_moves_when_the_data_arrives(self):
        self.driver.get(self.host.url)
        self.until(lambda d: self.report_buttons() == 2, "the view is shown")
        shift = self.driver.execute_async_script(LAYOUT_SHIFT)
        self.assertLessEqual(shift, 0.1)

    def test_the_page_says_when_the_phones_are_off_and_comes_back_by_itself(self):
        self.host.command("off")
        self.until(lambda d: self.text("status") == self.texts["off"], "the page says the phones are off")
        self.assertEqual(self.report_buttons(), 0)
        self.shoot("phone_off")
        # Switched on again: the same link, and the page is back without a tap.
        self.assertEqual(self.host.command("on", "URL "), self.host.url)
        self.until(lambda d: self.text("status") == "" and self.report_buttons() == 2, "the page is back")
        self.open_report()
        self.fill_sets([(11, 7), (11, 9)])
        self.send()
        self.until(lambda d: self.text("report-state") == self.texts["waiting"], "a report goes through again")

    def test_an_accepted_report_is_stored_undoable_and_the_phone_learns_it(self):
        self.open_report(station=0)
        self.fill_sets([(11, 7), (11, 9)])
        self.shoot("phone_report_form")
        self.send()
        self.until(lambda d: self.text("report-state") == self.texts["waiting"], "the phone waits")
        self.shoot("phone_waiting")
        waiting = self.driver.find_element(By.ID, "report-state").value_of_css_property("color")
        self.assertEqual(self.host.command("reports"), " reports 1")
        match = self.host.command("accept", "OK accepted ")
        self.assertEqual(self.host.command("stored " + match), " stored completed 2 0")
        self.until(lambda d: self.text("report-state") == self.texts["accepted"], "the phone learns it was entered")
        # Each state in its own colour.
        self.assertNotEqual(self.driver.find_element(By.ID, "report-state").value_of_css_property("color"), waiting)
        self.until(lambda d: len(self.results()) == 1, "the result is in the live view")
        self.shoot("phone_accepted")
        self.host.command("undo")
        self.assertEqual(self.host.command("stored " + match), " stored playing -1 -1")
        self.until(lambda d: self.results() == [], "the undone result goes from the phone")

    def test_a_rejected_report_is_said_so_and_may_be_corrected_and_sent_again(self):
        self.open_report()
        self.fill_sets([(11, 7), (11, 9)])
        self.send()
        self.until(lambda d: self.text("report-state") == self.texts["waiting"], "the phone waits")
        waiting = self.driver.find_element(By.ID, "report-state").value_of_css_property("color")
        self.host.command("reject")
        self.until(lambda d: self.text("report-state") == self.texts["rejected"], "the phone learns of the refusal")
        self.assertNotEqual(self.driver.find_element(By.ID, "report-state").value_of_css_property("color"), waiting)
        self.shoot("phone_rejected")
        # The refusal goes as soon as the scores are corrected: 2:1 instead of 2:0.
        self.until(lambda d: d.find_element(By.ID, "set-2-a").is_displayed(), "the form is back")
        second_a = self.driver.find_element(By.ID, "set-2-a")
        second_a.clear()
        second_a.send_keys("9")
        self.assertEqual(self.text("report-state"), "")
        second_b = self.driver.find_element(By.ID, "set-2-b")
        second_b.clear()
        second_b.send_keys("11")
        self.driver.find_element(By.ID, "set-3-a").send_keys("11")
        self.driver.find_element(By.ID, "set-3-b").send_keys("5")
        self.send()
        self.until(lambda d: self.text("report-state") == self.texts["waiting"], "the correction waits")
        self.assertEqual(self.host.command("reports"), " reports 1")
        match = self.host.command("accept", "OK accepted ")
        self.assertEqual(self.host.command("stored " + match), " stored completed 2 1")

    def test_a_revoked_link_shows_a_clear_page(self):
        old = self.host.url
        self.host.url = self.host.command("newlink", "URL ")
        self.assertNotEqual(old, self.host.url)
        # The open page learns it at its next update…
        self.until(lambda d: d.find_element(By.ID, "gone").is_displayed(), "the open page says the link is gone")
        self.assertIn(self.texts["gone"], self.text("gone"))
        self.assertEqual(self.text("stations"), "")
        self.shoot("phone_revoked")
        # …and the old address opened anew says so in both languages.
        self.driver.get(old)
        body = self.driver.find_element(By.TAG_NAME, "body").text
        self.assertIn(TEXTS["cs"]["gone"], body)
        self.assertIn(TEXTS["en"]["gone"], body)
        self.driver.get(self.host.url)
        self.until(lambda d: len(d.find_elements(By.CSS_SELECTOR, "#stations .report-button")) == 2,
                   "the new link works")


class Czech(PhonePages, unittest.TestCase):
    language = "cs"

    def test_the_page_switches_to_english_on_request(self):
        self.driver.find_element(By.ID, "lang-en").click()
        self.until(lambda d: d.find_element(By.ID, "next-heading").text == TEXTS["en"]["next"],
                   "the headings follow the switch")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")


class English(PhonePages, unittest.TestCase):
    language = "en"


if __name__ == "__main__":
    HOST = sys.argv.pop(1)
    unittest.main()
