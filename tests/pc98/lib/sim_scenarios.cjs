// The scenarios run on the emulated and on the simulated PC-9800, and the
// test that compares the two runs of one scenario.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { onEmulator, onSimulator, screenDifferences } = require('./scenario.cjs');
const { userKeys } = require('./fixtures.cjs');
const T = require('./texts.cjs');

const TAG = '----------------- C:\\SRC\\MAIN.C\r\n123: foo\r\n77: bar\r\n';

const SCENARIOS = [
  {
    what: 'the dialog in style 0, typed text, the chain',
    args: [], userKeys: userKeys(),
    steps: [
      { wait: T.SEARCH_TITLE }, { type: Buffer.concat([Buffer.from('ab'), T.MIXED]) }, { press: 'enter' },
      { wait: T.FILES_TITLE }, { type: '*.C' }, { press: 'enter' },
      { wait: T.OPTIONS_TITLE }, { snapshot: true }, { press: 'enter' },
    ],
  },
  {
    what: 'style 1, Shift-JIS typed, ESC',
    args: ['-F1'],
    steps: [{ wait: T.SEARCH_TITLE }, { type: T.MIXED }, { wait: T.MIXED }, { snapshot: true }, { press: 'esc' }],
  },
  {
    what: 'style 2 with FMP',
    args: ['-F2'], fmp: true,
    steps: [{ wait: T.SEARCH_TITLE }, { snapshot: true }, { press: 'esc' }],
  },
  {
    what: 'a function-key command into the text',
    args: [], files: { 'KOJ.CFG': '.f01.\t\t\t%s *.c // sources\r\n' },
    steps: [{ wait: T.SEARCH_TITLE }, { press: 'f1' }, { wait: 'vane *.c' }, { snapshot: true }, { press: 'esc' }],
  },
  {
    what: 'the history page',
    args: [], ems: historyPage(),
    steps: [
      { wait: T.SEARCH_TITLE }, { press: 'up' }, { wait: 'older' }, { press: 'up' }, { wait: 'newer' },
      { snapshot: true }, { press: 'enter' }, { wait: T.FILES_TITLE }, { press: 'enter' },
      { wait: T.OPTIONS_TITLE }, { press: 'enter' },
    ],
  },
  {
    what: 'a jump with CTRL held, the command edited',
    args: ['KOTMP.TAG', '2'], files: { 'KOTMP.TAG': TAG }, ctrl: true,
    steps: [{ wait: T.OPTIONS_TITLE }, { release: true }, { type: 'QQ7' }, { wait: 'QQ7' }, { snapshot: true }, { press: 'enter' }],
  },
  {
    // The banner, the only output; compared after the run, above the
    // shell's own lines.
    what: 'a jump',
    args: ['KOTMP.TAG', '2'], files: { 'KOTMP.TAG': TAG }, userKeys: userKeys(), lastRow: 2,
    steps: [],
  },
];

function historyPage() {
  const b = Buffer.alloc(16384, 0);
  b.write('newer', 16, 'latin1');
  b.write('older', 16 + 33, 'latin1');
  return b;
}

function compareOnBoth(sc) {
  test(sc.what, async () => {
    const emu = await onEmulator(sc);
    const sim = onSimulator(sc);
    if (sim.snapshotExit !== undefined) assert.strictEqual(sim.snapshotExit, '-2', 'the simulator waits at the snapshot');
    assert.deepStrictEqual(screenDifferences(emu.screen, sim.screen, sc.lastRow), []);
    assert.strictEqual(emu.exit, sim.exit, 'exit code');
    assert.strictEqual(emu.area.toString('hex'), sim.area.toString('hex'), 'the area');
    if (sc.userKeys) assert.strictEqual(emu.keys.toString('hex'), sim.keys.toString('hex'), 'the function keys');
    if (sc.ems) assert.strictEqual(emu.ems.toString('hex'), sim.ems.toString('hex'), 'the history page');
  });
}

module.exports = { SCENARIOS, compareOnBoth };
