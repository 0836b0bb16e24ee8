// The players' live view of the tournament and their result reports.
// Every name and every text from the server goes into the page as text
// (textContent, text nodes), never as markup.
"use strict";

(function () {
  const TEXTS = {
    cs: {
      language: "Jazyk",
      mine: "Tvůj další zápas",
      who: "Kdo jsi?",
      pick: "— vyber se —",
      stations: "Stanoviště",
      next: "Na řadě",
      results: "Poslední výsledky",
      standings: "Pořadí",
      report: "Nahlásit výsledek",
      reportFor: "Nahlásit výsledek: {match}",
      reporter: "Hlásí:",
      send: "Odeslat výsledek",
      close: "Zavřít",
      free: "Volné",
      called: "Čeká na zahájení",
      countdown: "Čeká se na hráče",
      playing: "Hraje se",
      outOfService: "Mimo provoz",
      none: "Nic tu zatím není.",
      noNext: "Teď nečeká žádný zápas.",
      vs: "{a} – {b}",
      unknownPlayer: "?",
      winnerOf: "vítěz zápasu {a} – {b}",
      loserOf: "poražený ze zápasu {a} – {b}",
      nextAt: "{match} na stanovišti {station}",
      nextWaiting: "Další soupeř: {opponent}",
      nextReady: "{match} – počkej na vyvolání",
      nextOut: "Žádný další zápas.",
      round: "{r}. kolo",
      score: "Skóre",
      set: "{n}. set",
      setOf: "{n}. set – {name}",
      place: "Pořadí",
      name: "Hráč / tým",
      played: "Z",
      points: "Body",
      group: "Skupina {g}",
      completed: "Turnaj je dokončený.",
      bothValues: "Zadejte obě číselné hodnoty.",
      bothSetValues: "U setu {n} zadejte obě hodnoty.",
      chooseReporter: "Vyberte, kdo výsledek hlásí.",
      waiting: "Čeká na potvrzení",
      accepted: "Zapsáno",
      rejected: "Odmítnuto",
      outdated: "Výsledek už neplatí",
      sending: "Odesílám…",
      offline: "Spojení s programem se přerušilo, zkouším to znovu…",
      off: "Pořadatel telefony vypnul – stránka se sama obnoví",
      updated: "Aktualizováno {time}",
      gone: "Odkaz už neplatí",
      goneText: "Požádejte pořadatele o nový odkaz nebo naskenujte QR kód na tabuli.",
      failed: "Výsledek se nepodařilo odeslat. Zkuste to znovu.",
    },
    en: {
      language: "Language",
      mine: "Your next match",
      who: "Who are you?",
      pick: "— pick yourself —",
      stations: "Stations",
      next: "Up next",
      results: "Latest results",
      standings: "Standings",
      report: "Report result",
      reportFor: "Report result: {match}",
      reporter: "Reported by:",
      send: "Send result",
      close: "Close",
      free: "Free",
      called: "Waiting to start",
      countdown: "Waiting for the players",
      playing: "Playing",
      outOfService: "Out of service",
      none: "Nothing here yet.",
      noNext: "No match is waiting now.",
      vs: "{a} – {b}",
      unknownPlayer: "?",
      winnerOf: "winner of {a} – {b}",
      loserOf: "loser of {a} – {b}",
      nextAt: "{match} at {station}",
      nextWaiting: "Next opponent: {opponent}",
      nextReady: "{match} – wait to be called",
      nextOut: "No further match.",
      round: "Round {r}",
      score: "Score",
      set: "Set {n}",
      setOf: "Set {n} – {name}",
      place: "Rank",
      name: "Player / team",
      played: "P",
      points: "Points",
      group: "Group {g}",
      completed: "The tournament is finished.",
      bothValues: "Enter both numeric values.",
      bothSetValues: "Enter both values for set {n}.",
      chooseReporter: "Choose who reports the result.",
      waiting: "Waiting for the organiser",
      accepted: "Recorded",
      rejected: "Rejected",
      outdated: "No longer current",
      sending: "Sending…",
      offline: "The connection to the program was lost, trying again…",
      off: "The organiser switched the phones off – the page will refresh by itself",
      updated: "Updated {time}",
      gone: "This link no longer works",
      goneText: "Ask the organiser for the new link or scan the QR code on the board.",
      failed: "The result could not be sent. Please try again.",
    },
  };
  const POLL_MS = 1000;
  // While the program does not answer: asked again this often.
  const RETRY_MS = 2000;
  const REPORT_POLL_MS = 2000;
  const store = {
    get(key) {
      try { return window.localStorage.getItem("arvelo." + key); } catch (e) { return null; }
    },
    set(key, value) {
      try { window.localStorage.setItem("arvelo." + key, value); } catch (e) { /* private mode */ }
    },
  };

  // The language the phone's user chose on the page; without a choice the
  // page follows the program's.
  let chosen = store.get("lang");
  let language = chosen === "en" || chosen === "cs" ? chosen : null;
  let participantsShown = "";
  let live = null;
  let version = -1;
  let reportTarget = null;
  let pendingReport = null;
  let gone = false;
  // The program's server does not answer: switched off, or the phone left the network.
  let off = false;
  // One report id per form: a resend after a lost answer is the same report.
  let formId = null;

  const $ = (id) => document.getElementById(id);
  const t = (key, values) => {
    let text = (TEXTS[language] || TEXTS.cs)[key] || key;
    for (const name in values || {}) text = text.split("{" + name + "}").join(String(values[name]));
    return text;
  };
  // An element with its children: strings become text nodes.
  const el = (tag, className, ...children) => {
    const node = document.createElement(tag);
    if (className) node.className = className;
    for (const child of children) node.append(typeof child === "string" ? document.createTextNode(child) : child);
    return node;
  };
  const setText = (id, text) => { $(id).textContent = text; };
  const sideName = (side) => (side && side.name) || t("unknownPlayer");
  const matchText = (m) => t("vs", { a: sideName(m.a), b: sideName(m.b) });
  const language_ = () => (language === "en" ? "en" : "cs");

  function staticTexts() {
    document.documentElement.lang = language_();
    $("languages").setAttribute("aria-label", t("language"));
    $("lang-cs").setAttribute("aria-pressed", String(language_() === "cs"));
    $("lang-en").setAttribute("aria-pressed", String(language_() === "en"));
    setText("mine-heading", t("mine"));
    setText("me-label", t("who"));
    setText("stations-heading", t("stations"));
    setText("next-heading", t("next"));
    setText("results-heading", t("results"));
    setText("standings-heading", t("standings"));
    setText("reporter-legend", t("reporter"));
    setText("report-send", t("send"));
    setText("report-cancel", t("close"));
    setText("gone-heading", t("gone"));
    setText("gone-text", t("goneText"));
    if (off) setText("status", t("off"));
  }

  function showGone() {
    gone = true;
    $("live").hidden = true;
    $("gone").hidden = false;
    document.title = t("gone");
    setText("status", "");
  }

  function renderHeader() {
    const tour = live.tournament;
    setText("title", tour.name);
    document.title = tour.name;
    const parts = [tour.sport, tour.systemText].filter(Boolean);
    if (tour.completed) parts.push(t("completed"));
    setText("subtitle", parts.join(" · "));
  }

  function renderStations() {
    const list = $("stations");
    list.replaceChildren();
    for (const s of live.stations) {
      // Every card has the same lines, the button's included, so that a
      // change of one station never moves the others under a finger.
      const card = el("li", "card status-" + s.status, el("h3", "", s.name), el("p", "state", t(s.status)),
        el("p", "match", s.match ? matchText(s.match) : ""));
      const action = el("div", "action");
      if (s.match && s.match.stamp && s.match.rule) {
        const button = el("button", "report-button", t("report"));
        button.type = "button";
        button.setAttribute("aria-label", t("reportFor", { match: s.name + ": " + matchText(s.match) }));
        button.addEventListener("click", () => openReport(s));
        action.append(button);
      }
      card.append(action);
      list.append(card);
    }
    if (!live.stations.length) list.append(el("li", "muted", t("none")));
  }

  function renderNext() {
    const list = $("next");
    list.replaceChildren();
    for (const m of live.next) list.append(el("li", "", matchText(m)));
    if (!live.next.length) list.append(el("li", "muted", t("noNext")));
  }

  function resultText(r) {
    let text = sideName(r.a) + " " + r.scoreA + " : " + r.scoreB + " " + sideName(r.b);
    if (r.sets && r.sets.length) text += " (" + r.sets.map((s) => s[0] + ":" + s[1]).join(", ") + ")";
    return text;
  }

  function renderResults() {
    const list = $("results");
    list.replaceChildren();
    for (const r of live.results) list.append(el("li", "", resultText(r)));
    if (!live.results.length) list.append(el("li", "muted", t("none")));
  }

  function table(rows, caption) {
    const head = el("tr", "", el("th", "", t("place")), el("th", "", t("name")), el("th", "num", t("played")),
      el("th", "num", t("points")));
    for (const th of head.children) th.scope = "col";
    const body = el("tbody", "");
    for (const row of rows)
      body.append(el("tr", "", el("td", "", String(row.place)), el("td", "", row.name),
        el("td", "num", String(row.played)), el("td", "num", String(row.points))));
    const result = el("table", "", el("thead", "", head), body);
    if (caption) result.prepend(el("caption", "", caption));
    return result;
  }

  function renderStandings() {
    const box = $("standings");
    box.replaceChildren();
    for (const tab of live.standings.tables)
      box.append(table(tab.rows, tab.title ? t("group", { g: tab.title }) : ""));
    if (live.standings.places.length) {
      const list = el("ol", "rows places");
      for (const p of live.standings.places) list.append(el("li", "", p.place + " " + p.name));
      box.append(list);
    }
    if (!box.children.length) box.append(el("p", "muted", t("none")));
  }

  function renderMine() {
    const select = $("me");
    const me = store.get("me") || "";
    // Rebuilt only when the list changes, so that an open list stays open.
    const shown = language + JSON.stringify(live.participants);
    if (shown !== participantsShown) {
      participantsShown = shown;
      select.replaceChildren(el("option", "", t("pick")));
      select.firstChild.value = "";
      const people = live.participants.slice().sort((x, y) => x.name.localeCompare(y.name));
      for (const p of people) {
        const option = el("option", "", p.name);
        option.value = p.id;
        select.append(option);
      }
    }
    select.value = live.participants.some((p) => p.id === me) ? me : "";
    const text = $("mine-text");
    if (!select.value) {
      text.textContent = "";
      return;
    }
    const path = live.paths[select.value];
    if (!path) {
      text.textContent = t("nextOut");
      return;
    }
    let opponent = path.opponent ? path.opponent.name : t("unknownPlayer");
    if (!path.opponent && path.from)
      opponent = t(path.from.kind === "loser" ? "loserOf" : "winnerOf",
        { a: sideName(path.from.a), b: sideName(path.from.b) });
    const self = live.participants.find((p) => p.id === select.value);
    const match = t("vs", { a: self ? self.name : "", b: opponent });
    const station = path.stationId && live.stations.find((s) => s.id === path.stationId);
    if (station) text.textContent = t("nextAt", { match: match, station: station.name });
    else if (path.opponent) text.textContent = t("nextReady", { match: match });
    else text.textContent = t("nextWaiting", { opponent: opponent });
  }

  function render() {
    renderHeader();
    renderStations();
    renderNext();
    renderResults();
    renderStandings();
    renderMine();
    checkReportTarget();
  }

  // The form follows the match's scoring rule: two scores, or one row per set.
  function numberInput(id, label) {
    const input = el("input", "");
    input.type = "number";
    input.inputMode = "numeric";
    input.min = "0";
    input.id = id;
    input.autocomplete = "off";
    const caption = el("label", "", label);
    caption.htmlFor = id;
    return el("div", "field", caption, input);
  }

  function buildScoreFields(station) {
    const box = $("score-fields");
    box.replaceChildren();
    const m = station.match;
    const rule = m.rule;
    box.append(el("p", "muted", rule.description));
    if (!rule.sets) {
      box.append(el("div", "pair", numberInput("score-a", sideName(m.a)), numberInput("score-b", sideName(m.b))));
      return;
    }
    for (let n = 1; n <= rule.maxSets; ++n) {
      const row = el("fieldset", "set");
      row.append(el("legend", "", t("set", { n: n })));
      row.append(el("div", "pair", numberInput("set-" + n + "-a", sideName(m.a)),
        numberInput("set-" + n + "-b", sideName(m.b))));
      box.append(row);
    }
  }

  function openReport(station) {
    reportTarget = { stationId: station.id, matchId: station.match.id, stamp: station.match.stamp };
    pendingReport = null;
    formId = null;
    $("report").hidden = false;
    $("report-form").hidden = false;
    setText("report-heading", t("report") + " – " + station.name);
    setText("report-match", matchText(station.match));
    setText("reporter-a-label", sideName(station.match.a));
    setText("reporter-b-label", sideName(station.match.b));
    $("reporter-a").checked = false;
    $("reporter-b").checked = false;
    const mine = store.get("me");
    if (mine && station.match.a && station.match.a.id === mine) $("reporter-a").checked = true;
    if (mine && station.match.b && station.match.b.id === mine) $("reporter-b").checked = true;
    buildScoreFields(station);
    setText("report-error", "");
    showState("");
    $("report-send").disabled = false;
    $("report-heading").focus();
  }

  function closeReport() {
    reportTarget = null;
    pendingReport = null;
    $("report").hidden = true;
  }

  // The match on the form is no longer played as the phone saw it.
  function checkReportTarget() {
    if (!reportTarget || pendingReport) return;
    const s = live.stations.find((x) => x.id === reportTarget.stationId);
    const same = s && s.match && s.match.id === reportTarget.matchId && s.match.stamp === reportTarget.stamp;
    if (!same) {
      $("report-send").disabled = true;
      showState("outdated");
    }
  }

  // A whole number as the result dialog reads it (a sign allowed); whether it
  // fits the rule, a negative one included, the program says.
  function readInteger(id) {
    const text = $(id).value.trim();
    return /^(\+\d+|-?\d+)$/.test(text) ? Number(text) : null;
  }

  function collectReport() {
    const s = live.stations.find((x) => x.id === reportTarget.stationId);
    const rule = s.match.rule;
    const slot = $("reporter-a").checked ? 0 : $("reporter-b").checked ? 1 : null;
    if (slot === null) return { error: t("chooseReporter") };
    const body = { reportId: pendingId(), matchId: reportTarget.matchId, matchStamp: reportTarget.stamp,
      reporterSlot: slot, lang: language_() };
    if (rule.sets) {
      body.setScores = [];
      for (let n = 1; n <= rule.maxSets; ++n) {
        const textA = $("set-" + n + "-a").value.trim();
        const textB = $("set-" + n + "-b").value.trim();
        if (!textA && !textB) continue;
        const a = readInteger("set-" + n + "-a");
        const b = readInteger("set-" + n + "-b");
        if (a === null || b === null) return { error: t("bothSetValues", { n: n }) };
        body.setScores.push({ a: a, b: b });
      }
    } else {
      body.scoreA = readInteger("score-a");
      body.scoreB = readInteger("score-b");
      if (body.scoreA === null || body.scoreB === null) return { error: t("bothValues") };
    }
    return { body: body };
  }

  function pendingId() {
    if (!formId) {
      const bytes = new Uint8Array(16);
      window.crypto.getRandomValues(bytes);
      formId = Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
    }
    return formId;
  }

  // Each state of a report with its own colour and sign (style.css).
  const STATES = { pending: "waiting", waiting: "waiting", accepted: "accepted", rejected: "rejected",
    outdated: "outdated", sending: "sending" };
  function showState(status) {
    const box = $("report-state");
    const key = STATES[status] || "";
    box.className = "state" + (key ? " state-" + key : "");
    box.textContent = key ? t(key) : "";
  }

  function showReportStatus(status) {
    showState(status);
    if (status === "pending") setTimeout(pollReport, REPORT_POLL_MS);
    // A refused report may be corrected and sent again, as a new report.
    if (status === "rejected") {
      pendingReport = null;
      formId = null;
      $("report-form").hidden = false;
      $("report-send").disabled = false;
    }
  }

  // A message or a refusal belongs to what was typed: it goes once the fields change.
  function fieldsChanged() {
    setText("report-error", "");
    if (!pendingReport && $("report-state").classList.contains("state-rejected")) showState("");
  }

  async function pollReport() {
    if (!pendingReport) return;
    try {
      const res = await fetch("api/report/" + pendingReport.id, { cache: "no-store" });
      if (res.status === 404 && !(await isJson(res))) return showGone();
      if (res.ok) return showReportStatus((await res.json()).status);
    } catch (e) { /* try again below */ }
    setTimeout(pollReport, REPORT_POLL_MS);
  }

  async function isJson(res) {
    return (res.headers.get("Content-Type") || "").indexOf("application/json") === 0;
  }

  async function sendReport(event) {
    event.preventDefault();
    if (!reportTarget || pendingReport || off) return;
    const collected = collectReport();
    if (collected.error) {
      setText("report-error", collected.error);
      return;
    }
    setText("report-error", "");
    showState("sending");
    $("report-send").disabled = true;
    for (let attempt = 0; attempt < 3; ++attempt) {
      let res;
      try {
        res = await fetch("api/report?lang=" + language_(), { method: "POST", cache: "no-store",
          headers: { "Content-Type": "application/json" }, body: JSON.stringify(collected.body) });
      } catch (e) {
        continue;  // the same id again: counted once
      }
      if (res.status === 404 && !(await isJson(res))) return showGone();
      let answer = {};
      try { answer = await res.json(); } catch (e) { answer = {}; }
      if (res.ok) {
        pendingReport = { id: collected.body.reportId };
        $("report-form").hidden = true;
        return showReportStatus(answer.status || "pending");
      }
      if (res.status === 409) {
        showState("outdated");
        return;
      }
      formId = null;
      $("report-send").disabled = false;
      showState("");
      setText("report-error", answer.error || t("failed"));
      return;
    }
    $("report-send").disabled = false;
    showState("");
    setText("report-error", t("failed"));
  }

  function showLive(next) {
    live = next;
    version = live.version;
    language = live.language;
    staticTexts();
    render();
    showOff(false);
    // The first view fills the room kept for it (style.css): nothing jumps.
    document.body.classList.remove("waiting");
  }

  // While the program does not answer, nothing can be reported: the page
  // says why and keeps asking until it answers again.
  function showOff(now) {
    off = now;
    document.body.classList.toggle("off", now);
    setText("status", now ? t("off") : "");
  }

  // The program pushes the view after every change on one open stream; the
  // browser opens it again by itself after a dropped connection.
  let stream = null;
  function listen() {
    if (gone) return;
    if (stream) stream.close();
    stream = new EventSource("api/events" + (chosen ? "?lang=" + chosen : ""));
    stream.onmessage = (event) => {
      try {
        showLive(JSON.parse(event.data));
      } catch (e) {
        setText("status", t("offline"));
      }
    };
    // A dropped or refused stream: one request tells whether the program is
    // switched off, the link replaced or the program busy.
    stream.onerror = () => {
      stream.close();
      stream = null;
      setTimeout(poll, POLL_MS);
    };
  }

  async function poll() {
    if (gone) return;
    const query = (chosen ? "lang=" + chosen + "&" : "") + "since=" + version + (language ? "&shown=" + language : "");
    try {
      const res = await fetch("api/live?" + query, { cache: "no-store" });
      if (res.status === 404) return showGone();
      if (res.status === 200) {
        showLive(await res.json());
      } else if (res.status === 204) {
        showOff(false);
      } else {
        setText("status", t("offline"));
      }
    } catch (e) {
      // Switched on again, the program may count its views anew: the next answer is taken whole.
      version = -1;
      showOff(true);
      setTimeout(poll, RETRY_MS);
      return;
    }
    listen();
  }

  function switchLanguage(to) {
    chosen = to;
    language = to;
    store.set("lang", to);
    staticTexts();
    // The server's texts come anew in the other language.
    version = -1;
    if (reportTarget && !pendingReport) closeReport();
    listen();
  }

  document.addEventListener("DOMContentLoaded", () => {
    staticTexts();
    $("lang-cs").addEventListener("click", () => switchLanguage("cs"));
    $("lang-en").addEventListener("click", () => switchLanguage("en"));
    $("me").addEventListener("change", () => {
      store.set("me", $("me").value);
      if (live) renderMine();
    });
    $("report-form").addEventListener("submit", sendReport);
    $("report-form").addEventListener("input", fieldsChanged);
    $("report-cancel").addEventListener("click", () => {
      formId = null;
      closeReport();
    });
    poll();
  });
})();
