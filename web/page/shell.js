// The page around the game: it takes the save's lock (one game per save, across tabs),
// reads the save from IndexedDB, starts the game with the screen's facts, and tells it
// when the page is hidden or shown, the pointer lock ends or the screen turns. It also
// writes the game's commits (Module.centurionSave), starts sound at the first gesture,
// asks for fullscreen and landscape on a phone's first tap, and keeps the page offline
// through its service worker. With ?drive in the address, window.centurionDrive(line)
// answers driver commands (docs/driver.md).
"use strict";

(() => {
  // The build's name, from this script's own address (index.html names it).
  const build = new URL(document.currentScript.src).searchParams.get("v") || "";
  const versioned = (file) => (build ? file + "?v=" + build : file);
  const params = new URLSearchParams(location.search);
  const driven = params.has("drive");
  const touchScreen = matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
  const $ = (id) => document.getElementById(id);

  function showCard(id, text) {
    for (const card of document.querySelectorAll(".card")) {
      if (card.id !== "rotate") card.classList.toggle("shown", card.id === id);
    }
    if (text !== undefined && id === "failed") $("failed-text").textContent = text;
  }

  // --- The save: one IndexedDB database of this game's own ---------------------------
  // One record holds the whole committed state (web/src/SaveRecord.h), written in one
  // transaction: a closed tab or a killed browser leaves the record before or after.
  const kDatabase = "centurion";
  const kStore = "save";
  const kCurrent = "current";

  const save = {
    db: null,
    loadedText: null,
    why: null,
    pending: null,
    writing: false,
    failure: null,
    written: 0,  // records the browser has made durable in this page's life
    loaded() { return this.loadedText; },
    unavailable() { return this.why; },
    takeFailure() { const f = this.failure; this.failure = null; return f; },
    // The newest record waits while one is being written: only the newest matters.
    write(text) {
      if (!this.db) return false;
      this.pending = text;
      if (!this.writing) this.writeNext();
      return true;
    },
    writeNext() {
      const text = this.pending;
      this.pending = null;
      this.writing = true;
      let tx;
      try {
        tx = this.db.transaction(kStore, "readwrite", { durability: "strict" });
        tx.objectStore(kStore).put(text, kCurrent);
      } catch (e) {
        this.failed(String(e && e.message || e));
        return;
      }
      tx.oncomplete = () => {
        this.written++;
        this.writing = false;
        if (this.pending !== null) this.writeNext();
      };
      tx.onabort = () => this.failed(tx.error ? tx.error.message : "the write was aborted");
    },
    failed(why) {
      this.failure = "the browser could not write the save: " + why;
      this.writing = false;
      if (this.pending !== null) this.writeNext();
    },
    // A damaged record stays, under a name of its own, for someone to look at.
    keepAside(text) {
      if (!this.db) return;
      const tx = this.db.transaction(kStore, "readwrite");
      tx.objectStore(kStore).put(text, "damaged-" + new Date().toISOString());
    },
  };

  function openSave() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(kDatabase, 1);
      } catch (e) {
        save.why = "IndexedDB is not available";
        resolve();
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(kStore);
      request.onerror = () => {
        save.why = request.error ? request.error.message : "IndexedDB refused the page";
        resolve();
      };
      request.onsuccess = () => {
        const db = request.result;
        const read = db.transaction(kStore, "readonly").objectStore(kStore).get(kCurrent);
        read.onsuccess = () => {
          save.db = db;
          save.loadedText = typeof read.result === "string" ? read.result : null;
          resolve();
        };
        read.onerror = () => {
          save.why = read.error ? read.error.message : "the save could not be read";
          resolve();
        };
      };
    });
  }

  // --- The screen ----------------------------------------------------------------------
  // Device pixels per CSS pixel; a CSS pixel is 1/160 inch on a phone, 1/96 on a desktop.
  function screenFacts() {
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle($("insets"));
    const px = (name) => (parseFloat(style[name]) || 0) * ratio;
    return {
      insets: [px("paddingLeft"), px("paddingTop"), px("paddingRight"), px("paddingBottom")],
      dpi: ratio * (touchScreen ? 160 : 96),
    };
  }

  function gameArguments() {
    const facts = screenFacts();
    const args = ["--dpi", String(facts.dpi), "--safe-area", facts.insets.map((v) => v.toFixed(1)).join(",")];
    if (touchScreen) args.push("--touch");
    if (driven) args.push("--drive");
    return args;
  }

  // --- The game ------------------------------------------------------------------------
  let running = false;

  function call(name, ...args) {
    if (running && Module["_" + name]) Module["_" + name](...args);
  }

  const page = {
    event(name) {
      if (name === "started") {
        running = true;
        showCard(null);
        if (upright.matches) call("centurion_hidden");
        if (driven) window.centurionDrive = (line) => Module.ccall("centurion_drive", "string", ["string"], [String(line)]);
      } else if (name === "failed") {
        showCard("failed", "This browser has no WebGL 2, which the game draws with.");
      } else if (name === "ended") {
        running = false;
        showCard("ended");
      }
    },
  };

  function logLine(text) {
    // The game's log says its level first (runtime/World.cpp).
    if (text.startsWith("error: ")) console.error(text);
    else if (text.startsWith("warning: ")) console.warn(text);
    else console.info(text);
  }

  function startGame() {
    window.Module = {
      canvas: $("canvas"),
      locateFile: (file) => versioned(file),
      arguments: gameArguments(),
      centurionSave: save,
      centurionPage: page,
      print: (text) => console.info(text),
      printErr: logLine,
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
        if (m) $("loading-bar").style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(0) + "%";
      },
      onAbort: (what) => showCard("failed", "The game stopped: " + what),
    };
    const script = document.createElement("script");
    script.src = versioned("centurion.js");
    script.onerror = () => showCard("failed", "The game's files could not be loaded.");
    document.body.appendChild(script);
  }

  // --- The page's life -----------------------------------------------------------------
  document.addEventListener("visibilitychange", () => {
    const away = document.visibilityState === "hidden" || upright.matches;  // the card still covers it
    call(away ? "centurion_hidden" : "centurion_shown");
  });
  // A page put away for good (closed, navigated) gets no visibility change in some browsers.
  window.addEventListener("pagehide", () => call("centurion_hidden"));
  document.addEventListener("pointerlockchange", () => {
    if (!document.pointerLockElement) call("centurion_pointer_released");
  });
  const turned = () => {
    const facts = screenFacts();
    call("centurion_screen", ...facts.insets, facts.dpi);
  };
  window.addEventListener("resize", turned);
  // The card over a phone held upright covers the game: it is put away as a hidden
  // page is (a fight pauses, sound mutes) until the phone is turned back.
  const upright = matchMedia("(orientation: portrait) and (pointer: coarse)");
  upright.addEventListener("change", () => call(upright.matches ? "centurion_hidden" : "centurion_shown"));
  if (screen.orientation) screen.orientation.addEventListener("change", turned);

  // Browsers start sound only at a gesture; fullscreen and the orientation lock too.
  // The game's OpenAL plays through Web Audio contexts, which a browser creates
  // suspended before the first gesture: each the page makes is kept here and resumed at
  // a gesture. (Emscripten's own resume listens to touchstart, which is no gesture to
  // a browser, and only once: on a phone the sound would never start.)
  const audioContexts = [];
  for (const name of ["AudioContext", "webkitAudioContext"]) {
    const Browsers = window[name];
    if (typeof Browsers !== "function") continue;
    window[name] = class extends Browsers {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  if (driven) window.centurionAudioStates = () => audioContexts.map((c) => c.state);
  let firstTap = true;
  function onGesture() {
    for (const audio of audioContexts) {
      if (audio.state === "suspended") audio.resume().catch(() => {});
    }
    if (!firstTap) return;
    firstTap = false;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    if (touchScreen && !driven && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
  }
  // The events a browser counts as a gesture (a touch's is its end).
  for (const type of ["mousedown", "pointerup", "touchend", "keydown"]) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  }

  // --- Export and import of the save (the settings' buttons call these) ---------------
  window.centurionExportSave = (text) => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    link.download = "centurion-save.json";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  window.centurionImportSave = () => {
    const input = $("import-file");
    input.value = "";
    input.onchange = async () => {
      const file = input.files && input.files[0];
      if (!file) return;
      const text = await file.text();
      const error = Module.ccall("centurion_import_save", "string", ["string"], [text]);
      if (error) {
        alert("The save was not imported: " + error);
        return;
      }
      // The store is closed on the imported state: the page starts again on it once
      // the browser has written it.
      const reload = () => (save.writing || save.pending !== null ? setTimeout(reload, 50) : location.reload());
      reload();
    };
    input.click();
  };

  // --- Start: offline files, the lock, the save, the game -----------------------------
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline copy unavailable: " + e));
  }

  async function start() {
    await openSave();
    startGame();
  }

  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("centurion-save", { ifAvailable: true }, (lock) => {
      if (!lock) {
        showCard("busy");
        return null;
      }
      start();
      return new Promise(() => {});  // held for the page's life
    });
  } else {
    start();  // a browser without Web Locks: one tab cannot tell another
  }
})();
