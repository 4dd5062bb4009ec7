'use strict';
// The page around the game: keys and taps in, the changed cells out, the
// archive's storage underneath. The game itself is the same program as on
// a terminal; each game is a new instance of its module, as each game on a
// terminal is a new process.

const ARCHIVE = '/archive';
// Recordings are kept outside the archive, as the game asks.
const RECORDINGS = '/recordings';

const KEYS = {
  up: '\x1b[A', down: '\x1b[B', right: '\x1b[C', left: '\x1b[D',
  enter: '\r', b: 'b', m: 'm', a: 'a', z: 'z', p: 'p', u: 'u', s: 's',
};
const KEY_OF_EVENT = {
  ArrowUp: KEYS.up, ArrowDown: KEYS.down, ArrowRight: KEYS.right, ArrowLeft: KEYS.left,
  Enter: '\r', Backspace: '\x7f', Escape: '\x1b',
};

const encoder = new TextEncoder();

const screen = new Screen(document.getElementById('screen'));

const messages = document.getElementById('messages');
function say(text) {
  messages.textContent += text;
}

let firstScreenMarked = false;

// One game's side of the page: its input, its output, its locks.
class GamePage {
  constructor(options = {}) {
    // A run given its input whole is a pipe at both ends, as a test's run
    // of the terminal game is.
    this.typed = options.input === undefined;
    this.queue = options.input ? options.input.slice() : new Uint8Array(0);
    this.read = 0;
    this.inputEnded = !this.typed;
    this.waiter = null;
    this.timer = null;
    this.locks = new Map();
    this.keepOutput = !!options.keepOutput;
    this.output = [];
    this.errors = '';
    this.bytesOut = 0;
    this.cellUpdates = 0;
  }
  isTerminal(fd) { return this.typed && (fd === 0 || fd === 1); }
  inputWaiting() { return this.read < this.queue.length || this.inputEnded ? 1 : 0; }
  waitInput(timeoutMs) {
    if (this.inputWaiting()) return Promise.resolve(1);
    // The game waits: what it drew is what the player must see now. The
    // first such wait follows the first complete screen; the frame after
    // it is the first one painted.
    screen.flush();
    if (!firstScreenMarked) {
      firstScreenMarked = true;
      performance.mark('vellmarch-first-screen');
      requestAnimationFrame(() => setTimeout(() => performance.mark('vellmarch-first-paint')));
    }
    return new Promise((resolve) => {
      this.waiter = resolve;
      if (timeoutMs >= 0) this.timer = setTimeout(() => this.wake(0), timeoutMs);
    });
  }
  wake(value) {
    clearTimeout(this.timer);
    const waiter = this.waiter;
    this.waiter = null;
    if (waiter) waiter(value);
  }
  send(bytes) {
    const left = this.queue.subarray(this.read);
    this.queue = new Uint8Array(left.length + bytes.length);
    this.queue.set(left);
    this.queue.set(bytes, left.length);
    this.read = 0;
    this.wake(1);
  }
  readInput(into) {
    if (this.read === this.queue.length) return this.inputEnded ? -1 : 0;
    const n = Math.min(into.length, this.queue.length - this.read);
    into.set(this.queue.subarray(this.read, this.read + n));
    this.read += n;
    return n;
  }
  show(bytes, changes) {
    this.bytesOut += bytes.length;
    this.cellUpdates += changes.length / 3;
    if (this.keepOutput) this.output.push(bytes.slice());
    screen.change(changes);
  }
  say(text) {
    this.errors += text;
    say(text);
  }
  lockDirectory(dir) {
    const asked = dir === ARCHIVE && earlyArchiveLock ? earlyArchiveLock : requestLock(dir);
    if (asked === earlyArchiveLock) earlyArchiveLock = null;
    return asked.then((release) => {
      if (typeof release !== 'function') return release;
      const id = this.locks.size + 1;
      this.locks.set(id, release);
      return id;
    });
  }
  unlockDirectory(id) {
    const release = this.locks.get(id);
    this.locks.delete(id);
    if (release) release();
  }
  // The page's end of a game: whatever the game still held goes with it.
  end() {
    screen.flush();
    for (const id of [...this.locks.keys()]) this.unlockDirectory(id);
    this.inputEnded = true;
    this.wake(0);
  }
}

