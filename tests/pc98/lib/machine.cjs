// One emulated machine for a test: DOSBox-X as a PC-9800 (machine=pc98)
// or as an IBM PC/AT with DOS/V (svga_s3 with [dosv] dosv=jp), the test's
// files on C:, the autoexec lines run after "C:", keys sent from node, the
// text screen read live, and the files read back after the shell exited.
// Every wait is on a condition with a deadline.
'use strict';
const { load, heap, EmulatorMissing } = require('./emulator.cjs');

// Key numbers of the emulator's keyboard interface.
const KEYS = {
  esc: 256, enter: 257, tab: 258, backspace: 259, ins: 260, del: 261,
  right: 262, left: 263, down: 264, up: 265, pgup: 266, pgdn: 267,
  home: 268, end: 269, shift: 340, ctrl: 341, alt: 342, space: 32,
};
for (let i = 1; i <= 12; i++) KEYS['f' + i] = 289 + i;
for (let c = 65; c <= 90; c++) KEYS[String.fromCharCode(c + 32)] = c;
for (let c = 48; c <= 57; c++) KEYS[String.fromCharCode(c)] = c;

const CONFIG = {
  pc98: '[dosbox]\nmachine=pc98\nmemsize=4\n',
  dosv: '[dosbox]\nmachine=svga_s3\nmemsize=4\n[dosv]\ndosv=jp\n',
};

const VRAM_SIGNATURE = Buffer.from('K\0O\0D\0R\0V\0-\0V\0R\0A\0M\0', 'latin1');
const MEMORY_SIGNATURE = Buffer.from('KODRV-MEMSIG', 'latin1');
const ATTRIBUTES = 0x2000;  // A200:0000 behind A000:0000
const COLUMNS = 80, ROWS = 25;

