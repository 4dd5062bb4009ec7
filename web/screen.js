'use strict';
// The game's 122 x 61 grid in the page, as text. One element per row, whose
// text is the row as shown (a wide character once, a blank cell a space);
// inside it, one element per run of cells of the same colours (two dozen
// at most), as wide as its cells. A screen of the game holds a few hundred
// such runs where it holds seven thousand cells, and laying out seven
// thousand elements was most of the time to the first screen. The cells themselves are kept here, and a
// changed row is laid out again at the next frame, or at once when the game
// waits for a key (then its screen is what the player must see), so that a
// stream of keys already typed costs the page no work per key.

const COLS = 122;
const ROWS = 61;
const SECOND_HALF = 2;  // the kind of a wide character's second cell
// A font's advances are not exactly half an em (they are rounded to its
// own units): a short run keeps each glyph within a fiftieth of a column
// of its place.
const LONGEST_RUN = 24;

class Screen {
  constructor(element) {
    this.element = element;
    this.ch = new Uint32Array(COLS * ROWS);
    this.attrs = new Int32Array(COLS * ROWS);  // colours, and the kind above them
    this.dirty = new Uint8Array(ROWS);
    this.frame = 0;
    this.rows = [];
    const rows = document.createDocumentFragment();
    for (let r = 0; r < ROWS; ++r) {
      const row = document.createElement('div');
      this.rows.push(row);
      rows.appendChild(row);
    }
    element.appendChild(rows);
    this.blank();
  }

  blank() {
    this.ch.fill(32);
    this.attrs.fill(7);
    this.dirty.fill(1);
    this.later();
  }

  // Three numbers a cell: where, which character, colours and kind.
  change(changes) {
    for (let i = 0; i < changes.length; i += 3) {
      const at = changes[i];
      this.ch[at] = changes[i + 1];
      this.attrs[at] = changes[i + 2];
      this.dirty[(at / COLS) | 0] = 1;
    }
    this.later();
  }

  later() {
    if (!this.frame) this.frame = requestAnimationFrame(() => this.flush());
  }

  flush() {
    cancelAnimationFrame(this.frame);
    this.frame = 0;
    for (let r = 0; r < ROWS; ++r) {
      if (this.dirty[r]) {
        this.dirty[r] = 0;
        this.layRow(r);
      }
    }
  }

  // The row's runs, each element changed only where its run did.
  layRow(r) {
    const row = this.rows[r];
    let n = 0;
    for (let c = 0; c < COLS;) {
      const colours = this.attrs[r * COLS + c] & 255;
      let text = '';
      const from = c;
      for (; c < COLS && (this.attrs[r * COLS + c] & 255) === colours; ++c) {
        const second = this.attrs[r * COLS + c] >> 8 === SECOND_HALF;
        if (c - from >= LONGEST_RUN && !second) break;
        if (!second) text += String.fromCodePoint(this.ch[r * COLS + c]);
      }
      let run = row.children[n++];
      if (!run) run = row.appendChild(document.createElement('span'));
      const name = 'f' + (colours & 15) + ' b' + (colours >> 4);
      if (run.className !== name) run.className = name;
      if (run.textContent !== text) run.textContent = text;
      const width = (c - from) / 2 + 'em';
      if (run.style.width !== width) run.style.width = width;
    }
    while (row.children.length > n) row.lastChild.remove();
  }

  // The cell under a point of the window, {row, col} from 0, or null: the
  // grid is COLS cells of equal width by ROWS rows of equal height.
  cellAt(x, y) {
    const box = this.element.getBoundingClientRect();
    const col = Math.floor(((x - box.left) / box.width) * COLS);
    const row = Math.floor(((y - box.top) / box.height) * ROWS);
    if (col < 0 || col >= COLS || row < 0 || row >= ROWS) return null;
    return { row, col };
  }
}