// A Web Lock on a folder, never waited for: resolves with the function that
// lets it go, 0 when another tab holds it, -1 when the page cannot lock.
function requestLock(dir) {
  if (!navigator.locks) return Promise.resolve(-1);
  return new Promise((resolve) => {
    navigator.locks.request('vellmarch ' + dir, { ifAvailable: true }, (lock) => {
      if (!lock) {
        resolve(0);
        return undefined;
      }
      return new Promise((release) => resolve(release));
    }).catch(() => resolve(-1));
  });
}
// The first game's lock on the archive is asked for as the page loads,
// while the module compiles, and handed to the game when it asks: asking
// takes the browser a while. A page that runs no game lets it go.
let earlyArchiveLock = null;

// The module is compiled once and instantiated for every game.
let compiled = null;
function instantiate(imports, done) {
  instantiate.compile();
  compiled.then((m) => WebAssembly.instantiate(m, imports)).then((instance) => done(instance));
  return {};
}
instantiate.compile = () => {
  if (!compiled) compiled = WebAssembly.compileStreaming(fetch('vellmarch.wasm'));
};

function browserLanguage() {
  return (navigator.language || 'en').toLowerCase().startsWith('zh') ? 'zh_CN.UTF-8' : 'en_US.UTF-8';
}

// Storage that fails at the start (private browsing, storage refused) is
// said once; the game then runs with an archive that lasts as long as the
// page, and each save shows the game's notice that it failed.
let storageWarned = false;
const kNoStorage = {
  en: 'This browser will not keep the game: its storage is not available here, so nothing is saved after this page closes.\n',
  zh: '这个浏览器不会保存游戏：这里无法使用它的存储，页面关闭后不会留下任何存档。\n',
};

// The archive folder as a mount of the browser's storage, filled from it
// before the game starts.
function mountArchive(m, lang) {
  m.FS.mkdir(ARCHIVE);
  m.FS.mount(m.FS.filesystems.IDBFS, {}, ARCHIVE);
  m.addRunDependency('archive');
  m.FS.syncfs(true, (err) => {
    if (err && !storageWarned) {
      storageWarned = true;
      say(lang.startsWith('zh') ? kNoStorage.zh : kNoStorage.en);
    }
    m.removeRunDependency('archive');
  });
}

// Runs one game to its end: `args` after the program's name, `options` as
// GamePage takes them, with `lang` (the locale, else the browser's
// language) and `archive` ({dir, files}: a starting archive written into a
// folder of the page's memory first, a test's). Resolves with the exit
// status, the page's side and the module.
async function runGame(args, options = {}) {
  const page = new GamePage(options);
  if (options.onPage) options.onPage(page);
  let finish;
  const finished = new Promise((resolve) => { finish = resolve; });
  const lang = options.lang || browserLanguage();
  const module = await createVellmarch({
    vmPage: page,
    noInitialRun: true,
    instantiateWasm: instantiate,
    print: options.print || ((line) => page.say(line + '\n')),
    printErr: (line) => page.say(line + '\n'),
    onExit: (status) => finish(status),
    preRun: [(m) => {
      m.ENV.LANG = lang;
      m.ENV.TERM = 'xterm-256color';
      m.FS.mkdir(RECORDINGS);
      if (options.recording) m.FS.writeFile(RECORDINGS + '/' + options.recording.name, options.recording.bytes);
      mountArchive(m, lang);
    }],
  });
  if (options.archive) {
    module.FS.mkdirTree(options.archive.dir);
    for (const [name, bytes] of Object.entries(options.archive.files)) {
      module.FS.writeFile(options.archive.dir + '/' + name, bytes);
    }
  }
  if (!options.print) screen.blank();
  module.runMain(args);
  const status = await finished;
  page.end();
  return { status, page, module };
}

// The game the player plays: keys and taps go to it, and after its end
// Enter starts the next from the archive.
let current = null;
let ended = false;
const kEnded = {
  en: 'The game has ended. Press Enter to play again.\n',
  zh: '游戏结束了。按回车键再玩一次。\n',
};
let running = null;
let lastRecording = null;
async function play(args = settings.args(), extra = {}) {
  ended = false;
  messages.textContent = '';
  const recordTo = settings.boxes.record.checked && !extra.recording ? RECORDINGS + '/vellmarch.rec' : null;
  if (recordTo) args = args.concat(['--record', recordTo]);
  saveButton.hidden = true;
  running = runGame(args, { ...extra, onPage: (page) => { activePage = page; } });
  try {
    const { module } = await running;
    if (recordTo) {
      lastRecording = module.FS.readFile(recordTo);
      saveButton.hidden = false;
    }
  } catch (e) {
    say(String(e) + '\n');
  }
  running = null;
  activePage = null;
  ended = true;
  say(browserLanguage().startsWith('zh') ? kEnded.zh : kEnded.en);
}