function sleepTick(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

class Machine {
  // kind 'pc98' or 'dosv'; files: { NAME: Buffer | string } on C:; lines:
  // the autoexec after "C:" ("exit" is appended); cputype: the emulated
  // processor (386, 286 or 8086).
  static async start({ kind = 'pc98', files = {}, lines = [], cputype = '386' }) {
    let emulators;
    try {
      emulators = load();
    } catch (e) {
      if (e instanceof EmulatorMissing) throw new Error(`the emulator cannot start: ${e.message}`);
      throw e;
    }
    const conf = '[sdl]\nautolock=false\n' + CONFIG[kind] +
      `[cpu]\ncore=normal\ncputype=${cputype}\ncycles=fixed 30000\n` +
      '[autoexec]\nmount c .\nc:\n' + lines.join('\n') + '\nexit\n';
    const init = [{ dosboxConf: conf, jsdosConf: { version: '8' } }];
    // Each file in an array of its own: the emulator takes the whole
    // underlying buffer, and small Buffers share one pool.
    for (const [name, contents] of Object.entries(files))
      init.push({ path: name, contents: new Uint8Array(Buffer.isBuffer(contents) ? contents : Buffer.from(contents, 'latin1')) });
    const m = new Machine(kind);
    m.ci = await Promise.race([
      emulators.dosboxXNode(init),
      sleepTick(20000).then(() => { throw new Error('the emulator cannot start: no answer within 20 s'); }),
    ]);
    return m;
  }

  constructor(kind) {
    this.kind = kind;
    this.ci = null;
    this.vram = -1;
    this.memory = -1;
  }

  get exited() { return Boolean(this.ci && this.ci.exited); }

  // Waits until fn() gives a truthy value and returns it; throws after
  // timeoutMs, naming what was awaited and showing the screen.
  async waitFor(fn, what, timeoutMs = 30000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const v = fn();
      if (v) return v;
      if (this.exited && !what.startsWith('exit'))
        throw new Error(`the machine's shell ended while waiting for ${what}\n${this.dump()}`);
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}\n${this.dump()}`);
      await sleepTick(10);
    }
  }

  async waitExit(timeoutMs = 30000) {
    await this.waitFor(() => this.exited, 'exit of the shell', timeoutMs);
  }

  async readFile(name) {
    return Buffer.from(await this.ci.fsReadFile(name));
  }

  async close() {
    if (this.ci && !this.exited) await Promise.race([this.ci.exit(), sleepTick(3000)]);
  }

  press(...names) {
    this.ci.simulateKeyPress(...names.map((n) => KEYS[n]));
  }

  hold(name, down) {
    this.ci.sendKeyEvent(KEYS[name], down);
  }

  // Bytes put straight into the BIOS keyboard buffer, as an input method
  // would, each with scan code 0; the program reads them like typed keys.
  // PC-9800: 16 words at 0000:0502h, head 0524h, tail 0526h, count 0528h.
  // IBM: 16 words at 0040:001Eh, head 0040:001Ah, tail 0040:001Ch.
  async typeBytes(bytes) {
    for (const b of Buffer.from(bytes, 'latin1')) {
      await this.waitFor(() => this.keyBufferRoom(), 'room in the keyboard buffer');
      this.pushKey(b);
    }
  }

  keyBufferRoom() {
    const h = heap(), at = this.memory;
    if (this.kind === 'pc98') return h[at + 0x528] < 16;
    const head = h.readUInt16LE(at + 0x41a), tail = h.readUInt16LE(at + 0x41c);
    return (tail + 2 - 0x1e) % 32 + 0x1e !== head;
  }

  pushKey(word) {
    const h = heap(), at = this.memory;
    if (this.kind === 'pc98') {
      const tail = h.readUInt16LE(at + 0x526);
      h.writeUInt16LE(word, at + tail);
      h.writeUInt16LE(tail + 2 >= 0x522 ? 0x502 : tail + 2, at + 0x526);
      h[at + 0x528] += 1;
    } else {
      const tail = h.readUInt16LE(at + 0x41c);
      h.writeUInt16LE(word, at + 0x400 + tail);
      h.writeUInt16LE((tail + 2 - 0x1e) % 32 + 0x1e, at + 0x41c);
    }
  }

  // Conventional memory: found through KODRV -v's mark, which carries its
  // own segment and offset.
  locateMemory() {
    if (this.memory >= 0) return true;
    const h = heap();
    for (let i = h.indexOf(MEMORY_SIGNATURE); i >= 0; i = h.indexOf(MEMORY_SIGNATURE, i + 1)) {
      const seg = h.readUInt16LE(i + 12), off = h.readUInt16LE(i + 14);
      if (seg) {
        this.memory = i - (seg * 16 + off);
        this.signatureAt = i;
        return true;
      }
    }
    return false;
  }

  // The PC-9800 text video memory: KODRV -v's cells "KODRV-VRAM" with
  // attribute E5h in row 0.
  locateVram() {
    if (this.vram >= 0) return true;
    const h = heap();
    for (let i = h.indexOf(VRAM_SIGNATURE); i >= 0; i = h.indexOf(VRAM_SIGNATURE, i + 1)) {
      if (h[i + ATTRIBUTES] === 0xE5) {
        this.vram = i;
        return true;
      }
    }
    return false;
  }

  // Waits until KODRV -v has left its marks.
  // Tells KODRV that they were seen, so that it goes on.
  async attach() {
    await this.waitFor(() => this.locateMemory() && (this.kind !== 'pc98' || this.locateVram()),
      "KODRV's signature in memory");
    heap().writeUInt16LE(1, this.signatureAt + 20);
  }

  // The child's console polls so far (KODRV counts them).
  consolePolls() {
    const h = heap();
    return this.peek16(h.readUInt16LE(this.signatureAt + 22), h.readUInt16LE(this.signatureAt + 24));
  }

  // Waits until the program has read every key sent and polls on for
  // more: it has drawn everything and waits for a key.
  async idle() {
    const IDLE_POLLS = 32;
    let start = null;
    await this.waitFor(() => {
      if (this.keysWaiting()) {
        start = null;
        return false;
      }
      const n = this.consolePolls();
      if (start === null) start = n;
      return ((n - start) & 0xffff) >= IDLE_POLLS;
    }, 'the program to wait for a key');
  }

  keysWaiting() {
    const h = heap(), at = this.memory;
    if (this.kind === 'pc98') return h[at + 0x528] !== 0;
    return h.readUInt16LE(at + 0x41a) !== h.readUInt16LE(at + 0x41c);
  }

  peek8(seg, off) { return heap()[this.memory + seg * 16 + off]; }
  peek16(seg, off) { return heap().readUInt16LE(this.memory + seg * 16 + off); }

  // The text screen: { cells, attrs }, 2000 words each. PC-9800: the words
  // of A000h and A200h; DOS/V: characters and attributes of the shadow
  // buffer KODRV -v noted (byte pairs), as words with high byte 0.
  screen() {
    const h = heap();
    const cells = new Uint16Array(COLUMNS * ROWS), attrs = new Uint16Array(COLUMNS * ROWS);
    if (this.kind === 'pc98') {
      for (let i = 0; i < cells.length; i++) {
        cells[i] = h.readUInt16LE(this.vram + 2 * i);
        attrs[i] = h.readUInt16LE(this.vram + ATTRIBUTES + 2 * i);
      }
    } else {
      const sig = this.signatureAt;
      const at = this.memory + h.readUInt16LE(sig + 16) * 16 + h.readUInt16LE(sig + 18);
      for (let i = 0; i < cells.length; i++) {
        cells[i] = h[at + 2 * i];
        attrs[i] = h[at + 2 * i + 1];
      }
    }
    return { cells, attrs };
  }

  dump() {
    try {
      if (!(this.locateMemory() && (this.kind !== 'pc98' || this.locateVram()))) return '(screen not found)';
      const { rowText } = require('./screen.cjs');
      const s = this.screen();
      const out = [];
      for (let y = 0; y < ROWS; y++) out.push('|' + rowText(s, y, this.kind));
      return out.join('\n');
    } catch (e) {
      return `(screen unreadable: ${e.message})`;
    }
  }
}

module.exports = { Machine, KEYS, COLUMNS, ROWS };
