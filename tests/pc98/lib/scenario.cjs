// One scenario run on both PC-9800s: the emulated one (DOSBox-X, the real
// KOJRUN.EXE under KODRV) and the simulated one (the core on platform/sim,
// through pc98_sim_runner). Steps: { type: bytes }, { press: key },
// { wait: text } (the emulator waits until the text shows; the simulator
// has nothing to wait for), and at most one { snapshot: true }, where the
// screen of both is taken: the simulator's by a run that ends there,
// waiting for the next key. Without one, the screens after the run.
// sc.ctrl: CTRL held from the start until a { release: true } step.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Machine, COLUMNS, ROWS } = require('./machine.cjs');
const { find } = require('./screen.cjs');
const { jumperFiles, TMP_LINES, BUILD } = require('./fixtures.cjs');

const SIM_KEYS = { enter: 'Enter', esc: 'ESC', up: 'Up', down: 'Down', tab: 'Tab', f1: 'F1', f2: 'F2' };

async function onEmulator(sc) {
  const opts = ['-v', '-a AREA.BIN', '-r REP.TXT'];
  const files = { ...sc.files };
  if (sc.userKeys) { files['USER.KEY'] = sc.userKeys; opts.push('-p USER.KEY AFTER.KEY'); }
  if (sc.ems) { files['HIS.IN'] = sc.ems; opts.push('-e HIS.IN HIS.OUT'); }
  if (sc.fmp) opts.push('-m');
  // The batch file's own line is the only one the shell echoes (row 0).
  files['RUN.BAT'] = `@KODRV ${opts.join(' ')} C:\\KOJRUN.EXE ${sc.args.join(' ')}\r\n`;
  const m = await Machine.start({ files: jumperFiles(files), lines: [...TMP_LINES, 'CLS', 'CALL RUN'] });
  const out = {};
  try {
    if (sc.ctrl) {
      await m.waitFor(() => m.locateMemory(), "KODRV's signature in memory");
      m.hold('ctrl', true);
      await m.waitFor(() => m.peek8(0, 0x53a) & 0x10, 'CTRL in the shift byte 0000:053Ah');
    }
    await m.attach();
    for (const step of sc.steps) {
      if (step.release) m.hold('ctrl', false);
      if (step.wait) await m.waitFor(() => find(m.screen(), step.wait), `"${Buffer.from(step.wait).toString('latin1')}"`);
      if (step.type) await m.typeBytes(step.type);
      if (step.press) m.press(step.press);
      if (step.snapshot) {
        await m.idle();
        out.screen = m.screen();
      }
    }
    await m.waitExit();
    if (!out.screen) out.screen = m.screen();
    out.exit = (await m.readFile('REP.TXT')).toString().match(/^exit (-?\d+)$/m)[1];
    out.area = await m.readFile('AREA.BIN');
    if (sc.userKeys) out.keys = await m.readFile('AFTER.KEY');
    if (sc.ems) out.ems = await m.readFile('HIS.OUT');
    return out;
  } finally {
    await m.close();
  }
}

function simRun(sc, steps) {
  const hex = (b) => Buffer.from(b, 'latin1').toString('hex');
  const lines = ['env TMP=C:\\TMP', 'cursor 2 1', 'file TMP\\KEEP'];
  for (const [name, bytes] of Object.entries(sc.files || {})) lines.push(`file ${name.replace(/\//g, '\\')} ${hex(bytes)}`);
  for (const a of sc.args) lines.push(`arg ${a}`);
  if (sc.userKeys) lines.push(`userkeys ${hex(sc.userKeys)}`);
  if (sc.ems) lines.push(`ems ${hex(sc.ems)}`);
  if (sc.fmp) lines.push('fmp');
  if (sc.ctrl) lines.push('hold Ctrl');
  for (const step of steps) {
    if (step.release) lines.push('hold ');
    if (step.wait) lines.push('stage');
    if (step.type) lines.push(`type ${hex(step.type)}`);
    if (step.press) lines.push(`press ${SIM_KEYS[step.press]}`);
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pc98-sim-'));
  try {
    const file = path.join(dir, 'scenario');
    fs.writeFileSync(file, lines.join('\n') + '\n');
    const runner = process.env.KO_SIM_RUNNER || path.join(BUILD, 'tests', 'pc98_sim_runner');
    const text = execFileSync(runner, [file], { maxBuffer: 1 << 26, timeout: 30000 }).toString();
    const out = {};
    for (const l of text.split('\n')) {
      const [k, v] = l.split(' ');
      if (k) out[k] = k === 'exit' ? v : Buffer.from(v, 'hex');
    }
    const words = (b) => Uint16Array.from({ length: COLUMNS * ROWS }, (_, i) => b.readUInt16LE(2 * i));
    out.screen = { cells: words(out.cells), attrs: words(out.attrs) };
    return out;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function onSimulator(sc) {
  const whole = simRun(sc, sc.steps);
  const at = sc.steps.findIndex((s) => s.snapshot);
  if (at < 0) return whole;
  const first = simRun(sc, sc.steps.slice(0, at));
  return { ...whole, screen: first.screen, snapshotExit: first.exit };
}

// Both forms of a double-width right half (left word with bit 7, or the
// left word again as DOSBox-X's console writes it) as one.
function normalised(screen) {
  const cells = Uint16Array.from(screen.cells);
  for (let i = 0; i + 1 < cells.length; i++) {
    const w = cells[i];
    if ((w & 0xff00) && !(w & 0x80) && (cells[i + 1] === w || cells[i + 1] === (w | 0x80))) {
      cells[i + 1] = w | 0x80;
      i++;
    }
  }
  return { cells, attrs: screen.attrs };
}

// The cells that differ in rows 1 to last (row 0 holds the emulator's
// command line, row 24 its function-key row), as readable lines.
function screenDifferences(a, b, last = ROWS - 2) {
  const x = normalised(a), y = normalised(b);
  const out = [];
  for (let row = 1; row <= last; row++) {
    for (let col = 0; col < COLUMNS; col++) {
      const i = row * COLUMNS + col;
      if (x.cells[i] !== y.cells[i] || x.attrs[i] !== y.attrs[i]) {
        out.push(`(${col},${row}) emulator ${x.cells[i].toString(16)}/${x.attrs[i].toString(16)} simulator ${y.cells[i].toString(16)}/${y.attrs[i].toString(16)}`);
      }
    }
  }
  return out;
}

module.exports = { onEmulator, onSimulator, screenDifferences };