// Ending a game from the page is its input ending: the game ends as a
// terminal game whose input closes, keeping only what it saved.
async function endGame() {
  if (!running) return;
  const game = running;
  if (activePage) activePage.end();
  await game.catch(() => {});
}

// The archive out and in, as the ZIP of the files the terminal game keeps
// in its folder, or in as those files themselves. An import replaces the
// whole archive as one save set: the folder is rewritten in one write to
// the storage, under the archive's lock, so that no other tab plays on it
// meanwhile; what is not an archive changes nothing.
const kImport = {
  refused: { en: 'Import refused ({}): the archive is unchanged.\n', zh: '导入被拒绝（{}）：存档没有改变。\n' },
  inUse: { en: 'Import refused: another tab is playing on this archive.\n', zh: '导入被拒绝：另一个标签页正在使用这个存档。\n' },
  done: { en: 'Imported {} files into the archive.\n', zh: '已导入 {} 个文件到存档。\n' },
};
function sayIn(text, detail = '') {
  say((browserLanguage().startsWith('zh') ? text.zh : text.en).replace('{}', detail));
}

// `work` on the archive folder as the storage holds it; with `lock`, only
// when no game holds the archive (null otherwise). Reading needs no lock, as
// the manual's does not: the storage always holds whole sets.
async function withArchiveFolder(work, lock = true) {
  const module = await createVellmarch({
    vmPage: new GamePage({ input: new Uint8Array(0) }),
    noInitialRun: true,
    instantiateWasm: instantiate,
    preRun: [(m) => mountArchive(m, browserLanguage())],
  });
  if (!lock) return work(module.FS);
  return navigator.locks.request('vellmarch ' + ARCHIVE, { ifAvailable: true }, (held) => (held ? work(module.FS) : null));
}

async function exportArchive() {
  const files = await withArchiveFolder((fs) => fs.readdir(ARCHIVE)
    .filter((name) => ARCHIVE_NAME.test(name))
    .sort()
    .map((name) => [name, fs.readFile(ARCHIVE + '/' + name)]), false);
  return writeZip(files);
}

// `picked`: the files the player picked, or a ZIP's bytes.
async function importArchive(picked) {
  let files;
  try {
    files = await (picked instanceof Uint8Array ? readArchiveZip(picked) : readPickedArchive(picked));
  } catch (e) {
    if (!(e instanceof ImportRefused)) throw e;
    sayIn(kImport.refused, e.message);
    return false;
  }
  const wasPlaying = !!running;
  await endGame();
  const done = await withArchiveFolder((fs) => {
    for (const name of fs.readdir(ARCHIVE)) {
      if (name !== '.' && name !== '..') fs.unlink(ARCHIVE + '/' + name);
    }
    for (const [name, data] of files) fs.writeFile(ARCHIVE + '/' + name, data);
    return new Promise((resolve) => fs.syncfs(false, (err) => resolve(!err)));
  });
  if (done === null) sayIn(kImport.inUse);
  if (done) sayIn(kImport.done, String(files.length));
  if (wasPlaying || ended) play();
  return !!done;
}

