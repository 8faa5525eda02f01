// The page around the game: loading bar, saved progress in the browser's storage, one tab at a
// time, the device's tilt, full screen and landscape on the first tap, and the autopilot's report.
"use strict";
(() => {
  const params = new URLSearchParams(location.search);
  const autoplay = params.has("autoplay");
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const status = document.getElementById("status");
  const fill = document.getElementById("fill");
  const notice = document.getElementById("notice");
  const report = document.getElementById("report");
  // What the page has reached, for anyone watching (the browser tests wait on it, never on time).
  // unsaved: a completed save is still on its way into the browser's storage.
  const page = (window.haulmarkPage = { state: "loading", saves: 0, unsaved: false, storage: "pending", lines: [] });
  const setState = (state) => {
    page.state = state;
    document.body.dataset.state = state;
  };

  const say = (text) => {
    notice.textContent = text;
    notice.style.display = "block";
    setTimeout(() => (notice.style.display = "none"), 6000);
  };

  // Saved progress: /data is kept in IndexedDB. A completed save is copied there at once; saves
  // that arrive while a copy runs are gathered into one more copy after it.
  let syncing = false;
  let syncAgain = false;
  const persist = () => {
    if (page.storage !== "kept") return;
    page.unsaved = true;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) storageRefused();
      else page.saves++;
      if (syncAgain) {
        syncAgain = false;
        persist();
      } else {
        page.unsaved = false;
      }
    });
  };
  const storageRefused = () => {
    if (page.storage === "refused") return;
    page.storage = "refused";
    say("This browser window does not keep saved games: progress made here will be lost.");
  };
  const mountStorage = () => {
    const FS = Module.FS;
    FS.mkdir("/data");
    if (autoplay) return;  // the autopilot plays a fresh install in memory
    try {
      if (!window.indexedDB) throw new Error("no IndexedDB");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
    } catch (e) {
      storageRefused();
      return;
    }
    Module.addRunDependency("saved-progress");
    FS.syncfs(true, (error) => {
      if (error) storageRefused();
      else page.storage = "kept";
      Module.removeRunDependency("saved-progress");
    });
  };

  // The device's tilt as the steering of the tilt controls, -1 (left) .. 1 (right) at 30 degrees.
  const kFullTiltDegrees = 30;
  const onOrientation = (e) => {
    if (e.beta === null || e.gamma === null) return;
    const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    let degrees;
    if (angle === 90) degrees = e.beta;
    else if (angle === -90 || angle === 270) degrees = -e.beta;
    else if (angle === 180) degrees = -e.gamma;
    else degrees = e.gamma;
    Module.deviceTilt = Math.max(-1, Math.min(1, degrees / kFullTiltDegrees));
  };
  const listenToTilt = () => window.addEventListener("deviceorientation", onOrientation);

  // The first tap or key: full screen and landscape where the browser allows, the tilt sensor's
  // permission where the browser asks for one, and sound (browsers keep it off until a gesture).
  const firstGesture = () => {
    window.removeEventListener("pointerdown", firstGesture, true);
    window.removeEventListener("keydown", firstGesture, true);
    if (autoplay) return;
    const root = document.documentElement;
    if (root.requestFullscreen && matchMedia("(pointer: coarse)").matches) {
      root.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
    if (window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission) {
      DeviceOrientationEvent.requestPermission()
        .then((answer) => answer === "granted" && listenToTilt())
        .catch(() => {});
    }
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  };
  window.addEventListener("pointerdown", firstGesture, true);
  window.addEventListener("keydown", firstGesture, true);

  // The safe area: the browser's insets (a notch, rounded corners, the home bar) in CSS pixels,
  // read from a probe styled with env(safe-area-inset-*), told to the game in drawable pixels
  // whenever they may have changed. page.setInsets({left, top, right, bottom}) stands in for the
  // browser's reading (a test's notch); null goes back to it.
  const probe = document.getElementById("safe-area");
  let insetsOverride = null;
  const readInsets = () => {
    if (insetsOverride) return insetsOverride;
    const style = getComputedStyle(probe);
    const px = (side) => parseFloat(style[`padding${side}`]) || 0;
    return { left: px("Left"), top: px("Top"), right: px("Right"), bottom: px("Bottom") };
  };
  const tellInsets = () => {
    if (!page.frames) return;  // the game's window is there once it has drawn a frame
    const i = readInsets();
    const ratio = window.devicePixelRatio || 1;
    Module.ccall("haulmark_set_safe_insets", null, ["number", "number", "number", "number"],
                 [i.left * ratio, i.top * ratio, i.right * ratio, i.bottom * ratio]);
  };
  page.setInsets = (insets) => {
    insetsOverride = insets;
    tellInsets();
  };
  window.addEventListener("resize", tellInsets);
  window.addEventListener("orientationchange", tellInsets);
  if (screen.orientation) screen.orientation.addEventListener("change", tellInsets);

  const showProgress = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (m) fill.style.width = `${Math.round((100 * Number(m[1])) / Number(m[2]))}%`;
    if (text) status.textContent = text.replace(/\s*\(.*\)$/, "…");
  };

  // ?autoplay plays every level; ?autoplay=N the first N.
  const lastLevel = () => (/^\d+$/.test(params.get("autoplay")) ? ["--last-level", params.get("autoplay")] : []);
  const size = () => `${Math.max(320, innerWidth)}x${Math.max(180, innerHeight)}`;
  const start = () => {
    window.Module = {
      canvas,
      arguments: autoplay ? ["--headless", "--autoplay", "--quiet", ...lastLevel()] : ["--size", size()],
      print: (line) => {
        console.log(line);
        if (!autoplay) return;
        page.lines.push(line);
        report.textContent += `${line}\n`;
      },
      printErr: (line) => console.warn(line),
      setStatus: showProgress,
      locateFile: (file) => file,
      preRun: [mountStorage],
      onRuntimeInitialized: () => {
        loading.style.display = "none";
        if (autoplay) report.style.display = "block";
        setState(autoplay ? "autoplay" : "running");
      },
      onFrame: (ms) => {
        if (page.firstFrameMs === undefined) page.firstFrameMs = performance.now();
        page.frames = (page.frames || 0) + 1;
        if (page.frames === 1) tellInsets();
        if (Module.frameTimes) Module.frameTimes.push(ms);
      },
      onStoreWritten: persist,
      shareLink: (title, url) => {
        if (navigator.share) {
          navigator.share({ title, url }).catch(() => {});
        } else if (navigator.clipboard) {
          navigator.clipboard.writeText(url).then(() => say("Link copied."), () => say(url));
        } else {
          say(url);
        }
      },
      // The start-up quality pick reads the device's memory: a phone counts as 2 GB at most, so
      // it starts below a desktop.
      deviceMemoryMB: (() => {
        const phone = matchMedia("(pointer: coarse)").matches;
        const mb = navigator.deviceMemory ? navigator.deviceMemory * 1024 : phone ? 2048 : 4096;
        return phone ? Math.min(mb, 2048) : mb;
      })(),
      onAutoplayDone: (won) => {
        page.won = won;
        setState("autoplay-done");
      },
      onAbort: () => setState("failed"),
      deviceTilt: NaN,
    };
    listenToTilt();
    const script = document.createElement("script");
    script.src = "haulmark.js";
    script.onerror = () => {
      status.textContent = "The game could not be loaded.";
      setState("failed");
    };
    document.body.appendChild(script);
  };

  if ("serviceWorker" in navigator && !autoplay && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  // One game per browser: a second tab would overwrite the first one's progress.
  if (autoplay || !navigator.locks) {
    start();
  } else {
    navigator.locks.request("haulmark-game", { ifAvailable: true }, (lock) => {
      if (!lock) {
        fill.parentElement.style.display = "none";
        status.textContent = "Haulmark is already open in another tab. Close it there to play here.";
        setState("refused");
        return undefined;
      }
      start();
      return new Promise(() => {});  // held while this tab lives
    });
  }
})();