document.getElementById('export').addEventListener('click', async (e) => {
  e.target.blur();
  const zip = await exportArchive();
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([zip], { type: 'application/zip' }));
  link.download = 'vellmarch-archive.zip';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
document.getElementById('import').addEventListener('change', (e) => {
  const picked = Array.from(e.target.files);
  e.target.blur();
  e.target.value = '';
  if (picked.length > 0) importArchive(picked);
});

const saveButton = document.getElementById('save-recording');
document.getElementById('end-game').addEventListener('click', (e) => { e.target.blur(); endGame(); });
saveButton.addEventListener('click', () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([lastRecording], { type: 'application/octet-stream' }));
  link.download = 'vellmarch.rec';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
// A recording made by the terminal game (--record) or here, played as
// --replay plays it: on a copy of its archive, the browser's untouched.
document.getElementById('open-recording').addEventListener('change', async (e) => {
  const file = e.target.files[0];
  e.target.blur();
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  e.target.value = '';
  await endGame();
  const speed = document.getElementById('replay-speed').value;
  play(['--replay', RECORDINGS + '/replay.rec', '--delay', speed], { recording: { name: 'replay.rec', bytes } });
});

// The player's helpers, as the terminal game's options: kept in the
// browser, taken by the next game.
const settings = {
  boxes: {
    assist: document.getElementById('assist'),
    viKeys: document.getElementById('vi-keys'),
    undo: document.getElementById('undo'),
    slots: document.getElementById('slots'),
    record: document.getElementById('record'),
  },
  // Clicks and taps on the grid always walk (as --mouse).
  args() {
    const args = ['--mouse'];
    if (this.boxes.assist.checked) args.push('--assist');
    if (this.boxes.viKeys.checked) args.push('--vi-keys');
    if (this.boxes.undo.checked) args.push('--undo');
    if (this.boxes.slots.checked) args.push('--slots');
    return args;
  },
};
for (const [name, box] of Object.entries(settings.boxes)) {
  box.checked = localStorage.getItem('vellmarch.' + name) === '1';
  box.addEventListener('change', () => {
    localStorage.setItem('vellmarch.' + name, box.checked ? '1' : '0');
    document.getElementById('settings-note').textContent = 'from the next game on';
    box.blur();
  });
}

// The monster manual as the terminal game prints it (--manual --json), for
// the archive as it stands: a table beside the game. Its text is set as
// text, never as markup.
async function showManual() {
  let json = '';
  const { status } = await runGame(['--manual', '--json'], { input: new Uint8Array(0), print: (line) => { json += line + '\n'; } });
  if (status !== 0) return;
  const rows = JSON.parse(json);
  const table = document.getElementById('manual-table');
  table.replaceChildren();
  if (rows.length === 0) return;
  const columns = Object.keys(rows[0]);
  const head = table.createTHead().insertRow();
  for (const c of columns) head.appendChild(document.createElement('th')).textContent = c;
  const body = table.createTBody();
  for (const r of rows) {
    const tr = body.insertRow();
    for (const c of columns) tr.insertCell().textContent = r[c] === null ? '—' : String(r[c]);
  }
}
document.getElementById('manual').addEventListener('toggle', (e) => { if (e.target.open) showManual(); });

function send(text) {
  if (ended) {
    if (text === '\r') play();
    return;
  }
  if (activePage) activePage.send(encoder.encode(text));
}

let activePage = null;

document.addEventListener('keydown', (e) => {
  if (e.target instanceof HTMLInputElement) return;
  if (e.ctrlKey || e.metaKey || e.altKey) return;  // the browser's own: copy, reload, zoom
  let text = KEY_OF_EVENT[e.key];
  if (text === undefined && e.key.length >= 1 && [...e.key].length === 1) text = e.key;
  if (text === undefined) return;
  e.preventDefault();
  send(text);
});

// A click or a tap on a cell of the grid reaches the game as a terminal
// sends it, an xterm mouse report of a left press (column and row from 1).
// A press let go on another cell than it began on is a drag, selecting the
// grid's text to copy it, not a click on a cell.
let pressedOn = null;
screen.element.addEventListener('pointerdown', (e) => { pressedOn = screen.cellAt(e.clientX, e.clientY); });
screen.element.addEventListener('click', (e) => {
  const cell = screen.cellAt(e.clientX, e.clientY);
  const pressed = pressedOn;
  pressedOn = null;
  if (!cell || !pressed || cell.row !== pressed.row || cell.col !== pressed.col) return;
  send(`\x1b[<0;${cell.col + 1};${cell.row + 1}M`);
});

for (const button of document.querySelectorAll('#touch button[data-key]')) {
  button.addEventListener('click', () => {
    document.body.classList.add('touch');
    send(KEYS[button.dataset.key]);
  });
}
document.getElementById('answer').addEventListener('submit', (e) => {
  e.preventDefault();
  const box = document.getElementById('answer-text');
  send(box.value + '\r');
  box.value = '';
});
window.addEventListener('touchstart', () => document.body.classList.add('touch'), { once: true, passive: true });

// The grid scaled to fit the window without scrolling sideways: half an em
// a cell, 1.2 em a row, the keys below in portrait and beside in landscape.
function fit() {
  const touch = getComputedStyle(document.getElementById('touch')).display !== 'none';
  // The layout viewport: the window's size, whatever the zoom.
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  const landscape = width > height;
  const side = touch && landscape ? 230 : 0;
  const below = touch && !landscape ? 260 : 0;
  const size = Math.min((width - side) / (COLS / 2), (height - below) / (ROWS * 1.2));
  document.documentElement.style.setProperty('--cell', Math.max(1, Math.floor(size * 100) / 100) + 'px');
}
window.addEventListener('resize', fit);

fit();
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
// ?idle: the page waits to be told what to run (the tests).
window.vellmarch = { runGame, screen, recording: () => lastRecording, exportArchive, importArchive };
if (new URLSearchParams(location.search).get('idle') === null) {
  earlyArchiveLock = requestLock(ARCHIVE);
  instantiate.compile();
  play();
}
